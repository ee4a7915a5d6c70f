// After the bot has played a few levels like a player, the economy in the saved record still adds
// up: lives, their recovery clock, counts and the tasks credited for what was played.
#include "support/BotRun.h"
#include "support/PlayHarness.h"
#include "support/TempFolder.h"

#include "app/Autoplay.h"
#include "meta/LifeComponent.h"
#include "meta/TaskComponent.h"
#include "shell/GameEntry.h"
#include "shell/LocalDataComponent.h"
#include "shell/LocalDataExtension.h"
#include "shell/UserDataComponent.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(EconomyRecord, AddsUpAfterTheBotHasPlayed)
{
    TempFolder save;
    std::vector<AutoplayResult> results;
    {
        AppHarnessOptions o;
        o.seed = 7;
        o.saveDir = save.str();
        BotRun run(
            [&](AutoplayConfig& c) {
                c.Levels = 3;
                c.QuitWhenDone = false;
            },
            o);
        AppHarness& app = run.app();
        PlayHarness& play = run.play();
        ASSERT_NE(play.bot(), nullptr);
        ASSERT_TRUE(app.stepUntil([&] { return play.bot()->Done(); }, 60000, "the bot's three levels"));
        results = play.bot()->Results();
    }
    ASSERT_EQ(results.size(), 3u);

    // A fresh boot reads what the run left behind.
    AppHarnessOptions o;
    o.saveDir = save.str();
    AppHarness app(o);
    ASSERT_TRUE(app.bootToMenu());
    const UserData& d = GameEntry::UserData()->Data();
    int wins = 0, stars = 0, losses = 0;
    for (const AutoplayResult& r : results) {
        wins += r.Victory ? 1 : 0;
        losses += r.Victory ? 0 : 1;
        stars += r.Victory ? r.Stars : 0;
    }
    auto* life = GameEntry::Life();
    EXPECT_EQ(life->CurLife(), 5 - losses);
    EXPECT_EQ(d.LifeUsedTime == 0, life->CurLife() == 5);
    for (const ItemData& item : d.SkillDatas) {
        EXPECT_TRUE(std::isfinite(item.Data)) << item.Id;
        EXPECT_GE(item.Data, 0) << item.Id;
    }
    auto* tasks = GameEntry::Task();
    EXPECT_EQ(tasks->GetTaskAchieveCount(1003), wins);
    EXPECT_EQ(tasks->GetTaskAchieveCount(1004), stars);
    EXPECT_EQ(tasks->GetTaskAchieveCount(1005), 2); // two starts today
    for (const TaskSaveData& t : d.TaskDatas) {
        EXPECT_GE(t.Count, 0) << t.TaskId;
        EXPECT_FALSE(t.HasGetAward) << t.TaskId; // nobody claimed
    }
}
