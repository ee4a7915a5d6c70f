// The menu's daily-reward entry: today's rewards while they wait, tomorrow's with the countdown
// once taken, the big gift on the seventh day and nothing after it; a double tap opens the
// calendar once, a clock set back shows no claimed day as claimable again, and reopening the
// menu leaves one subscription.
#include "support/AppHarness.h"
#include "support/ManualClock.h"
#include "support/TempFolder.h"

#include "levels/UIExtension.h"
#include "meta/DailyRewardsComponent.h"
#include "meta/ItemsComponent.h"
#include "meta/TaskComponent.h"
#include "platform/engine/GameObject.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/UIComponent.h"
#include "screens/ActivityDailyRewardEnter.h"
#include "screens/MenuForm.h"
#include "shell/GameEntry.h"
#include "shell/GameEvents.h"
#include "shell/TimeUtility.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

constexpr const char* kEntry = "Content/Pages/HomePage/DailyEntry";

DateTime dayAt(int day, int hour)
{
    return TimeUtility::MakeLocal(2024, 3, 5 + day, hour, 0, 0);
}

// One start of the game on the shared record, at the menu with the calendar closed.
struct MenuRun
{
    explicit MenuRun(const TempFolder& save)
    {
        AppHarnessOptions o;
        o.saveDir = save.str();
        app = std::make_unique<AppHarness>(o);
        ok = app->bootToMenu();
        app->step(3);
    }
    ActivityDailyRewardEnter* entry() const
    {
        auto* menu = app->formAs<MenuForm>("MenuForm");
        return menu != nullptr ? menu->DailyEntry() : nullptr;
    }
    bool shown(const std::string& part) const
    {
        platform::GameObject* go = app->uiObject("MenuForm", part.empty() ? kEntry : kEntry + ("/" + part));
        return go != nullptr && go->activeInHierarchy();
    }
    std::string firstReward() const
    {
        return app->label("MenuForm", std::string(kEntry) + "/Awards/AwardItem0/Num");
    }
    // Today's claim through the calendar's own button.
    void claim() const
    {
        UIExtension::OpenUIForm(*GameEntry::UI(), UIFormId::DailyRewardsForm);
        app->stepUntil([&] { return app->form("DailyRewardsForm") != nullptr; }, 60, "the calendar");
        app->step(20);
        // Nothing to press (and no reward screen) when today is taken already.
        if (app->uiObject("DailyRewardsForm", "Content/ClaimButtons")->activeInHierarchy()) {
            app->clickButton("DailyRewardsForm", "Content/ClaimButtons/ClaimButton");
            app->collectRewardScreen();
        }
        app->step(3);
        if (auto* form = app->form("DailyRewardsForm"))
            GameEntry::UI()->CloseUIForm(*form);
        app->step(3);
    }
    std::unique_ptr<AppHarness> app;
    bool ok = false;
};

} // namespace

TEST(DailyEntry, ShowsTheDaysRewardsAndGoesAfterTheSeventhWhateverTheClock)
{
    ManualClock clock(dayAt(0, 10));
    TempFolder save;
    {
        MenuRun run(save);
        ASSERT_TRUE(run.ok);
        ASSERT_NE(run.entry(), nullptr);
        EXPECT_TRUE(run.shown(""));
        EXPECT_TRUE(run.shown("CanClaim"));
        EXPECT_FALSE(run.shown("Claimed"));
        EXPECT_EQ(run.firstReward(), "x1000");
        run.claim();
        // Taken: tomorrow's rewards, and the time until then.
        EXPECT_TRUE(run.entry()->HasClaimed());
        EXPECT_EQ(run.entry()->ShownDay(), 1);
        EXPECT_FALSE(run.shown("CanClaim"));
        EXPECT_TRUE(run.shown("Claimed"));
        EXPECT_EQ(run.firstReward(), "30m");
        run.app->step(65);
        EXPECT_EQ(run.app->label("MenuForm", std::string(kEntry) + "/Claimed/Time"),
                  GameEntry::Task()->LastTime());
        EXPECT_FALSE(GameEntry::Task()->LastTime().empty());
    }
    {
        clock.now = dayAt(1, 9);
        MenuRun run(save);
        EXPECT_TRUE(run.shown("CanClaim"));
        EXPECT_EQ(run.firstReward(), "30m");
        run.claim();
    }
    {
        // The clock set back to a claimed day: it stays claimed, and the calendar pays nothing.
        clock.now = dayAt(0, 20);
        MenuRun run(save);
        const int coins = GameEntry::Items()->GetCoins();
        EXPECT_TRUE(run.shown(""));
        EXPECT_FALSE(run.shown("CanClaim"));
        EXPECT_TRUE(run.shown("Claimed"));
        run.claim();
        EXPECT_EQ(GameEntry::Items()->GetCoins(), coins);
        EXPECT_EQ(GameEntry::DailyRewards()->ClaimedRewardDays(), (std::vector<int>{0, 1}));
        EXPECT_FALSE(run.shown("CanClaim"));
    }
    {
        // Set back before the calendar's first day: nothing claimable shows.
        clock.now = dayAt(-3, 12);
        MenuRun run(save);
        EXPECT_FALSE(run.shown("CanClaim"));
    }
    {
        clock.now = dayAt(5, 12); // day 5 taken: the seventh day's gift comes next
        MenuRun run(save);
        EXPECT_TRUE(run.shown("Awards"));
        EXPECT_FALSE(run.shown("FinalAwards"));
        run.claim();
        EXPECT_FALSE(run.shown("Awards"));
        EXPECT_TRUE(run.shown("FinalAwards"));
        EXPECT_TRUE(run.shown("Claimed"));
    }
    {
        clock.now = dayAt(6, 12);
        MenuRun run(save);
        EXPECT_TRUE(run.shown("FinalAwards"));
        EXPECT_TRUE(run.shown("CanClaim"));
        run.claim();
        EXPECT_FALSE(run.shown("")) << "the calendar is over once the seventh day is taken";
    }
    for (int day : {7, 30}) {
        clock.now = dayAt(day, 12);
        MenuRun run(save);
        EXPECT_FALSE(run.shown("")) << day;
        EXPECT_EQ(run.app->form("DailyRewardsForm"), nullptr) << day;
    }
}

TEST(DailyEntry, ADoubleTapOpensTheCalendarOnceAndReopeningTheMenuLeavesOneSubscription)
{
    ManualClock clock(dayAt(0, 10));
    TempFolder save;
    MenuRun run(save);
    ASSERT_TRUE(run.ok);
    AppHarness& app = *run.app;
    const auto opened = [&] {
        return std::count(app.formsOpened().begin(), app.formsOpened().end(), "DailyRewardsForm");
    };
    const long before = opened();
    app.doubleTapObject("MenuForm", kEntry);
    app.step(19);
    EXPECT_EQ(opened(), before + 1);
    ASSERT_NE(app.form("DailyRewardsForm"), nullptr);
    GameEntry::UI()->CloseUIForm(*app.form("DailyRewardsForm"));
    app.step(3);

    auto* ev = GameEntry::Event();
    const int ticks = ev->Count(TaskLastTimeUpdateEventArgs::EventId);
    const int refreshes = ev->Count(ActivityDailyRewardRefreshEventArgs::EventId);
    for (int i = 0; i < 10; ++i) {
        GameEntry::UI()->CloseUIForm(*app.form("MenuForm"));
        app.step(2);
        EXPECT_LT(ev->Count(ActivityDailyRewardRefreshEventArgs::EventId), refreshes);
        UIExtension::OpenUIForm(*GameEntry::UI(), UIFormId::MenuForm);
        ASSERT_TRUE(app.stepUntil([&] { return app.form("MenuForm") != nullptr; }, 60, "the menu"));
        app.step(2);
    }
    EXPECT_EQ(ev->Count(TaskLastTimeUpdateEventArgs::EventId), ticks);
    EXPECT_EQ(ev->Count(ActivityDailyRewardRefreshEventArgs::EventId), refreshes);
    EXPECT_TRUE(run.shown("CanClaim"));
}
