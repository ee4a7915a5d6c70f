#pragma once
// A vertical colour gradient over the text label on the same object: the top of the first line in
// `top`, the bottom of the last line in `bottom`, blended in between (titles, banners). The label's
// own colour still multiplies it, and its alpha fades it; an outline is tinted as well, so a dark
// outline stays dark.
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

namespace platform {

class TextGradient : public Component
{
public:
    Color top = Color::white();
    Color bottom = Color::white();

    // The colour at t (0 the bottom of the text block, 1 its top).
    Color at(float t) const;
};

} // namespace platform
