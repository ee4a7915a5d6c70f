// The menu's task page: a task done shows its claim button, a double tap claims once and the row
// goes last with the claimed look; the rows are rebuilt without leaving old ones or their
// subscriptions behind; a chest waits for its activity points, then opens once claimed.
#include "support/AppHarness.h"
#include "support/BotRun.h"
#include "support/PlayHarness.h"

#include "app/Autoplay.h"

#include "meta/TaskAchieveType.h"
#include "meta/TaskComponent.h"
#include "platform/engine/GameObject.h"
#include "platform/framework/EventComponent.h"
#include "screens/MenuTaskPage.h"
#include "screens/TaskDisplayItem.h"
#include "screens/TaskTopboxItem.h"
#include "shell/GameEntry.h"
#include "shell/GameEvents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

constexpr int kPassLevel = 1003;

MenuTaskPage* page(AppHarness& app)
{
    platform::GameObject* go = app.uiObject("MenuForm", "Content/Pages/TaskPage/Tasks");
    return go != nullptr ? go->getComponent<MenuTaskPage>() : nullptr;
}

} // namespace

TEST(MenuTaskPage, ADoneTaskClaimsOnceThroughADoubleTapAndGoesLast)
{
    AppHarness app;
    ASSERT_TRUE(app.bootToMenu());
    MenuTaskPage* tasks = page(app);
    ASSERT_NE(tasks, nullptr);
    ASSERT_EQ(tasks->Rows().size(), GameEntry::Task()->GetAllScrollTasks().size());
    ASSERT_NE(tasks->Row(kPassLevel), nullptr);
    EXPECT_EQ(tasks->Row(kPassLevel)->ShownButton(), 0); // go
    const int subs = GameEntry::Event()->Count(TaskLastTimeUpdateEventArgs::EventId);

    GameEntry::Task()->AchieveTarget(TaskAchieveType::PassLevel, 3);
    app.step(3);
    TaskDisplayItem* row = tasks->Row(kPassLevel);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->CurState(), ItemState::Complete);
    EXPECT_EQ(row->ShownButton(), 1); // claim
    const int before = GameEntry::Task()->CurActive();
    EXPECT_TRUE(row->GetAward());
    EXPECT_EQ(row->ShownButton(), -1) << "the claim button goes at once";
    EXPECT_FALSE(row->GetAward()); // the second tap
    ASSERT_TRUE(app.collectRewardScreen());
    app.step(3);
    EXPECT_EQ(std::count(app.formsOpened().begin(), app.formsOpened().end(), "GetAwardForm"), 1);
    row = tasks->Row(kPassLevel);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->CurState(), ItemState::Claimed);
    EXPECT_EQ(row->ShownButton(), 2);
    EXPECT_EQ(tasks->Rows().back(), row) << "claimed rows go last";
    EXPECT_GT(GameEntry::Task()->CurActive(), before);
    // Rebuilt rows left no subscriptions of the old ones behind.
    EXPECT_EQ(GameEntry::Event()->Count(TaskLastTimeUpdateEventArgs::EventId), subs);
    EXPECT_EQ(static_cast<std::size_t>(row->gameObject().parent()->childCount()), tasks->Rows().size());
}

TEST(MenuTaskPage, ThreeLevelsWonInPlayMakeThePassTaskClaimableOnce)
{
    AppHarnessOptions o;
    o.seed = 7;
    BotRun run(
        [&](AutoplayConfig& c) {
            c.QuitWhenDone = false;
            c.Levels = 3;
        },
        o);
    AppHarness& app = run.app();
    PlayHarness& play = run.play();
    Autoplay* bot = play.bot();
    ASSERT_NE(bot, nullptr);
    ASSERT_TRUE(app.stepUntil([&] { return bot->Done(); }, 60 * 60 * 6, "three levels played by the bot"));
    ASSERT_EQ(bot->Results().size(), 3u);
    for (const AutoplayResult& r : bot->Results())
        ASSERT_TRUE(r.Victory) << "level " << r.Level;
    // The bot stops on the last victory screen; the player goes home.
    ASSERT_TRUE(
        app.stepUntil([&] { return app.form("GameVictoryForm") != nullptr; }, 600, "the victory screen"));
    app.step(120);
    ASSERT_TRUE(app.clickButton("GameVictoryForm", "Content/Buttons/HomeButton"));
    ASSERT_TRUE(app.stepUntilProcedure("ProcedureMenu", 600));
    app.step(600);

    MenuTaskPage* tasks = page(app);
    ASSERT_NE(tasks, nullptr);
    TaskDisplayItem* row = tasks->Row(kPassLevel);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->CurState(), ItemState::Complete);
    EXPECT_EQ(row->ShownButton(), 1) << "claim";
    EXPECT_TRUE(row->GetAward());
    EXPECT_FALSE(row->GetAward()) << "a second tap claims nothing";
}

TEST(MenuTaskPage, AChestOpensAtItsActivityOnce)
{
    AppHarness app;
    ASSERT_TRUE(app.bootToMenu());
    MenuTaskPage* tasks = page(app);
    ASSERT_NE(tasks, nullptr);
    TaskTopboxItem* box = tasks->Box(0);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->CurState(), ItemState::NotComplete);
    box->ClickTopBox(); // a preview only
    app.step(3);
    EXPECT_NE(app.form("CommonAwardForm"), nullptr);
    EXPECT_EQ(box->CurState(), ItemState::NotComplete);

    // Every scroll task done and claimed: the activity reaches the first chest.
    for (int type = 0; type < 20; ++type)
        GameEntry::Task()->AchieveTarget(static_cast<TaskAchieveType>(type), 100000);
    app.step(3);
    int claims = 0;
    std::vector<int> ids;
    for (TaskDisplayItem* row : tasks->Rows())
        ids.push_back(row->TaskId());
    for (int id : ids)
        if (TaskDisplayItem* row = tasks->Row(id); row != nullptr && row->GetAward()) {
            ++claims;
            ASSERT_TRUE(app.collectRewardScreen());
            app.step(2);
        }
    app.step(3);
    box = tasks->Box(0);
    ASSERT_EQ(box->CurState(), ItemState::Complete) << GameEntry::Task()->CurActive();
    box->ClickTopBox();
    box->ClickTopBox(); // the second tap claims nothing more
    ASSERT_TRUE(app.collectRewardScreen());
    app.step(3);
    EXPECT_EQ(box->CurState(), ItemState::Claimed);
    EXPECT_EQ(std::count(app.formsOpened().begin(), app.formsOpened().end(), "GetAwardForm"),
              static_cast<long>(claims) + 1);
}
