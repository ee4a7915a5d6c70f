#pragma once
// A switch of the settings and pause screens: a toggle whose knob slides between its off and on
// places, on unscaled time, since the game may stand still behind the screen.
#include "platform/engine/Math.h"

#include <string>

namespace platform {
class GameObject;
class Toggle;
} // namespace platform

struct KnobSwitch
{
    static constexpr float MoveTime = 0.3f;

    platform::Toggle* toggle = nullptr;
    platform::GameObject* knob = nullptr;
    platform::Vec3 onPos{65, 1.414f, 0};
    platform::Vec3 offPos{-65, 1.414f, 0};

    // The toggle is set without notifying; the knob slides there, or is placed when not animated.
    void Place(bool isOn, bool animate);
};

// Mutes or sounds a sound group, and saves the settings at once.
void SetSoundGroupMute(const std::string& group, bool mute);
