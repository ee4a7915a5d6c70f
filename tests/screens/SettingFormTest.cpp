// The settings screen and its name dialog through the harness: switches that show the settings
// without writing them, changes saved at once and kept across a restart, the language, the name.
#include "screens/SettingForm.h"
#include "levels/SoundExtension.h"
#include "levels/UIExtension.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/engine/Backend.h"
#include "platform/engine/Engine.h"
#include "platform/framework/LocalizationComponent.h"
#include "platform/framework/SettingComponent.h"
#include "platform/framework/SoundComponent.h"
#include "platform/framework/UIComponent.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Toggle.h"
#include "screens/PauseForm.h"
#include "shell/GameEntry.h"
#include "shell/SharedTypes.h"
#include "support/AppHarness.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Runs the whole app through a harness that saves into the fixture's own temporary folder, so a
// test can destroy the app, boot another and read back what the first one stored. A test boots to
// the menu, usually opens the settings, clicks objects by form name and path, and steps the app
// before it looks. Results are read on both sides: from the screen's labels and switches, and from
// the sound, setting and localization components behind GameEntry. That way a switch that only
// looks right does not pass.
class SettingFormTest : public testing::Test
{
protected:
    void boot()
    {
        AppHarnessOptions o;
        // The folder stays the same for each boot within a test, which is what lets a second start
        // find the first one's settings.
        o.saveDir = save.path().string();
        h = std::make_unique<AppHarness>(o);
        ASSERT_TRUE(h->bootToMenu());
    }
    void openSettings()
    {
        UIExtension::OpenUIForm(*GameEntry::UI(), UIFormId::SettingForm);
        ASSERT_TRUE(
            h->stepUntil([&] { return h->form("SettingForm") != nullptr; }, 30, "the settings screen"));
        h->step(20); // past the pop-in
    }
    // Null when the row is missing or its Switch object carries no Toggle. The row "Music" is
    // looked up as "Content/Music/Switch".
    platform::Toggle* toggle(const char* row) const
    {
        auto* go = h->uiObject("SettingForm", std::string("Content/") + row + "/Switch");
        return go != nullptr ? go->getComponent<platform::Toggle>() : nullptr;
    }
    // The position is local to the switch, so it does not depend on where the row sits: 65 is the
    // on end and -65 the off end. The row has to exist, as the object is used without a null
    // check.
    float knobX(const char* row) const
    {
        return h->uiObject("SettingForm", std::string("Content/") + row + "/Switch/Knob")
            ->transform()
            .localPosition()
            .x;
    }
    // Asks the sound group itself and not the switch, so the effect of a click can be told from
    // its picture.
    static bool muted(const char* group) { return SoundExtension::IsMuted(*GameEntry::Sound(), group); }

    TempFolder save;
    // Declared after the folder and therefore destroyed before it: the app is gone by the time its
    // save folder goes.
    std::unique_ptr<AppHarness> h;
};

TEST_F(SettingFormTest, SwitchesSurviveARestartAndOpeningWritesNothing)
{
    boot();
    // One "name=value" string per setting, so an added or removed key shows up as well as a
    // changed value.
    auto snapshot = [] {
        std::vector<std::string> all;
        for (const std::string& name : GameEntry::Setting()->GetAllSettingNames())
            all.push_back(name + "=" + GameEntry::Setting()->GetString(name));
        return all;
    };
    // Taken after the boot, so whatever the start itself writes does not count against the screen.
    const auto before = snapshot();
    openSettings();
    EXPECT_EQ(snapshot(), before); // showing the settings changes none of them
    ASSERT_NE(toggle("Music"), nullptr);
    EXPECT_TRUE(toggle("Music")->isOn());
    EXPECT_TRUE(toggle("Sound")->isOn());
    EXPECT_FALSE(toggle("ColorBlind")->isOn());
    EXPECT_FLOAT_EQ(knobX("Music"), 65); // placed at once, no slide on opening
    EXPECT_FLOAT_EQ(knobX("ColorBlind"), -65);

    // One switch goes from on to off and the other from off to on, which covers both directions.
    // The 30 steps afterwards give both knobs time to reach their ends.
    ASSERT_TRUE(h->clickButton("SettingForm", "Content/Music/Switch"));
    ASSERT_TRUE(h->clickButton("SettingForm", "Content/ColorBlind/Switch"));
    h->step(30);
    EXPECT_TRUE(muted("Music"));
    // The row that was not clicked: muting the music must leave the other group alone.
    EXPECT_FALSE(muted("Sound"));
    EXPECT_FLOAT_EQ(knobX("Music"), -65); // slid over
    EXPECT_FLOAT_EQ(knobX("ColorBlind"), 65);
    EXPECT_TRUE(GameEntry::Setting()->GetBool(SettingForm::ColorBlindSetting));
    EXPECT_FALSE(GameEntry::Setting()->HasUnsavedChanges()); // saved with the change

    // Resetting first matters. The assignment in boot() builds the new harness before it drops the
    // old one, so without this line two apps would exist at once.
    h.reset(); // the game is closed...
    boot();    // ...and started again
    // Checked before the settings are opened, so the mute must come from the start of the game and
    // not from the screen.
    EXPECT_TRUE(muted("Music"));
    openSettings();
    EXPECT_FALSE(toggle("Music")->isOn());
    EXPECT_TRUE(toggle("Sound")->isOn());
    EXPECT_TRUE(toggle("ColorBlind")->isOn());
    EXPECT_FLOAT_EQ(knobX("Music"), -65);

    // Back on: unmuted and saved.
    ASSERT_TRUE(h->clickButton("SettingForm", "Content/Music/Switch"));
    // One step is enough here, since the sound group and the settings are read and not the sliding
    // knob.
    h->step();
    EXPECT_FALSE(muted("Music"));
    EXPECT_FALSE(GameEntry::Setting()->HasUnsavedChanges());
}

TEST_F(SettingFormTest, PrivacyOpensTheAddressAndExitQuits)
{
    boot();
    openSettings();
    ASSERT_TRUE(h->clickButton("SettingForm", "Content/PrivacyButton"));
    h->step();
    // An ASSERT, because the next line reads the first element.
    ASSERT_EQ(h->backend().openedUrls().size(), 1u);
    EXPECT_EQ(h->backend().openedUrls()[0], h->formAs<SettingForm>("SettingForm")->PrivacySite);
    // Still false after the privacy click, so the quit seen at the end can only come from the exit
    // button.
    EXPECT_FALSE(h->engine().quitRequested());
    ASSERT_TRUE(h->clickButton("SettingForm", "Content/ExitButton"));
    h->step();
    EXPECT_TRUE(h->engine().quitRequested());
}

TEST_F(SettingFormTest, MusicTurnedOffHereShowsOffOnThePauseScreenLater)
{
    boot();
    openSettings();
    ASSERT_TRUE(h->clickButton("SettingForm", "Content/Music/Switch"));
    ASSERT_TRUE(h->clickButton("SettingForm", "Content/CloseButton"));
    h->step(2);
    ASSERT_EQ(h->form("SettingForm"), nullptr);
    UIExtension::OpenUIForm(*GameEntry::UI(), UIFormId::PauseForm);
    ASSERT_TRUE(h->stepUntil([&] { return h->form("PauseForm") != nullptr; }, 30, "the pause screen"));
    EXPECT_TRUE(muted("Music"));
    EXPECT_FALSE(h->formAs<PauseForm>("PauseForm")->MusicOn());
    // The counterpart: only the music was turned off, so the pause screen must still show the
    // sound as on.
    EXPECT_TRUE(h->formAs<PauseForm>("PauseForm")->SoundOn());
}

TEST_F(SettingFormTest, ALanguageChoiceIsKeptAndTheScreenSpeaksIt)
{
    boot();
    openSettings();
    EXPECT_EQ(h->label("SettingForm", "Content/Header/Title"), "Settings");
    ASSERT_TRUE(h->clickButton("SettingForm", "Content/Language/Choices/zh-cn"));
    // Waits for the title to change at all and leaves the exact text to the next check, so a wrong
    // translation fails there and not as a timeout.
    ASSERT_TRUE(h->stepUntil([&] { return h->label("SettingForm", "Content/Header/Title") != "Settings"; },
                             60, "the new dictionary"));
    // Two characters of three UTF-8 bytes each, written as escapes so the result does not hang on
    // the encoding the compiler assumes for the source.
    EXPECT_EQ(h->label("SettingForm", "Content/Header/Title"), "\xE8\xAE\xBE\xE7\xBD\xAE"); // 设置
    // The stored value is the language's name, not the "zh-cn" of the button.
    EXPECT_EQ(GameEntry::Setting()->GetString("Setting.Language"), "ChineseSimplified");
    h.reset();
    boot();
    // The settings stay closed after this boot, so the language must have been applied by the
    // start.
    EXPECT_EQ(GameEntry::Localization()->GetLanguage(), platform::Language::ChineseSimplified);
}

TEST_F(SettingFormTest, TheNameDialogTakesTypedTextAndIgnoresAnEmptyName)
{
    boot();
    openSettings();
    EXPECT_EQ(h->label("SettingForm", "Content/UserName/Name"), "Player");
    ASSERT_TRUE(h->clickButton("SettingForm", "Content/UserName/ChangeButton"));
    ASSERT_TRUE(
        h->stepUntil([&] { return h->form("ConfirmChangenameForm") != nullptr; }, 30, "the name dialog"));
    h->step(20);

    // An empty name changes nothing and leaves the dialog open.
    ASSERT_TRUE(h->clickButton("ConfirmChangenameForm", "Content/ConfirmButton"));
    h->step(2);
    EXPECT_NE(h->form("ConfirmChangenameForm"), nullptr);

    // The click gives the field the focus; the text event pushed below needs an active input to
    // land in.
    ASSERT_TRUE(h->clickButton("ConfirmChangenameForm", "Content/NameInput"));
    h->step();
    EXPECT_TRUE(h->backend().isTextInputActive()); // the keyboard or input method is up
    platform::PlatformEvent typed;
    typed.type = platform::PlatformEventType::TextInput;
    typed.text = "Ada Lovelace the Second"; // longer than a name may be
    h->backend().pushEvent(typed);
    h->step(2);
    // Of the 23 characters typed the first 12 are kept. The bar at the end is drawn by the field
    // and must not become part of the name, which the label check after confirming shows.
    EXPECT_EQ(h->label("ConfirmChangenameForm", "Content/NameInput/Text"), "Ada Lovelace|"); // and the caret
    ASSERT_TRUE(h->clickButton("ConfirmChangenameForm", "Content/ConfirmButton"));
    h->step(2);
    EXPECT_EQ(h->form("ConfirmChangenameForm"), nullptr);
    // The dialog was confirmed with the input still active, so closing it has to end the text
    // input too.
    EXPECT_FALSE(h->backend().isTextInputActive());
    EXPECT_EQ(h->label("SettingForm", "Content/UserName/Name"), "Ada Lovelace");

    h.reset();
    boot();
    openSettings();
    EXPECT_EQ(h->label("SettingForm", "Content/UserName/Name"), "Ada Lovelace");
}

} // namespace

// The menu open under the settings and a screen kept in the pool from before both speak the
// language the player picks, without a restart (labels given their string once stayed English).
TEST_F(SettingFormTest, ALanguageSwitchReachesTheOpenMenuAndPooledScreens)
{
    boot();
    const std::string home = "Content/Pages/HomePage/Play";
    // Opened and closed once while the language is English, so that a used instance with English
    // labels exists before the switch.
    ASSERT_TRUE(h->clickButton("MenuForm", home));
    ASSERT_TRUE(h->stepUntil([&] { return h->form("PlayGameForm") != nullptr; }, 60, "the level start"));
    h->step(20);
    EXPECT_EQ(h->label("PlayGameForm", "Content/StartButton/Label"), "Play");
    // The button is found by the handler it calls, so the test does not depend on its place in the
    // layout.
    ASSERT_TRUE(h->clickButton("PlayGameForm", h->buttonPath("PlayGameForm", "OnCloseButtonClick")));
    ASSERT_TRUE(
        h->stepUntil([&] { return h->form("PlayGameForm") == nullptr; }, 120, "the level start closed"));
    EXPECT_EQ(h->label("MenuForm", "Content/Bottom/Task/Label"), "Tasks");

    openSettings();
    ASSERT_TRUE(h->clickButton("SettingForm", "Content/Language/Choices/zh-cn"));
    ASSERT_TRUE(h->stepUntil([&] { return h->label("SettingForm", "Content/Header/Title") != "Settings"; },
                             60, "the new dictionary"));
    h->step(2);
    const auto* loc = GameEntry::Localization();
    // Expected texts come from the dictionary now loaded, so a reworded translation does not break
    // the test.
    EXPECT_EQ(h->label("MenuForm", "Content/Bottom/Task/Label"), loc->GetString("MenuForm.Task"));
    EXPECT_EQ(h->label("MenuForm", home + "/Label"), loc->GetString("Common.Level", 1));
    EXPECT_EQ(h->label("MenuForm", "Content/Pages/TaskPage/Tasks/Active/Title"),
              loc->GetString("Task.ActiveTitle"));
    // Guards the comparisons above: with the English dictionary still loaded they would all match
    // without any label having changed.
    EXPECT_NE(loc->GetString("MenuForm.Task"), "Tasks");

    ASSERT_TRUE(h->clickButton("SettingForm", h->buttonPath("SettingForm", "CloseForm")));
    ASSERT_TRUE(h->stepUntil([&] { return h->form("SettingForm") == nullptr; }, 120, "the settings closed"));
    ASSERT_TRUE(h->clickButton("MenuForm", home));
    ASSERT_TRUE(
        h->stepUntil([&] { return h->form("PlayGameForm") != nullptr; }, 60, "the level start again"));
    h->step(20);
    EXPECT_EQ(h->label("PlayGameForm", "Content/StartButton/Label"), loc->GetString("PlayGameForm.Start"));
    EXPECT_EQ(h->label("PlayGameForm", "Content/Boosters"), loc->GetString("PlayGameForm.Boosters"));
    EXPECT_EQ(h->label("PlayGameForm", "Content/Header/Title"), loc->GetString("Common.Level", 1));
}
