#pragma once
// Keyframed clips as plain data, so templates can describe them. A track animates one property of
// the object at a child path ("" is the animated object itself, "Body/Face" a descendant).
#include <string>
#include <vector>

namespace platform {

enum class AnimProperty
{
    LocalPositionX,
    LocalPositionY,
    LocalPositionZ,
    LocalScaleX,
    LocalScaleY,
    LocalScaleZ,
    LocalScale, // uniform: x, y and z together
    LocalEulerZ,
    Active, // value > 0.5 is active
    ColorR, // of the object's renderer
    ColorG,
    ColorB,
    ColorA,
    Sprite, // the sprite renderer's sprite, by name (keys use `text`)
};

enum class AnimInterpolation
{
    Linear,
    Step, // holds each key's value until the next key
};

struct Keyframe
{
    float time = 0;
    float value = 0;
    std::string text; // for Sprite tracks
};

struct AnimationTrack
{
    std::string path;
    AnimProperty property = AnimProperty::LocalPositionX;
    AnimInterpolation interpolation = AnimInterpolation::Linear;
    std::vector<Keyframe> keys; // sorted by time (the clip sorts them when built)
};

struct AnimationEvent
{
    float time = 0;
    std::string name;
};

struct AnimationClip
{
    std::string name;
    float length = 0; // 0: the time of the last key
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events; // reported through the animator's event handler

    // Sorts the keys and events; fills `length` when 0. Returns the length.
    float prepare();
};

// "localPosition.x", "localScale", "localEulerAngles.z", "active", "color.a", "sprite", ...
// Returns false for an unknown name.
bool animPropertyFromName(const std::string& name, AnimProperty& out);
const char* animPropertyName(AnimProperty p);

} // namespace platform
