/*
 * Puts a clip's keys and events in time order and settles its length, and converts animated
 * properties to and from text names by scanning one shared table in either direction.
 */
#include "platform/engine/AnimationClip.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace platform {

namespace {

struct PropName
{
    AnimProperty prop;
    const char* name;
};

// A new property needs a row here and a larger count; without a row its name is not found and
// animPropertyName gives "".
constexpr std::array<PropName, 14> kNames{{
    {AnimProperty::LocalPositionX, "localPosition.x"},
    {AnimProperty::LocalPositionY, "localPosition.y"},
    {AnimProperty::LocalPositionZ, "localPosition.z"},
    {AnimProperty::LocalScaleX, "localScale.x"},
    {AnimProperty::LocalScaleY, "localScale.y"},
    {AnimProperty::LocalScaleZ, "localScale.z"},
    {AnimProperty::LocalScale, "localScale"},
    {AnimProperty::LocalEulerZ, "localEulerAngles.z"},
    {AnimProperty::Active, "active"},
    {AnimProperty::ColorR, "color.r"},
    {AnimProperty::ColorG, "color.g"},
    {AnimProperty::ColorB, "color.b"},
    {AnimProperty::ColorA, "color.a"},
    {AnimProperty::Sprite, "sprite"},
}};

} // namespace

float AnimationClip::prepare()
{
    float last = 0;
    for (auto& track : tracks) {
        // The stable sort keeps keys with equal times in their given order, so a jump written as
        // two keys at one time survives.
        std::stable_sort(track.keys.begin(), track.keys.end(),
                         [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
        if (!track.keys.empty())
            last = std::max(last, track.keys.back().time);
    }
    std::stable_sort(events.begin(), events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    // The negated test also replaces a negative or NaN length. A positive length stays, even when
    // keys lie beyond it.
    if (!(length > 0))
        length = last;
    return length;
}

bool animPropertyFromName(const std::string& name, AnimProperty& out)
{
    for (const auto& n : kNames)
        if (name == n.name) {
            out = n.prop;
            return true;
        }
    return false;
}

const char* animPropertyName(AnimProperty p)
{
    for (const auto& n : kNames)
        if (n.prop == p)
            return n.name;
    return "";
}

} // namespace platform
