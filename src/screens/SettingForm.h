#pragma once
// The settings screen: music and sound switches, the colour-blind switch, the language, the
// player's name (changed through the name dialog), the privacy policy, quitting, and the version.
// Switches show the settings as they are when the screen opens (placed at once, nothing notified);
// each change is written to the settings and saved at once.
#include "platform/engine/Math.h"
#include "platform/framework/EventSubscriptions.h"
#include "screens/KnobSwitch.h"
#include "screens/UGuiForm.h"

#include <string>

namespace platform {
class GameEventArgs;
class Toggle;
class UIText;
} // namespace platform

class SettingForm final : public UGuiForm
{
public:
    // The settings key of the player's name (the save record has no field for it).
    static constexpr const char* UserNameSetting = "Setting.UserName";
    static constexpr const char* ColorBlindSetting = "Setting.ColorBlind";
    static constexpr int MaxUserNameLength = 12;

    void OnInit(void* userData) override;
    void OnOpen(void* userData) override;
    void OnClose(bool isShutdown, void* userData) override;
    bool OnUIAction(const std::string& action, const std::string& argument,
                    platform::GameObject& sender) override;

    void OnMusicMuteChanged(bool isOn);
    void OnSoundMuteChanged(bool isOn);
    void OnColorBlindChanged(bool isOn);
    // "en-us", "zh-cn", "zh-tw" or "ko-kr": the dictionary is read again and this screen's texts
    // follow once it is in.
    void OnLanguageChanged(const std::string& variant);
    void OnOpenChangeUserName();
    void OpenPrivacy();
    void ExitGame();
    void CloseForm();
    // From the name dialog: kept in the settings and shown here.
    void ChangeUserName(const std::string& name);

    // The name shown when none was given.
    static std::string CurrentUserName();
    std::string PrivacySite = MARBLE_PRIVACY_SITE;

private:
    void bindSwitch(KnobSwitch& s, const char* path);
    void refreshTexts();
    void refreshLanguageButtons();
    void OnDictionaryLoaded(void* sender, platform::GameEventArgs& e);

    KnobSwitch _music, _sound, _colorBlind;
    platform::UIText* _userName = nullptr;
    platform::UIText* _version = nullptr;
    platform::EventSubscriptions _events;
};
