/*
 * Turns an Ease value and a progress fraction into an eased fraction by way of tweeny's curves.
 * One constant table ties an enumerator to its name and curve function; evaluateEase and easeName
 * index it by the enumerator's value, while easeFromName searches it by text.
 */
#include "platform/tween/Ease.h"

#include <cstdint>
// tweeny needs the fixed-width integer types before its own headers.
#include <tweeny/tweeny.h>

#include <array>

namespace platform {

namespace {

using E = tweeny::easing;

struct EaseEntry
{
    Ease ease;
    const char* name;
    float (*fn)(float);
};

// Fixes the curve's range to 0..1, so the result is the eased fraction itself: the quadratic
// in-curve gives 0.25 at t = 0.5. It also gives the curves one plain signature that a function
// pointer can hold.
template <class Curve> float run(float t)
{
    return Curve::template run<float>(t, 0.0f, 1.0f);
}

// Rows must stand in the order of the enumerators, because the enum value is the index: OutQuad is
// 5 and has to be the sixth row. A new curve needs its row at the matching place and a larger
// array size.
constexpr std::array<EaseEntry, 31> kEases{{
    {Ease::Linear, "Linear", &run<E::linearEasing>},
    {Ease::InSine, "InSine", &run<E::sinusoidalInEasing>},
    {Ease::OutSine, "OutSine", &run<E::sinusoidalOutEasing>},
    {Ease::InOutSine, "InOutSine", &run<E::sinusoidalInOutEasing>},
    {Ease::InQuad, "InQuad", &run<E::quadraticInEasing>},
    {Ease::OutQuad, "OutQuad", &run<E::quadraticOutEasing>},
    {Ease::InOutQuad, "InOutQuad", &run<E::quadraticInOutEasing>},
    {Ease::InCubic, "InCubic", &run<E::cubicInEasing>},
    {Ease::OutCubic, "OutCubic", &run<E::cubicOutEasing>},
    {Ease::InOutCubic, "InOutCubic", &run<E::cubicInOutEasing>},
    {Ease::InQuart, "InQuart", &run<E::quarticInEasing>},
    {Ease::OutQuart, "OutQuart", &run<E::quarticOutEasing>},
    {Ease::InOutQuart, "InOutQuart", &run<E::quarticInOutEasing>},
    {Ease::InQuint, "InQuint", &run<E::quinticInEasing>},
    {Ease::OutQuint, "OutQuint", &run<E::quinticOutEasing>},
    {Ease::InOutQuint, "InOutQuint", &run<E::quinticInOutEasing>},
    {Ease::InExpo, "InExpo", &run<E::exponentialInEasing>},
    {Ease::OutExpo, "OutExpo", &run<E::exponentialOutEasing>},
    {Ease::InOutExpo, "InOutExpo", &run<E::exponentialInOutEasing>},
    {Ease::InCirc, "InCirc", &run<E::circularInEasing>},
    {Ease::OutCirc, "OutCirc", &run<E::circularOutEasing>},
    {Ease::InOutCirc, "InOutCirc", &run<E::circularInOutEasing>},
    {Ease::InElastic, "InElastic", &run<E::elasticInEasing>},
    {Ease::OutElastic, "OutElastic", &run<E::elasticOutEasing>},
    {Ease::InOutElastic, "InOutElastic", &run<E::elasticInOutEasing>},
    {Ease::InBack, "InBack", &run<E::backInEasing>},
    {Ease::OutBack, "OutBack", &run<E::backOutEasing>},
    {Ease::InOutBack, "InOutBack", &run<E::backInOutEasing>},
    {Ease::InBounce, "InBounce", &run<E::bounceInEasing>},
    {Ease::OutBounce, "OutBounce", &run<E::bounceOutEasing>},
    {Ease::InOutBounce, "InOutBounce", &run<E::bounceInOutEasing>},
}};

} // namespace

float evaluateEase(Ease ease, float t)
{
    // Exact ends, so a finished tween lands on its target whatever the curve's rounding.
    if (t <= 0)
        return 0;
    if (t >= 1)
        return 1;
    // A value outside the enum, even a negative one, becomes an index past the table and is eased
    // as a straight line.
    auto i = static_cast<std::size_t>(ease);
    return i < kEases.size() ? kEases[i].fn(t) : t;
}

Ease easeFromName(std::string_view name, Ease fallback)
{
    // The match is exact, case included: "OutQuad" is found, "outquad" gives the fallback.
    for (const auto& e : kEases)
        if (name == e.name)
            return e.ease;
    return fallback;
}

const char* easeName(Ease ease)
{
    auto i = static_cast<std::size_t>(ease);
    return i < kEases.size() ? kEases[i].name : "Linear";
}

} // namespace platform
