// The menu's task page: a task done shows its claim button, a double tap claims once and the row
// shrinks away in place, then goes last with the claimed look; a menu closed during the shrink
// leaves no tween; the rows are rebuilt without leaving old ones or their subscriptions behind; a
// chest waits for its activity points, then opens once claimed.
#include "support/AppHarness.h"
#include "support/BotRun.h"
#include "support/PlayHarness.h"

#include "app/Autoplay.h"

#include "levels/UIExtension.h"
#include "meta/TaskAchieveType.h"
#include "meta/TaskComponent.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/UIComponent.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UIText.h"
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

// Two presses on a row's part, the second before the game has had a frame to answer the first.
void doubleTap(AppHarness& app, platform::GameObject& go)
{
    platform::UISystem::get().layout();
    const platform::Rect r = go.getComponent<platform::RectTransform>()->worldRect();
    app.doubleTapScreen({r.x + r.w * 0.5f, r.y + r.h * 0.5f});
}

// The pass task done and shown on the task page, its claim button up.
TaskDisplayItem* completedPassTask(AppHarness& app, MenuTaskPage& tasks)
{
    GameEntry::Task()->AchieveTarget(TaskAchieveType::PassLevel, 3);
    const platform::Rect tab = app.screenRect("MenuForm", "Content/Bottom/Task");
    app.tapScreen({tab.x + tab.w * 0.5f, tab.y + tab.h * 0.5f});
    app.step(30);
    return tasks.Row(kPassLevel);
}

} // namespace

TEST(MenuTaskPage, ADoneTaskClaimsOnceThroughADoubleTapShrinksAwayAndGoesLast)
{
    AppHarness app;
    ASSERT_TRUE(app.bootToMenu());
    MenuTaskPage* tasks = page(app);
    ASSERT_NE(tasks, nullptr);
    ASSERT_EQ(tasks->Rows().size(), GameEntry::Task()->GetAllScrollTasks().size());
    ASSERT_NE(tasks->Row(kPassLevel), nullptr);
    EXPECT_EQ(tasks->Row(kPassLevel)->ShownButton(), 0); // go
    const int subs = GameEntry::Event()->Count(TaskLastTimeUpdateEventArgs::EventId);

    TaskDisplayItem* row = completedPassTask(app, *tasks);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->CurState(), ItemState::Complete);
    EXPECT_EQ(row->ShownButton(), 1); // claim
    const int before = GameEntry::Task()->CurActive();
    const auto place = [&](TaskDisplayItem* r) {
        return std::find(tasks->Rows().begin(), tasks->Rows().end(), r) - tasks->Rows().begin();
    };
    const auto at = place(row);
    doubleTap(app, *row->gameObject().find("Buttons/Claim"));
    EXPECT_NE(row->ShownButton(), 1) << "the claim button goes at once";
    EXPECT_FALSE(row->GetAward()); // and a call past it claims nothing either
    // The reward screen is up; the activity points it brought leave the row where it was.
    app.step(5);
    EXPECT_EQ(tasks->Row(kPassLevel), row);
    EXPECT_EQ(place(row), at);
    ASSERT_TRUE(app.collectRewardScreen());
    app.step(6); // the claim is announced; the row shrinks in place
    ASSERT_TRUE(tasks->IsShrinking());
    EXPECT_EQ(tasks->Row(kPassLevel), row);
    EXPECT_EQ(place(row), at);
    const float sy = row->gameObject().transform().localScale().y;
    EXPECT_GT(sy, 0.0f);
    EXPECT_LT(sy, 1.0f);
    EXPECT_EQ(row->ShownButton(), 2) << "claimed while it shrinks";
    app.step(static_cast<int>(MenuTaskPage::ShrinkSeconds * 60) + 2);
    EXPECT_FALSE(tasks->IsShrinking());
    EXPECT_EQ(std::count(app.formsOpened().begin(), app.formsOpened().end(), "GetAwardForm"), 1);
    row = tasks->Row(kPassLevel);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->CurState(), ItemState::Claimed);
    EXPECT_EQ(row->ShownButton(), 2);
    EXPECT_EQ(tasks->Rows().back(), row) << "claimed rows go last";
    for (TaskDisplayItem* r : tasks->Rows())
        EXPECT_FLOAT_EQ(r->gameObject().transform().localScale().y, 1.0f);
    EXPECT_GT(GameEntry::Task()->CurActive(), before);
    // Rebuilt rows left no subscriptions of the old ones behind.
    EXPECT_EQ(GameEntry::Event()->Count(TaskLastTimeUpdateEventArgs::EventId), subs);
    EXPECT_EQ(static_cast<std::size_t>(row->gameObject().parent()->childCount()), tasks->Rows().size());
}

TEST(MenuTaskPage, AMenuClosedWhileARowShrinksLeavesNoTweenAndComesBackWhole)
{
    AppHarness app;
    ASSERT_TRUE(app.bootToMenu());
    MenuTaskPage* tasks = page(app);
    ASSERT_NE(tasks, nullptr);
    TaskDisplayItem* row = completedPassTask(app, *tasks);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->GetAward());
    ASSERT_TRUE(app.collectRewardScreen());
    app.step(4);
    ASSERT_TRUE(tasks->IsShrinking());
    const platform::ObjectId shrinking = row->gameObject().id();
    GameEntry::UI()->CloseUIForm(*app.form("MenuForm"));
    app.step();
    EXPECT_FALSE(tasks->IsShrinking());
    EXPECT_FALSE(platform::Engine::instance().tweens().isTweening(shrinking));

    UIExtension::OpenUIForm(*GameEntry::UI(), UIFormId::MenuForm);
    ASSERT_TRUE(app.stepUntil([&] { return app.form("MenuForm") != nullptr; }, 60, "the menu"));
    app.step(3);
    tasks = page(app);
    ASSERT_NE(tasks, nullptr);
    row = tasks->Row(kPassLevel);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(tasks->Rows().back(), row);
    EXPECT_EQ(row->CurState(), ItemState::Claimed);
    for (TaskDisplayItem* r : tasks->Rows())
        EXPECT_FLOAT_EQ(r->gameObject().transform().localScale().y, 1.0f);
    EXPECT_EQ(std::count(app.formsOpened().begin(), app.formsOpened().end(), "GetAwardForm"), 1);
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

// The purchase task counts cents spent and shows them as the shop shows its prices; other tasks
// show plain counts. A purchase past the target shows the target.
TEST(MenuTaskPage, ThePurchaseTaskShowsMoneySpentAsMoney)
{
    AppHarness app;
    ASSERT_TRUE(app.bootToMenu());
    MenuTaskPage* tasks = page(app);
    ASSERT_NE(tasks, nullptr);
    auto progress = [&](int taskId) {
        TaskDisplayItem* row = tasks->Row(taskId);
        platform::GameObject* go = row != nullptr ? row->gameObject().find("ProgressText") : nullptr;
        auto* text = go != nullptr ? go->getComponent<platform::UIText>() : nullptr;
        return text != nullptr ? text->text() : std::string("(no row)");
    };
    constexpr int kPurchase = 1008; // target 99 cents
    EXPECT_EQ(progress(kPurchase), "$0.00/$0.99");
    EXPECT_EQ(progress(kPassLevel), "0/3");
    GameEntry::Task()->AchieveTarget(TaskAchieveType::ChargeDollar, 499);
    GameEntry::Task()->AchieveTarget(TaskAchieveType::PassLevel, 1);
    app.step(3);
    EXPECT_EQ(progress(kPurchase), "$0.99/$0.99");
    EXPECT_EQ(tasks->Row(kPurchase)->ShownButton(), 1); // claim
    EXPECT_EQ(progress(kPassLevel), "1/3");
}
