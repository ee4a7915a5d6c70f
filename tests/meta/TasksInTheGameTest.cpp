// The game reports its achievements to the daily tasks: a won level, its stars and its blue balls.
#include "support/AppHarness.h"
#include "support/PlayHarness.h"

#include "meta/TaskComponent.h"
#include "play/BallController.h"
#include "play/ScoreComponent.h"
#include "play/SurvivalGame.h"
#include "shell/GameEntry.h"
#include "shell/GameEvents.h"

#include <gtest/gtest.h>

// The level is won by calling GameVictory directly, not by playing it out. Stars and blue balls
// are therefore compared with the game's own figures instead of fixed numbers.
TEST(TasksInTheGame, AWonLevelCountsItsPassStarsAndBlueBalls)
{
    AppHarnessOptions o;
    o.startLevel = 1;
    AppHarness app(o);
    PlayHarness play(app);
    ASSERT_TRUE(play.stepToPlay());
    auto* tasks = GameEntry::Task();
    EXPECT_EQ(tasks->GetTaskAchieveCount(1005), 1); // the login of this start
    play.game()->GameVictory();
    // The counts are read only once the victory screen is open, when the reports of the win are
    // expected to be in.
    ASSERT_TRUE(app.stepUntil([&] { return play.formOpen("GameVictoryForm"); }, 1200, "the victory screen"));
    EXPECT_EQ(tasks->GetTaskAchieveCount(1003), 1);
    EXPECT_EQ(tasks->GetTaskAchieveCount(1004), GameEntry::Score()->GetStar());
    EXPECT_EQ(tasks->GetTaskAchieveCount(1002), play.controller()->GetBlueBallClearCount());
    EXPECT_EQ(tasks->GetTaskAchieveCount(1009), 0); // level 1 is not a difficult one
}

TEST(TasksInTheGame, AClaimAnnouncesItselfWhenTheRewardScreenCloses)
{
    AppHarness app;
    ASSERT_TRUE(app.bootToMenu());
    app.watchEvent(TaskItemsUpdateEventArgs::EventId);
    auto* tasks = GameEntry::Task();
    tasks->AchieveTarget(TaskAchieveType::PassLevel, 3);
    ASSERT_TRUE(tasks->TaskItemGetAward(1003));
    ASSERT_TRUE(app.stepUntil([&] { return app.form("GetAwardForm") != nullptr; }, 60, "the reward screen"));
    // Taken with the reward screen already open, so the announcements made by the progress report
    // or the claim itself cannot satisfy the check below. Only one sent after the screen is
    // collected raises the count.
    const int before = app.eventCount(TaskItemsUpdateEventArgs::EventId);
    ASSERT_TRUE(app.collectRewardScreen());
    ASSERT_TRUE(app.stepUntil([&] { return app.eventCount(TaskItemsUpdateEventArgs::EventId) > before; }, 30,
                              "the claim's announcement"));
}
