/*
 * Puts a switch's toggle and knob into a given state without raising the toggle's notification,
 * and applies a sound group's mute together with the save that keeps it.
 */
#include "screens/KnobSwitch.h"

#include "levels/SoundExtension.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/framework/SettingComponent.h"
#include "platform/framework/SoundComponent.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Toggle.h"
#include "shell/GameEntry.h"

void KnobSwitch::Place(bool isOn, bool animate)
{
    if (toggle != nullptr && toggle->isOn() != isOn)
        toggle->SetIsOnWithoutNotify(isOn);
    if (knob == nullptr)
        return;
    auto& tweens = platform::Engine::instance().tweens();
    // A slide still running from an earlier call would go on writing the position, so it ends
    // first, before the unanimated placement as well.
    tweens.killAll(knob->id());
    const platform::Vec3 to = isOn ? onPos : offPos;
    if (!animate)
        knob->transform().setLocalPosition(to);
    else
        tweens.localMove(*knob, to, MoveTime).setUpdate(true);
}

void SetSoundGroupMute(const std::string& group, bool mute)
{
    auto* sound = GameEntry::Sound();
    if (sound == nullptr)
        return;
    SoundExtension::Mute(*sound, group, mute);
    if (auto* setting = GameEntry::Setting())
        setting->Save();
}
