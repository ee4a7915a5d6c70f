/*
 * Shows the player's settings and applies each change as it is made. OnInit finds the layout
 * parts, OnOpen places the switches from the current settings and fills in the texts, and
 * OnUIAction sends each named action to its handler. A language change finishes later: the handler
 * starts reading the dictionary, and OnDictionaryLoaded rewrites the texts once it is in. OnClose
 * drops that subscription and stops the knobs.
 */
#include "screens/SettingForm.h"

#include "levels/SoundExtension.h"
#include "levels/UIExtension.h"
#include "platform/engine/Engine.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/FrameworkEvents.h"
#include "platform/framework/Language.h"
#include "platform/framework/LocalizationComponent.h"
#include "platform/framework/SettingComponent.h"
#include "platform/framework/SoundComponent.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "shell/AssetUtility.h"
#include "shell/GameEntry.h"
#include "shell/SharedTypes.h"

namespace {
const std::string kMusic = "Music";
const std::string kSound = "Sound";
// These are also the names of the choice buttons under Content/Language/Choices, so an entry must
// match its layout object.
const char* const kLanguages[4] = {"en-us", "zh-cn", "zh-tw", "ko-kr"};

bool groupOn(const std::string& group)
{
    auto* sound = GameEntry::Sound();
    // Without a sound component the group counts as on.
    return sound == nullptr || !SoundExtension::IsMuted(*sound, group);
}
} // namespace

std::string SettingForm::CurrentUserName()
{
    auto* setting = GameEntry::Setting();
    std::string name = setting != nullptr ? setting->GetString(UserNameSetting, "") : std::string();
    // An empty name falls through to the localised default, and to a fixed word when there is no
    // localization component.
    if (!name.empty())
        return name;
    auto* loc = GameEntry::Localization();
    return loc != nullptr ? loc->GetString("SettingForm.DefaultName") : std::string("Player");
}

void SettingForm::bindSwitch(KnobSwitch& s, const char* path)
{
    // A missing track leaves both pointers null; OnClose checks the knob for that.
    platform::GameObject* track = gameObject().find(path);
    s.toggle = track != nullptr ? track->getComponent<platform::Toggle>() : nullptr;
    s.knob = track != nullptr ? track->find("Knob") : nullptr;
}

void SettingForm::OnInit(void* userData)
{
    UGuiForm::OnInit(userData);
    bindSwitch(_music, "Content/Music/Switch");
    bindSwitch(_sound, "Content/Sound/Switch");
    bindSwitch(_colorBlind, "Content/ColorBlind/Switch");
    _userName = componentAt<platform::UIText>("Content/UserName/Name");
    _version = componentAt<platform::UIText>("Content/Version");
}

void SettingForm::OnOpen(void* userData)
{
    UGuiForm::OnOpen(userData);
    auto* setting = GameEntry::Setting();
    // Passing false places the knob at once; the change handlers pass true.
    _music.Place(groupOn(kMusic), false);
    _sound.Place(groupOn(kSound), false);
    _colorBlind.Place(setting != nullptr && setting->GetBool(ColorBlindSetting, false), false);
    refreshTexts();
}

void SettingForm::OnClose(bool isShutdown, void* userData)
{
    // A dictionary that finishes loading after this no longer reaches the closed screen.
    _events.Clear();
    // Tweens are filed under the knob's object id, so killing them by id stops a knob still moving
    // when the screen closes.
    auto& tweens = platform::Engine::instance().tweens();
    for (KnobSwitch* s : {&_music, &_sound, &_colorBlind})
        if (s->knob != nullptr)
            tweens.killAll(s->knob->id());
    UGuiForm::OnClose(isShutdown, userData);
}

void SettingForm::refreshTexts()
{
    auto* loc = GameEntry::Localization();
    // Labels missing from the layout are skipped, so a layout may leave some out.
    auto set = [&](const char* path, const char* key) {
        if (auto* t = componentAt<platform::UIText>(path))
            t->setText(loc->GetString(key));
    };
    set("Content/Header/Title", "SettingForm.Title");
    set("Content/Music/Label", "Common.Music");
    set("Content/Sound/Label", "Common.Sound");
    set("Content/ColorBlind/Label", "SettingForm.ColorBlind");
    set("Content/Language/Label", "SettingForm.Language");
    set("Content/UserName/Label", "SettingForm.UserName");
    set("Content/UserName/ChangeButton/Label", "SettingForm.ChangeName");
    set("Content/PrivacyButton/Label", "SettingForm.PrivacyPolicy");
    set("Content/ExitButton/Label", "SettingForm.ExitGame");
    if (_userName != nullptr)
        _userName->setText(CurrentUserName());
    if (_version != nullptr)
        _version->setText(loc->GetString("SettingForm.Version", MARBLE_VERSION));
    // Included here so that opening the screen also marks the current language.
    refreshLanguageButtons();
}

void SettingForm::refreshLanguageButtons()
{
    auto* loc = GameEntry::Localization();
    // The language is turned into its variant name to be compared with the table. With zh-cn
    // current, that button turns yellow and the other three blue.
    const std::string current = platform::LanguageVariant(loc->GetLanguage());
    for (const char* variant : kLanguages) {
        std::string path = std::string("Content/Language/Choices/") + variant;
        if (auto* img = componentAt<platform::UIImage>(path))
            img->setSprite(current == variant ? "button_yellow" : "button_blue");
    }
}

bool SettingForm::OnUIAction(const std::string& action, const std::string& argument,
                             platform::GameObject& sender)
{
    // Only the three switches use this; for OnLanguageChanged the argument is the variant name.
    const bool on = argument == "true";
    // The click starts before the action runs, so it plays under the mute state from before the
    // change. Actions not listed here make no click in this method and go on to the base class.
    if (action == "OnMusicMuteChanged" || action == "OnSoundMuteChanged" || action == "OnColorBlindChanged" ||
        action == "OnLanguageChanged" || action == "OnOpenChangeUserName" || action == "OpenPrivacy" ||
        action == "ExitGame" || action == "CloseForm")
        PlayUISound(static_cast<int>(SoundType::Click));
    if (action == "OnMusicMuteChanged")
        OnMusicMuteChanged(on);
    else if (action == "OnSoundMuteChanged")
        OnSoundMuteChanged(on);
    else if (action == "OnColorBlindChanged")
        OnColorBlindChanged(on);
    else if (action == "OnLanguageChanged")
        OnLanguageChanged(argument);
    else if (action == "OnOpenChangeUserName")
        OnOpenChangeUserName();
    else if (action == "OpenPrivacy")
        OpenPrivacy();
    else if (action == "ExitGame")
        ExitGame();
    else if (action == "CloseForm")
        CloseForm();
    else
        return UGuiForm::OnUIAction(action, argument, sender);
    return true;
}

void SettingForm::OnMusicMuteChanged(bool isOn)
{
    // The switch says whether music is on while the group stores whether it is muted, hence the
    // negation: isOn true clears the mute.
    SetSoundGroupMute(kMusic, !isOn);
    _music.Place(isOn, true);
}

void SettingForm::OnSoundMuteChanged(bool isOn)
{
    SetSoundGroupMute(kSound, !isOn);
    _sound.Place(isOn, true);
}

void SettingForm::OnColorBlindChanged(bool isOn)
{
    if (auto* setting = GameEntry::Setting()) {
        // Saved at once, so the choice doesn't depend on how the screen is closed.
        setting->SetBool(ColorBlindSetting, isOn);
        setting->Save();
    }
    _colorBlind.Place(isOn, true);
}

void SettingForm::OnLanguageChanged(const std::string& variant)
{
    const platform::Language language = platform::LanguageFromVariant(variant);
    auto* loc = GameEntry::Localization();
    // An unrecognised variant or the language already in use stops here, before anything is stored
    // or read.
    if (language == platform::Language::Unspecified || loc == nullptr || language == loc->GetLanguage())
        return;
    loc->SetLanguage(language);
    // Set before GetDictionaryAsset is called below, so that the path is asked for under the new
    // language.
    AssetUtility::SetLanguageName(platform::LanguageVariant(language));
    if (auto* setting = GameEntry::Setting()) {
        setting->SetString("Setting.Language", platform::LanguageName(language));
        setting->Save();
    }
    refreshLanguageButtons();
    // The new dictionary's strings replace the old ones as it is read; this screen shows them then.
    _events.Add(GameEntry::Event(), platform::LoadDictionarySuccessEventArgs::EventId, this,
                &SettingForm::OnDictionaryLoaded);
    // The subscription above comes first, so a load that finishes within this call is still heard.
    // Passing this as user data lets OnDictionaryLoaded recognise its own request.
    loc->ReadData(AssetUtility::GetDictionaryAsset("Default", false), this);
}

void SettingForm::OnDictionaryLoaded(void*, platform::GameEventArgs& e)
{
    auto& args = static_cast<platform::LoadDictionarySuccessEventArgs&>(e);
    // The event is raised for dictionaries others load too; only the one requested with this form
    // as user data counts.
    if (args.UserData != this)
        return;
    // The subscription serves one load; the next language change adds it again.
    _events.Clear();
    refreshTexts();
}

void SettingForm::OnOpenChangeUserName()
{
    // The form passes itself so that the dialog can hand the new name to ChangeUserName.
    UIExtension::OpenUIForm(*GameEntry::UI(), UIFormId::ConfirmChangename, this);
}

void SettingForm::OpenPrivacy()
{
    if (platform::Engine::exists())
        platform::Engine::instance().backend().openUrl(PrivacySite);
}

void SettingForm::ExitGame()
{
    if (platform::Engine::exists())
        platform::Engine::instance().quit(0);
}

void SettingForm::CloseForm()
{
    Close();
}

void SettingForm::ChangeUserName(const std::string& name)
{
    if (auto* setting = GameEntry::Setting()) {
        setting->SetString(UserNameSetting, name);
        setting->Save();
    }
    // Read back through CurrentUserName rather than shown directly, so an empty name appears as
    // the default one.
    if (_userName != nullptr)
        _userName->setText(CurrentUserName());
}
