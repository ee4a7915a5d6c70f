#pragma once
// Clips the drawing and the touches of everything below it to its own rectangle (a scroll view's
// viewport, a bar that shows part of a picture). Rotation is not honoured: the clip is the
// rectangle's screen bounding box.
#include "platform/ui/Graphic.h"

namespace platform {

class RectMask2D : public Component, public IUIClipper
{
public:
    bool clipRect(Rect& screenRect) const override;
};

} // namespace platform
