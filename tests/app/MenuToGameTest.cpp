// From the menu into a level and back, the way a player goes: the play button, the loading screen,
// the main procedure, and the result handed back to the menu.
#include "app/ProcedureMain.h"
#include "app/ProcedureMenu.h"
#include "levels/LevelComponent.h"
#include "levels/UIExtension.h"
#include "platform/framework/BaseComponent.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/ProcedureComponent.h"
#include "platform/framework/UIComponent.h"
#include "platform/framework/Variable.h"
#include "play/SurvivalGame.h"
#include "screens/LoadingForm.h"
#include "screens/MenuForm.h"
#include "screens/MenuHomePage.h"
#include "shell/AssetUtility.h"
#include "shell/GameEntry.h"
#include "shell/GameEvents.h"
#include "shell/UserDataComponent.h"
#include "support/AppHarness.h"

#include <gtest/gtest.h>


namespace {

// The three values the procedures pass on to the menu, held together so that a test can compare
// them in one expectation.
struct HandOver
{
    bool unlockNewLevel;
    int stars;
    bool showInterstitialAd;
    bool operator==(const HandOver&) const = default;
};

// Lets googletest print both sides of a failed comparison as readable values and not as raw bytes.
std::ostream& operator<<(std::ostream& out, const HandOver& v)
{
    return out << "{" << v.unlockNewLevel << ", " << v.stars << ", " << v.showInterstitialAd << "}";
}

// Reads the values from the data of the procedures' state machine, where they are stored under the
// AssetUtility names. The machine has to exist already, so this may be called only after the boot.
HandOver handOver()
{
    platform::ProcedureOwner& fsm = *GameEntry::Procedure()->ProcedureFsm();
    return {fsm.GetData<platform::VarBoolean>(AssetUtility::IsUnlockNewLevel),
            fsm.GetData<platform::VarInt32>(AssetUtility::GetLevelStars),
            fsm.GetData<platform::VarBoolean>(AssetUtility::ShowInterstitialAd)};
}

// Booted to the menu, then through its play button into a level.
class MenuToGameTest : public testing::Test
{
protected:
    // A fatal failure in SetUp keeps the test body from running, so each test may count on
    // standing in the menu.
    void SetUp() override { ASSERT_TRUE(h.bootToMenu()); }

    void playFromTheMenu()
    {
        ASSERT_TRUE(h.clickButton("MenuForm", "Content/Pages/HomePage/Play"));
        ASSERT_TRUE(h.startFromLevelStart());
    }
    // Null as long as the main procedure has no game, or when its game is of another kind. It asks
    // anew on every call, so it can be used in a wait.
    SurvivalGame* game() const
    {
        auto* main = GameEntry::Procedure()->GetProcedure<ProcedureMain>();
        return main != nullptr ? dynamic_cast<SurvivalGame*>(main->CurrentGame()) : nullptr;
    }

    // googletest builds a new fixture for each test, so every test boots its own app and none sees
    // the state another left behind.
    AppHarness h;
};

TEST_F(MenuToGameTest, TheFirstMenuAfterLaunchGetsNoResult)
{
    EXPECT_EQ(handOver(), (HandOver{false, 0, false}));
    EXPECT_FALSE(GameEntry::Procedure()->GetProcedure<ProcedureMenu>()->NeedShowAds());
    ASSERT_NE(h.formAs<MenuForm>("MenuForm"), nullptr);
    EXPECT_FALSE(h.formAs<MenuForm>("MenuForm")->HomePage()->InUnlockSequence());
}

TEST_F(MenuToGameTest, ThePlayButtonLeadsBehindTheLoadingScreenIntoTheLevel)
{
    // Read before the start, so the attempt counted below is checked for the level the menu
    // offered.
    const int level = GameEntry::Level()->CurLevelId;
    // Watched from before the click, so that a report made early in the loading is counted too.
    h.watchEvent(LoadGameDataCompleteEventArgs::EventId);
    playFromTheMenu();
    // The main procedure begins on the frame the loading screen opens, with the menu gone.
    EXPECT_EQ(h.procedureEnteredAt("ProcedureMain"), h.formOpenedAt("LoadingForm"));
    EXPECT_NE(h.form("LoadingForm"), nullptr);
    EXPECT_EQ(h.form("MenuForm"), nullptr);
    EXPECT_EQ(GameEntry::UserData()->GetLevelAttemptNum(level), 1);
    EXPECT_EQ(h.procedureHistory().back(), "ProcedureMain");

    // The bar fills and the loading screen goes; the level goes on.
    ASSERT_TRUE(
        h.stepUntil([&] { return h.form("LoadingForm") == nullptr; }, 300, "the loading screen to close"));
    // With a report behind it the bar may reach its end; the tests of the bar below show that it
    // stops at 0.96 without one.
    EXPECT_GE(h.eventCount(LoadGameDataCompleteEventArgs::EventId), 1)
        << "the bar fills only after the report";
    ASSERT_NE(game(), nullptr);
    EXPECT_FALSE(game()->GameOver);
    EXPECT_EQ(h.currentProcedureName(), "ProcedureMain");
}

TEST_F(MenuToGameTest, LeavingThroughThePauseScreenAsksFirstAndKeepsTheGameHeld)
{
    playFromTheMenu();
    // The pause button is pressed only once the level is in play; 2400 frames are 40 seconds at 60
    // a second.
    ASSERT_TRUE(h.stepUntil([&] { return game() != nullptr && game()->CurGameState() == GameState::Play; },
                            2400, "play"));
    SurvivalGame* g = game();
    ASSERT_TRUE(h.clickButton("GameForm", "Bottom/PauseButton"));
    ASSERT_TRUE(h.stepUntil([&] { return h.form("PauseForm") != nullptr; }, 30, "the pause screen"));
    h.step(30);
    ASSERT_TRUE(h.clickButton("PauseForm", "Content/ExitButton"));
    h.step(5);
    // Nothing is left before the confirmation answers; the pause screen stays beneath it.
    EXPECT_FALSE(g->GameOver);
    EXPECT_NE(h.form("PauseForm"), nullptr);
    // The game stays at speed 0 while the question is open, so the player loses nothing by
    // thinking it over.
    EXPECT_EQ(GameEntry::Base()->GameSpeed(), 0.0f);
    EXPECT_NE(h.form("ConfirmExitForm"), nullptr);
}

TEST_F(MenuToGameTest, TheResultIsHandedOverOnTheFrameTheGameEnds)
{
    playFromTheMenu();
    ASSERT_TRUE(
        h.stepUntil([&] { return h.form("LoadingForm") == nullptr; }, 300, "the loading screen to close"));
    SurvivalGame* g = game();
    ASSERT_NE(g, nullptr);
    // Ends the game directly, with no need to play it out. GameOver is set within the call, but
    // the procedure changes only in the next step.
    g->RetrunToMenu(true, true, 2);
    ASSERT_TRUE(g->GameOver);
    // The number of the frame the next step will run. The change to the menu must fall on that
    // very frame, with no idle one in between.
    std::uint64_t over = h.frameCount() + 1;
    h.step();
    EXPECT_EQ(h.currentProcedureName(), "ProcedureMenu");
    EXPECT_EQ(h.procedureEnteredAt("ProcedureMenu"), over);
    // The same three values that were false, 0 and false at the first menu now carry the result.
    EXPECT_EQ(handOver(), (HandOver{true, 2, true}));
    EXPECT_TRUE(GameEntry::Procedure()->GetProcedure<ProcedureMenu>()->NeedShowAds());
    // The menu plays the stars of the level just won.
    ASSERT_TRUE(h.stepUntil([&] { return h.form("MenuForm") != nullptr; }, 60, "the menu form"));
    EXPECT_TRUE(h.formAs<MenuForm>("MenuForm")->HomePage()->InUnlockSequence());
}

// The bar on its own: opened from the menu with no game behind it, so the test makes the reports.
TEST_F(MenuToGameTest, TheLoadingBarRisesCreepsAndFillsOnUnscaledTime)
{
    // Game speed 0 must not stop it: the loading screen runs on real time.
    GameEntry::Base()->SetGameSpeed(0);
    ASSERT_TRUE(UIExtension::OpenUIForm(*GameEntry::UI(), UIFormId::LoadingForm));
    ASSERT_TRUE(h.stepUntil([&] { return h.form("LoadingForm") != nullptr; }, 30, "the loading screen"));
    auto* bar = h.formAs<LoadingForm>("LoadingForm");
    ASSERT_NE(bar, nullptr);
    // Before any report the bar already has 0.9 to aim for, which is why it moves at all while
    // nothing is known.
    EXPECT_FLOAT_EQ(bar->ProgressValue(), 0.9f);
    auto value = [&] { return bar->SliderProgressValue(); };

    float v0 = value();
    EXPECT_LT(v0, 0.05f);
    h.step(30);
    // Thirty frames are half a second, so the bar gains 0.6 * 0.5 = 0.3.
    EXPECT_NEAR(value() - v0, 0.6f * 0.5f, 1e-3f) << "0.6 per second below the reported progress";

    // From near 0 to 0.9 at 0.6 per second takes about 1.5 seconds, or 90 frames, which fits into
    // the 120.
    ASSERT_TRUE(h.stepUntil([&] { return value() >= 0.9f; }, 120, "the bar at 0.9"));
    // The frame that crosses 0.9 may still move at the faster rate, so the measurement starts one
    // frame later.
    h.step();
    float v1 = value();
    h.step(30);
    EXPECT_NEAR(value() - v1, 0.04f * 0.5f, 1e-4f) << "a creep of 0.04 per second above it";
    // Ten seconds at 0.04 would add 0.4 and carry the bar past 1, so only a limit can hold it at
    // 0.96.
    h.step(600);
    EXPECT_FLOAT_EQ(value(), 0.96f) << "never beyond 0.96 without the report";

    GameEntry::Event()->Fire(nullptr, LoadGameDataCompleteEventArgs::Create(nullptr, 1.0f));
    h.step(); // delivered
    EXPECT_FLOAT_EQ(bar->ProgressValue(), 1.0f);
    // Taken after the delivery, so that only frames at the new rate are measured. The remaining
    // 0.04 is worth about three frames at 0.8 per second (0.0133 each), which leaves room to
    // measure two.
    float v2 = value();
    h.step(2);
    EXPECT_NEAR(value() - v2, 0.8f * 2 / 60, 1e-4f) << "0.8 per second once the level is loaded";
    EXPECT_NE(h.form("LoadingForm"), nullptr) << "open until the bar is full";
    ASSERT_TRUE(
        h.stepUntil([&] { return h.form("LoadingForm") == nullptr; }, 5, "the loading screen to close"));
    EXPECT_GE(value(), 1.0f);
}

TEST_F(MenuToGameTest, APartialReportIsApproachedAndThenCreptPast)
{
    ASSERT_TRUE(UIExtension::OpenUIForm(*GameEntry::UI(), UIFormId::LoadingForm));
    ASSERT_TRUE(h.stepUntil([&] { return h.form("LoadingForm") != nullptr; }, 30, "the loading screen"));
    auto* bar = h.formAs<LoadingForm>("LoadingForm");
    ASSERT_NE(bar, nullptr);
    // A report can also lower the target: 0.3 replaces the 0.9 the bar set out with, and the slow
    // creep begins there.
    GameEntry::Event()->Fire(nullptr, LoadGameDataCompleteEventArgs::Create(nullptr, 0.3f));
    ASSERT_TRUE(h.stepUntil([&] { return bar->SliderProgressValue() >= 0.3f; }, 60, "the bar at 0.3"));
    // One frame at 0.6 per second is 0.01, so the bar can be only slightly past 0.3 when the wait
    // ends. Had it kept aiming for 0.9, the next check would see far more than a creep.
    EXPECT_LT(bar->SliderProgressValue(), 0.32f);
    h.step();
    float v = bar->SliderProgressValue();
    h.step(60);
    // Sixty frames are one second, so the creep adds 0.04.
    EXPECT_NEAR(bar->SliderProgressValue() - v, 0.04f, 1e-4f);
    // Only a full bar closes the screen, and a partial report does not fill it.
    EXPECT_NE(h.form("LoadingForm"), nullptr);
}

} // namespace
