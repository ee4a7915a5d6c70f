/*
 * Sets up what the later procedures rely on, then gives way to the splash procedure on its first
 * update. Entering settles the language first, derives the asset variant from it, applies the
 * stored sound settings and loads the default dictionary last. The helpers share no fields: they
 * pass results through the GameEntry components, so their order matters.
 */
#include "app/ProcedureLaunch.h"

#include "platform/engine/Engine.h"

#include "app/AppOptions.h"
#include "app/ProcedureSplash.h"
#include "levels/SoundExtension.h"
#include "platform/framework/Language.h"
#include "platform/framework/LocalizationComponent.h"
#include "platform/framework/SettingComponent.h"
#include "platform/framework/SoundComponent.h"
#include "shell/AssetUtility.h"
#include "shell/BuiltinDataComponent.h"
#include "shell/GameEntry.h"

using platform::Language;

namespace {
bool isShipped(Language l)
{
    return l == Language::English || l == Language::ChineseSimplified || l == Language::ChineseTraditional ||
           l == Language::Korean;
}
} // namespace

void ProcedureLaunch::OnEnter(platform::ProcedureOwner& procedureOwner)
{
    ProcedureBase::OnEnter(procedureOwner);
    // Start-up frame mode stays on past this procedure; ProcedureMenu turns it off once the menu
    // form has opened.
    if (platform::Engine::exists())
        platform::Engine::instance().setStartupFrames(true);
    GameEntry::BuiltinData()->InitBuildInfo();
    initLanguageSettings();
    // Must follow initLanguageSettings, because it reads back the language set there.
    initCurrentVariant();
    initSoundSettings();
    GameEntry::BuiltinData()->InitDefaultDictionary();
}

void ProcedureLaunch::OnUpdate(platform::ProcedureOwner& procedureOwner, float elapseSeconds,
                               float realElapseSeconds)
{
    ProcedureBase::OnUpdate(procedureOwner, elapseSeconds, realElapseSeconds);
    ChangeState<ProcedureSplash>(procedureOwner);
}

// Picks the first source that applies: command line, stored setting, then system language. A
// shipped system language is not stored, so a later change of the system language is picked up at
// the next launch.
void ProcedureLaunch::initLanguageSettings()
{
    auto* setting = GameEntry::Setting();
    auto* localization = GameEntry::Localization();
    Language language = Language::Unspecified;
    // A language asked for on the command line wins for this run without being stored.
    if (!appOptions().languageOverride.empty())
        language = platform::LanguageFromVariant(appOptions().languageOverride);
    else if (setting->HasSetting("Setting.Language"))
        language = platform::LanguageFromName(setting->GetString("Setting.Language"));
    else
        language = localization->SystemLanguage();

    // A system language outside the four shipped ones becomes English, and that choice is saved,
    // so the next launch takes the stored branch.
    if (!isShipped(language)) {
        language = Language::English;
        setting->SetString("Setting.Language", platform::LanguageName(language));
        setting->Save();
    }
    localization->SetLanguage(language);
}

void ProcedureLaunch::initCurrentVariant()
{
    AssetUtility::SetLanguageName(platform::LanguageVariant(GameEntry::Localization()->GetLanguage()));
}

void ProcedureLaunch::initSoundSettings()
{
    // Settings are only read here. With nothing stored, all three groups start unmuted, music at
    // 0.3 and the other two at full volume.
    auto* setting = GameEntry::Setting();
    auto& sound = *GameEntry::Sound();
    SoundExtension::Mute(sound, "Music", setting->GetBool("Setting.MusicMuted", false));
    SoundExtension::SetVolume(sound, "Music", setting->GetFloat("Setting.MusicVolume", 0.3f));
    SoundExtension::Mute(sound, "Sound", setting->GetBool("Setting.SoundMuted", false));
    SoundExtension::SetVolume(sound, "Sound", setting->GetFloat("Setting.SoundVolume", 1.0f));
    SoundExtension::Mute(sound, "UISound", setting->GetBool("Setting.UISoundMuted", false));
    SoundExtension::SetVolume(sound, "UISound", setting->GetFloat("Setting.UISoundVolume", 1.0f));
}
