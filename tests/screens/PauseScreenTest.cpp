// The pause screen over a level: it stops the game until its close button, under its own name so
// that no other screen's release resumes it; its switches mute the sound groups and are saved; the
// loading screen keeps taps off the screens beneath it.
#include "support/PlayHarness.h"

#include "levels/LevelComponent.h"
#include "levels/SoundExtension.h"
#include "platform/engine/GameObject.h"
#include "platform/framework/BaseComponent.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/SettingComponent.h"
#include "play/SurvivalGame.h"
#include "screens/GameForm.h"
#include "screens/GameVictoryForm.h"
#include "screens/PauseForm.h"
#include "shell/GameEntry.h"
#include "shell/GameEvents.h"
#include "shell/PauseOwners.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

AppHarnessOptions levelOptions(int level)
{
    AppHarnessOptions o;
    o.startLevel = level;
    return o;
}

platform::Vec2 centre(platform::Rect r)
{
    return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
}

float gameSpeed()
{
    return GameEntry::Base()->GameSpeed();
}

TEST(PauseScreen, HoldsTheGameUntilClosedAndNoOtherReleaseResumesIt)
{
    AppHarness app(levelOptions(1));
    PlayHarness play(app);
    ASSERT_TRUE(play.stepToPlay());
    SurvivalGame* game = play.game();
    ASSERT_TRUE(app.clickButton("GameForm", "Bottom/PauseButton"));
    ASSERT_TRUE(app.stepUntil([&] { return play.formOpen("PauseForm"); }, 30, "the pause screen"));
    EXPECT_EQ(gameSpeed(), 0.0f);
    EXPECT_TRUE(PauseOwners::IsHeldBy(PauseForm::PauseOwner));

    // A second tap on the pause button opens no second screen.
    app.clickMouse(centre(app.screenRect("GameForm", "Bottom/PauseButton")));
    app.step(3);
    const std::vector<std::string> open = app.openFormNames();
    EXPECT_EQ(std::count(open.begin(), open.end(), "PauseForm"), 1);

    // Another screen that held and lets go does not resume a game the pause screen holds.
    game->Pause("PurchasePropForm");
    game->EndPause("PurchasePropForm");
    game->EndPause(true);
    EXPECT_EQ(gameSpeed(), 0.0f);

    // Nothing moves while paused: the chain stands still.
    const float time = game->GameTime();
    app.step(60);
    EXPECT_EQ(game->GameTime(), time);

    app.step(20); // the pop-in plays on unscaled time
    ASSERT_TRUE(app.clickButton("PauseForm", "Content/ResumeButton"));
    app.step();
    EXPECT_FALSE(play.formOpen("PauseForm"));
    EXPECT_EQ(gameSpeed(), 1.0f);
    EXPECT_FALSE(PauseOwners::IsHeld());
    app.step(30);
    EXPECT_GT(game->GameTime(), time);

    // Won, and on to the next level through the victory screen.
    game->GameVictory();
    ASSERT_TRUE(app.stepUntil(
        [&] {
            auto* victory = app.formAs<GameVictoryForm>("GameVictoryForm");
            return victory != nullptr && victory->ButtonsShown();
        },
        1800, "the victory screen's buttons"));
    auto* events = GameEntry::Event();
    ASSERT_GT(events->Count(BeCollectedEventArgs::EventId), 0);
    ASSERT_TRUE(app.clickButton("GameVictoryForm", "Content/Buttons/NextButton"));
    ASSERT_TRUE(app.stepUntilProcedure("ProcedureMenu", 60));
    // The in-game screen closed with the level and let go of everything it heard.
    for (int id :
         {BeCollectedEventArgs::EventId, GeneralEnergyEventArgs::EventId, RefreshEnergyEventArgs::EventId,
          StartDoSkillEventArgs::EventId, BallCountRefreshEventArgs::EventId})
        EXPECT_EQ(events->Count(id), 0) << id;
    ASSERT_TRUE(app.startFromLevelStart()) << "the next level starts";
    EXPECT_EQ(GameEntry::Level()->CurLevelId, 2);
}

TEST(PauseScreen, TheOtherHolderKeepsTheGameStillAfterThePauseScreenCloses)
{
    AppHarness app(levelOptions(1));
    PlayHarness play(app);
    ASSERT_TRUE(play.stepToPlay());
    // Held by a guide, then paused and closed: the guide still holds.
    play.game()->Pause("FirstGuideForm");
    ASSERT_TRUE(app.clickButton("GameForm", "Bottom/PauseButton"));
    ASSERT_TRUE(play.pressWhenOpen("PauseForm", "Content/CloseButton", 30));
    app.step();
    EXPECT_EQ(gameSpeed(), 0.0f);
    play.game()->EndPause("FirstGuideForm");
    EXPECT_EQ(gameSpeed(), 1.0f);
}

TEST(PauseScreen, SwitchesMuteTheGroupsAreSavedAndOpenAsSetWithoutATween)
{
    AppHarness app(levelOptions(1));
    PlayHarness play(app);
    ASSERT_TRUE(play.stepToPlay());
    ASSERT_TRUE(app.clickButton("GameForm", "Bottom/PauseButton"));
    ASSERT_TRUE(app.stepUntil([&] { return play.formOpen("PauseForm"); }, 30, "the pause screen"));
    app.step(30);
    // The switch is a toggle: tapped where it is drawn.
    app.tapScreen(centre(app.screenRect("PauseForm", "Content/Music/Switch")));
    auto* sound = GameEntry::Sound();
    EXPECT_TRUE(SoundExtension::IsMuted(*sound, "Music"));
    EXPECT_FALSE(SoundExtension::IsMuted(*sound, "Sound"));
    EXPECT_TRUE(GameEntry::Setting()->GetBool("Setting.MusicMuted", false));
    // The knob slides on unscaled time although the game stands still.
    platform::GameObject* knob = app.uiObject("PauseForm", "Content/Music/Switch/Knob");
    ASSERT_NE(knob, nullptr);
    app.step(5);
    const float midway = knob->transform().localPosition().x;
    EXPECT_LT(midway, 65.0f);
    EXPECT_GT(midway, -65.0f);
    app.step(20);
    EXPECT_FLOAT_EQ(knob->transform().localPosition().x, -65.0f);

    ASSERT_TRUE(app.clickButton("PauseForm", "Content/ResumeButton"));
    app.step(2);
    // Opened again: the knob stands at once where the setting is.
    ASSERT_TRUE(app.clickButton("GameForm", "Bottom/PauseButton"));
    ASSERT_TRUE(app.stepUntil([&] { return play.formOpen("PauseForm"); }, 30, "the pause screen"));
    knob = app.uiObject("PauseForm", "Content/Music/Switch/Knob");
    EXPECT_FLOAT_EQ(knob->transform().localPosition().x, -65.0f);
    EXPECT_FALSE(app.formAs<PauseForm>("PauseForm")->MusicOn());
    EXPECT_TRUE(app.formAs<PauseForm>("PauseForm")->SoundOn());
}

TEST(PauseScreen, ThePauseButtonWaitsForTheRollInAndTheLoadingScreenSwallowsItsTap)
{
    AppHarness app(levelOptions(1));
    PlayHarness play(app);
    // While the chain rolls in the button does nothing.
    ASSERT_TRUE(play.stepUntilState(GameState::PreGame, 2400));
    app.formAs<GameForm>("GameForm")->OnPauseButtonClick();
    app.step(3);
    EXPECT_FALSE(play.formOpen("PauseForm")) << "paused during the roll-in";
    EXPECT_EQ(gameSpeed(), 1.0f);

    // The next level loads behind the loading screen, over the in-game screen with its bars out.
    ASSERT_TRUE(play.stepToPlay());
    const platform::Vec2 pause = centre(app.screenRect("GameForm", "Bottom/PauseButton"));
    ASSERT_GT(pause.y, 0.0f) << "the bottom bar is on the screen";
    play.game()->NextLevel();
    ASSERT_TRUE(app.stepUntil([&] { return play.formOpen("LoadingForm"); }, 30, "the loading screen"));
    app.step(2);
    app.tapScreen(pause);
    app.clickMouse(pause);
    app.step(3);
    EXPECT_FALSE(play.formOpen("PauseForm")) << "a tap through the loading screen";
    EXPECT_EQ(gameSpeed(), 1.0f);
}

} // namespace

namespace {

TEST(PauseScreen, TheDefeatHintWaitsWhileTheGameIsHeld)
{
    AppHarness app(levelOptions(1));
    PlayHarness play(app);
    ASSERT_TRUE(play.stepToPlay());
    play.game()->SetState(GameState::Defeat);
    app.step(30);
    // Held during the hint: its 2.1 s run on the game's clock, so the revive offer waits.
    play.game()->Pause("FirstGuideForm");
    app.step(static_cast<int>(GameForm::HintTime * 60) * 2);
    EXPECT_FALSE(play.formOpen("GameResurrectionForm"));
    play.game()->EndPause("FirstGuideForm");
    ASSERT_TRUE(
        app.stepUntil([&] { return play.formOpen("GameResurrectionForm"); }, 180, "the revive offer"));
}

} // namespace
