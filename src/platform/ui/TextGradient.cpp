/*
 * Blends the two end colours channel by channel, holding t to 0..1 first.
 */
#include "platform/ui/TextGradient.h"

namespace platform {

Color TextGradient::at(float t) const
{
    t = clamp01(t);
    return {lerpf(bottom.r, top.r, t), lerpf(bottom.g, top.g, t), lerpf(bottom.b, top.b, t),
            lerpf(bottom.a, top.a, t)};
}

} // namespace platform
