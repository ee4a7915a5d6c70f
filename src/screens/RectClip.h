#pragma once
// Clips the drawing and the touches of its children to its own rectangle (the play button's shine).
#include "platform/engine/GameObject.h"
#include "platform/ui/Graphic.h"

class RectClip final : public platform::Component, public platform::IUIClipper
{
public:
    bool clipRect(platform::Rect& screenRect) const override;
};
