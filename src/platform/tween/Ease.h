#pragma once
// Easing curves: map a progress fraction 0..1 to an eased fraction (may overshoot for Back/Elastic).
#include <string_view>

namespace platform {

enum class Ease
{
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

float evaluateEase(Ease ease, float t);
// "Linear", "OutQuad", ... as the enumerators are spelt; `fallback` for anything else.
Ease easeFromName(std::string_view name, Ease fallback = Ease::OutQuad);
const char* easeName(Ease ease);

} // namespace platform
