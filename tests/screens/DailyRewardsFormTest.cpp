// The login calendar screen: today's claim and its doubled claim pay once whatever the taps,
// adverts, restarts or clock changes, the days show their states, and the screen lets go of its
// events when it closes.
#include "support/AppHarness.h"
#include "support/ManualClock.h"
#include "support/TempFolder.h"

#include "levels/UIExtension.h"
#include "meta/AdsComponent.h"
#include "meta/DailyRewardsComponent.h"
#include "meta/ItemsComponent.h"
#include "platform/engine/GameObject.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/UIComponent.h"
#include "screens/AwardItem.h"
#include "screens/DailyRewardItem.h"
#include "screens/DailyRewardsForm.h"
#include "shell/GameEntry.h"
#include "shell/GameEvents.h"
#include "shell/TimeUtility.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Plays the calendar screen through several starts of the game on one save folder and one hand-set
// clock, to show that a day pays once. Each harness is one run: leaving its block ends the game,
// and the next run moves the clock, boots on the same record and checks day states, coins and the
// claimed list. The second test counts event listeners around repeated opening and closing, then
// claims the seventh day. The clock has to move before the harness is built, because the boot
// decides whether the calendar comes up.
const DateTime kFirstDay = TimeUtility::MakeLocal(2024, 3, 5, 10, 0, 0);

// Days count from zero at the first day, so dayAt(1, 9) is 6 March at 09:00 and dayAt(6, 12) is 11
// March at noon, the seventh day.
DateTime dayAt(int day, int hour)
{
    return TimeUtility::MakeLocal(2024, 3, 5 + day, hour, 0, 0);
}

AppHarnessOptions calendarOptions(const TempFolder& save)
{
    AppHarnessOptions o;
    o.saveDir = save.str();
    // Keeps the calendar that comes up by itself after the boot, so a test can wait for it without
    // opening it.
    o.keepDailyCalendar = true;
    return o;
}

int coins()
{
    return GameEntry::Items()->GetCoins();
}

// Waits for a calendar that is already on its way and lets it settle; it opens nothing itself. The
// result of the wait is not checked here, so callers assert the returned pointer.
DailyRewardsForm* calendar(AppHarness& app)
{
    app.stepUntil([&] { return app.form("DailyRewardsForm") != nullptr; }, 60, "the calendar");
    app.step(20);
    return app.formAs<DailyRewardsForm>("DailyRewardsForm");
}

// Two presses on the button before the game gets a frame in between.
void doubleTap(AppHarness& app, const char* path)
{
    app.doubleTapObject("DailyRewardsForm", path);
    app.step(2);
}

// False for a missing object as well as a hidden one, so a false result alone does not prove that
// the path exists.
bool shown(AppHarness& app, const char* path)
{
    platform::GameObject* go = app.uiObject("DailyRewardsForm", path);
    return go != nullptr && go->activeInHierarchy();
}

} // namespace

TEST(DailyRewardsForm, AClaimPaysOnceThroughDoubleTapsAdvertsRestartsAndAClockSetBack)
{
    ManualClock clock(kFirstDay);
    TempFolder save;
    {
        AppHarness app(calendarOptions(save));
        ASSERT_TRUE(app.bootToMenu());
        DailyRewardsForm* form = calendar(app);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->Day(0)->State(), DailyRewardState::Current);
        // The days still ahead of the clock carry OutTime; only today can be Current.
        for (int d = 1; d < 7; ++d)
            EXPECT_EQ(form->Day(d)->State(), DailyRewardState::OutTime) << d;
        EXPECT_TRUE(shown(app, "Content/ClaimButtons"));
        EXPECT_EQ(app.label("DailyRewardsForm", "Content/Days/Day0/Awards/AwardItem0/Num"), "x1000");
        EXPECT_FALSE(shown(app, "Content/Days/Day0/Awards/AwardItem1"));
        EXPECT_EQ(app.label("DailyRewardsForm", "Content/Days/Day1/Awards/AwardItem0/Num"), "30m");
        EXPECT_TRUE(shown(app, "Content/Days/Day6/Awards/AwardItem1")); // two rewards on the last day

        doubleTap(app, "Content/ClaimButtons/ClaimButton");
        GameEntry::Ads()->FinishWatchRewardAds(RewardAdsType::DoubleDaily); // an advert finishing late
        app.step(3);
        // Day 0 is worth 1000: a second tap that paid, or the advert completion counted as a
        // doubled claim, would leave more. The coins are there while the reward screen is still
        // up, so payment does not wait for it to be collected.
        EXPECT_EQ(coins(), 1000);
        EXPECT_TRUE(form->HasClaimed());
        EXPECT_EQ(form->Day(0)->State(), DailyRewardState::Current_Claimed);
        EXPECT_FALSE(shown(app, "Content/ClaimButtons"));
        EXPECT_TRUE(shown(app, "Content/ClaimedPanel"));
        EXPECT_NE(app.form("GetAwardForm"), nullptr);
        // The game ends here, the reward screen still up.
    }
    {
        AppHarness app(calendarOptions(save)); // a restart the same day: not shown again
        ASSERT_TRUE(app.bootToMenu());
        // Thirty steps give a calendar that wanted to open the time to do so; checking straight
        // after the boot would prove little.
        app.step(30);
        EXPECT_EQ(app.form("DailyRewardsForm"), nullptr);
        EXPECT_EQ(coins(), 1000);
    }
    {
        clock.now = dayAt(1, 9); // the next day: the doubled claim, tapped twice
        AppHarness app(calendarOptions(save));
        ASSERT_TRUE(app.bootToMenu());
        DailyRewardsForm* form = calendar(app);
        ASSERT_NE(form, nullptr);
        // Yesterday's Current_Claimed has become plain Claimed now that the clock has moved on to
        // day 1.
        EXPECT_EQ(form->Day(0)->State(), DailyRewardState::Claimed);
        EXPECT_EQ(form->Day(1)->State(), DailyRewardState::Current);
        app.step(10); // the advert loads
        doubleTap(app, "Content/ClaimButtons/DoubleButton");
        app.step(10);
        // The tapped advert has had ten steps to complete, so this reports a completion once more
        // for a day already claimed.
        GameEntry::Ads()->FinishWatchRewardAds(RewardAdsType::DoubleDaily);
        app.step(3);
        EXPECT_TRUE(form->HasClaimed());
        EXPECT_EQ(GameEntry::DailyRewards()->ClaimedRewardDays(), (std::vector<int>{0, 1}));
        // One reward screen: the taps and the two completions claimed once.
        EXPECT_EQ(std::count(app.formsOpened().begin(), app.formsOpened().end(), "GetAwardForm"), 1);
    }
    {
        clock.now = dayAt(0, 20); // the clock set back to the first day
        AppHarness app(calendarOptions(save));
        ASSERT_TRUE(app.bootToMenu());
        app.step(30);
        EXPECT_EQ(app.form("DailyRewardsForm"), nullptr);
        UIExtension::OpenUIForm(*GameEntry::UI(), UIFormId::DailyRewardsForm);
        DailyRewardsForm* form = calendar(app);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->Day(0)->State(), DailyRewardState::Current_Claimed);
        // Called directly, past the buttons that hide once a day is claimed, so the form's own
        // check has to refuse it.
        form->Claim();
        GameEntry::Ads()->FinishWatchRewardAds(RewardAdsType::DoubleDaily);
        app.step(3);
        EXPECT_EQ(coins(), 1000);
        // Day 1 stays in the list although the clock now stands before it; setting the clock back
        // removes no claim.
        EXPECT_EQ(GameEntry::DailyRewards()->ClaimedRewardDays(), (std::vector<int>{0, 1}));
    }
}

TEST(DailyRewardsForm, ClaimingTheLastDayClosesItAndReopeningLeavesOneSubscription)
{
    ManualClock clock(kFirstDay);
    TempFolder save;
    {
        // This run only starts the calendar on the first day and saves that. Without it the boot
        // on 11 March would begin a new calendar, with that date as day 0 instead of day 6.
        AppHarness app(calendarOptions(save));
        ASSERT_TRUE(app.bootToMenu());
    }
    clock.now = dayAt(6, 12);
    AppHarness app(calendarOptions(save));
    ASSERT_TRUE(app.bootToMenu());
    DailyRewardsForm* form = calendar(app);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Day(0)->State(), DailyRewardState::NotClaimed); // missed days stay lost
    EXPECT_EQ(form->Day(6)->State(), DailyRewardState::Current);
    // Closed before counting, so the base numbers hold no listener of the calendar itself.
    GameEntry::UI()->CloseUIForm(*form);
    app.step(2);

    auto* ev = GameEntry::Event();
    const int base = ev->Count(TaskLastTimeUpdateEventArgs::EventId);
    const int baseAds = ev->Count(ReviveRewardAdsCompleteEventArgs::EventId);
    for (int i = 0; i < 10; ++i) {
        UIExtension::OpenUIForm(*GameEntry::UI(), UIFormId::DailyRewardsForm);
        ASSERT_NE(calendar(app), nullptr);
        // A subscription left behind by the first pass would already give base + 2 on the second.
        EXPECT_EQ(ev->Count(TaskLastTimeUpdateEventArgs::EventId), base + 1);
        GameEntry::UI()->CloseUIForm(*app.form("DailyRewardsForm"));
        app.step(2);
    }
    EXPECT_EQ(ev->Count(TaskLastTimeUpdateEventArgs::EventId), base);
    EXPECT_EQ(ev->Count(ReviveRewardAdsCompleteEventArgs::EventId), baseAds);

    UIExtension::OpenUIForm(*GameEntry::UI(), UIFormId::DailyRewardsForm);
    form = calendar(app);
    ASSERT_NE(form, nullptr);
    app.clickButton("DailyRewardsForm", "Content/ClaimButtons/ClaimButton");
    app.step(40);
    EXPECT_EQ(app.form("DailyRewardsForm"), nullptr); // the seventh day closes the calendar
    // One claim pays both rewards of the last day.
    EXPECT_EQ(GameEntry::Items()->GetItemNum(ItemType::Missile), 8);
    EXPECT_EQ(GameEntry::Items()->GetItemNum(ItemType::Hammer), 8);
}
