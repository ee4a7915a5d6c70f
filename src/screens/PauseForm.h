#pragma once
// The pause screen over a level: music and sound switches, leave the level (through the exit
// confirmation) or close and play on. The game stands still from opening until the close button,
// held under this screen's name so that another holder's release cannot resume it.
#include "platform/engine/Math.h"
#include "screens/KnobSwitch.h"
#include "screens/UGuiForm.h"

#include <string>

namespace platform {
class Toggle;
}

class SurvivalGame;

class PauseForm final : public UGuiForm
{
public:
    static constexpr std::string_view PauseOwner = "PauseForm";

    void OnInit(void* userData) override;
    void OnOpen(void* userData) override;
    void OnClose(bool isShutdown, void* userData) override;
    bool OnUIAction(const std::string& action, const std::string& argument,
                    platform::GameObject& sender) override;

    void OnMusicMuteChanged(bool isOn);
    void OnSoundMuteChanged(bool isOn);
    void OnExitGameButtonClick();
    void OnCloseButtonClick();

    bool MusicOn() const { return _musicOn; }
    bool SoundOn() const { return _soundOn; }

private:
    SurvivalGame* _curGame = nullptr;
    KnobSwitch _music;
    KnobSwitch _sound;
    bool _musicOn = true;
    bool _soundOn = true;
    bool _closing = false;
};
