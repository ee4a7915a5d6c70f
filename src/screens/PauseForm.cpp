#include "screens/PauseForm.h"

#include "levels/SoundExtension.h"
#include "levels/UIExtension.h"
#include "platform/engine/Engine.h"
#include "platform/framework/SettingComponent.h"
#include "platform/framework/SoundComponent.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Toggle.h"
#include "play/SurvivalGame.h"
#include "shell/GameEntry.h"
#include "shell/PauseOwners.h"
#include "shell/SharedTypes.h"

namespace {
const std::string kMusic = "Music";
const std::string kSound = "Sound";

bool groupOn(const std::string& group)
{
    auto* sound = GameEntry::Sound();
    return sound == nullptr || !SoundExtension::IsMuted(*sound, group);
}
} // namespace

void PauseForm::OnInit(void* userData)
{
    UGuiForm::OnInit(userData);
    platform::GameObject& root = gameObject();
    _music = {componentAt<platform::Toggle>("Content/Music/Switch"), root.find("Content/Music/Switch/Knob")};
    _sound = {componentAt<platform::Toggle>("Content/Sound/Switch"), root.find("Content/Sound/Switch/Knob")};
}

void PauseForm::OnOpen(void* userData)
{
    UGuiForm::OnOpen(userData);
    _curGame = static_cast<SurvivalGame*>(userData);
    _closing = false;
    // The switches show the settings as they are: placed at once, nothing notified or written.
    _musicOn = groupOn(kMusic);
    _soundOn = groupOn(kSound);
    _music.Place(_musicOn, false);
    _sound.Place(_soundOn, false);
    if (_curGame != nullptr)
        _curGame->Pause(PauseOwner);
}

void PauseForm::OnClose(bool isShutdown, void* userData)
{
    auto& tweens = platform::Engine::instance().tweens();
    for (KnobSwitch* s : {&_music, &_sound})
        if (s->knob != nullptr)
            tweens.killAll(s->knob->id());
    // However the screen goes (its button, the way back to the menu), its hold goes with it. Released
    // by name: when the application shuts down the game is gone before its screens close.
    if (_curGame != nullptr)
        PauseOwners::Release(PauseOwner);
    _curGame = nullptr;
    UGuiForm::OnClose(isShutdown, userData);
}

bool PauseForm::OnUIAction(const std::string& action, const std::string& argument,
                           platform::GameObject& sender)
{
    if (action == "OnMusicMuteChanged" || action == "OnSoundMuteChanged" ||
        action == "OnExitGameButtonClick" || action == "OnCloseButtonClick")
        PlayUISound(static_cast<int>(SoundType::Click));
    if (action == "OnMusicMuteChanged")
        OnMusicMuteChanged(argument == "true");
    else if (action == "OnSoundMuteChanged")
        OnSoundMuteChanged(argument == "true");
    else if (action == "OnExitGameButtonClick")
        OnExitGameButtonClick();
    else if (action == "OnCloseButtonClick")
        OnCloseButtonClick();
    else
        return UGuiForm::OnUIAction(action, argument, sender);
    return true;
}

void PauseForm::OnMusicMuteChanged(bool isOn)
{
    _musicOn = isOn;
    SetSoundGroupMute(kMusic, !isOn);
    _music.Place(isOn, true);
}

void PauseForm::OnSoundMuteChanged(bool isOn)
{
    _soundOn = isOn;
    SetSoundGroupMute(kSound, !isOn);
    _sound.Place(isOn, true);
}

void PauseForm::OnExitGameButtonClick()
{
    if (_closing || _curGame == nullptr)
        return;
    // The pause screen stays beneath the confirmation and keeps the game held.
    UIExtension::OpenUIForm(*GameEntry::UI(), UIFormId::ConfirmExitForm, _curGame);
}

void PauseForm::OnCloseButtonClick()
{
    if (_closing)
        return;
    _closing = true;
    Close();
}
