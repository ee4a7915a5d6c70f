// The seven-day calendar: each day's rewards, doubling, missed days, one claim per day whatever the
// clock does, and the automatic opening.
#include "meta/MetaTestSupport.h"
#include "support/TempFolder.h"

#include "shell/GameEvents.h"

#include <gtest/gtest.h>

namespace {

using Awards = std::vector<AwardItemData>;

const DateTime kFirstDay = TimeUtility::MakeLocal(2024, 3, 5, 10, 0, 0);

DateTime dayAt(int day, int hour, int minute = 0)
{
    return TimeUtility::MakeLocal(2024, 3, 5 + day, hour, minute, 0);
}

// One start-up of the calendar over the folder (the preload's last steps).
struct Boot
{
    // The last save matters even when a test claims nothing: it leaves the calendar's start in the
    // folder, so a later Boot with a moved clock counts its days from the first one.
    explicit Boot(const std::filesystem::path& save) : m(save)
    {
        m.Init(false);
        m.daily->InitDailyRewards();
        m.userData->SetInGameTime();
        m.userData->SaveUserData();
    }
    MetaComponents m;
};

int itemCount(MetaComponents& m, ItemType t)
{
    return m.items->GetItemNum(t);
}

} // namespace

TEST(DailyRewardsComponent, EachDayGivesItsRewardsPlainOrDoubled)
{
    struct Case
    {
        int day;
        Awards plain;
    } cases[] = {
        {0, {{1, 1000}}},        {1, {{8, 1800, true}}}, {2, {{5, 5}}},         {3, {{9, 1800, true}}},
        {4, {{10, 1800, true}}}, {5, {{7, 5}}},          {6, {{6, 8}, {7, 8}}},
    };
    // Seven days, plain and doubled, make fourteen runs, each over a new folder so that no reward
    // or claim carries over.
    for (bool doubled : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "day " << c.day << (doubled ? " doubled" : ""));
            ManualClock clock(kFirstDay);
            TempFolder save;
            {
                // Starts the calendar on 5 March and goes away before the clock moves. For day 4,
                // say, the next Boot then runs at noon on 9 March.
                Boot first(save.path());
            }
            clock.now = dayAt(c.day, 12);
            Boot b(save.path());
            MetaComponents& m = b.m;
            ASSERT_EQ(m.daily->CurDay(), c.day);
            EXPECT_EQ(m.daily->GetItemDataByDay(c.day), c.plain);
            EXPECT_FALSE(m.daily->HasClaimedCurDay());
            const UserData before = m.record();
            ASSERT_TRUE(m.daily->ClaimDayReward(nullptr, doubled));
            const int k = doubled ? 2 : 1;
            for (const AwardItemData& a : c.plain) {
                // For a limit item the Id minus 6 is the item it applies to, and Count is in
                // seconds: item 8 on day 1 maps to 2, and 1800 doubled is 3600, so the limit ends
                // at 13:00 and not 12:30.
                if (m.items->IsLimitItem(a.Id)) {
                    EXPECT_EQ(m.items->GetLimitEndTime(static_cast<ItemType>(a.Id - 6)),
                              clock.now + std::chrono::seconds(a.Count * k));
                } else {
                    EXPECT_GE(itemCount(m, static_cast<ItemType>(a.Id)), a.Count * k) << a.Id;
                }
            }
            if (c.day == 6) {
                EXPECT_EQ(itemCount(m, ItemType::Hammer), 8 * k);
            }
            EXPECT_TRUE(m.daily->HasClaimedCurDay());
            EXPECT_EQ(m.daily->ClaimedRewardDays(), std::vector<int>{c.day});
        }
}

TEST(DailyRewardsComponent, OneClaimADayThroughDoubleTapsRestartsAndClockChanges)
{
    ManualClock clock(kFirstDay);
    TempFolder save;
    {
        Boot b(save.path());
        ASSERT_TRUE(b.m.daily->ClaimDayReward(nullptr, false));
        EXPECT_FALSE(b.m.daily->ClaimDayReward(nullptr, false)); // the second tap
        // Doubling is a second claim too: after a plain claim it is refused and not topped up by
        // the missing half.
        EXPECT_FALSE(b.m.daily->ClaimDayReward(nullptr, true));
        EXPECT_EQ(b.m.items->GetCoins(), 1000);
    }
    {
        clock.now = dayAt(0, 23, 59); // a restart the same day
        Boot b(save.path());
        EXPECT_TRUE(b.m.daily->HasClaimedCurDay());
        EXPECT_FALSE(b.m.daily->ClaimDayReward(nullptr, false));
        EXPECT_EQ(b.m.items->GetCoins(), 1000);
    }
    {
        clock.now = dayAt(1, 0, 1); // just after midnight: day 1 is claimable
        Boot b(save.path());
        EXPECT_EQ(b.m.daily->CurDay(), 1);
        EXPECT_FALSE(b.m.daily->HasClaimedCurDay());
        // Day 1 gives a time limit and no coins, which is why the coin count stays at 1000 in the
        // blocks below.
        EXPECT_TRUE(b.m.daily->ClaimDayReward(nullptr, false));
    }
    {
        clock.now = dayAt(0, 18); // the clock set back to day 0: already claimed
        Boot b(save.path());
        EXPECT_EQ(b.m.daily->CurDay(), 0);
        // Day 1 is the latest claim by now, so remembering just the last claimed day would let day
        // 0 pay again. The component keeps a list of days.
        EXPECT_FALSE(b.m.daily->ClaimDayReward(nullptr, true));
        EXPECT_EQ(b.m.items->GetCoins(), 1000);
    }
    {
        clock.now = dayAt(-2, 12); // before the calendar began: nothing, and no negative day
        Boot b(save.path());
        EXPECT_EQ(b.m.daily->CurDay(), 0);
        // CurDay is held at 0 here, and day 0 was claimed above; IsCalendarOpen is what tells this
        // state from a real day 0.
        EXPECT_FALSE(b.m.daily->IsCalendarOpen());
        EXPECT_TRUE(b.m.daily->HasClaimedCurDay());
        EXPECT_FALSE(b.m.daily->ClaimDayReward(nullptr, false));
        EXPECT_EQ(b.m.items->GetCoins(), 1000);
    }
    Boot b(save.path());
    EXPECT_EQ(b.m.daily->ClaimedRewardDays(), (std::vector<int>{0, 1}));
}

TEST(DailyRewardsComponent, MissedDaysAreLostAndTheCalendarEndsAfterSevenDays)
{
    ManualClock clock(kFirstDay);
    TempFolder save;
    {
        Boot b(save.path());
        ASSERT_TRUE(b.m.daily->ClaimDayReward(nullptr, false));
    }
    clock.now = dayAt(3, 9);
    {
        Boot b(save.path());
        EXPECT_EQ(b.m.daily->CurDay(), 3);
        ASSERT_TRUE(b.m.daily->ClaimDayReward(nullptr, false));
        EXPECT_EQ(b.m.daily->ClaimedRewardDays(), (std::vector<int>{0, 3})); // days 1 and 2 are gone
    }
    // The days run from 0 to 6, so day 7 is the first one outside and has no rewards to read or
    // claim.
    clock.now = dayAt(7, 9);
    Boot b(save.path());
    EXPECT_FALSE(b.m.daily->IsCalendarOpen());
    EXPECT_TRUE(b.m.daily->GetDailyRewards().empty());
    EXPECT_FALSE(b.m.daily->ClaimDayReward(nullptr, false));
}

TEST(DailyRewardsComponent, OnlyADoubleDailyAdvertDoubles)
{
    struct Case
    {
        RewardAdsType kind;
        bool claims;
    } cases[] = {
        {RewardAdsType::DoubleDaily, true}, {RewardAdsType::Revive, false},
        {RewardAdsType::FreeProp, false},   {RewardAdsType::RefillLife, false},
        {RewardAdsType::TaskReward, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        ManualClock clock(kFirstDay);
        TempFolder save;
        Boot b(save.path());
        EXPECT_EQ(b.m.daily->ClaimDoubleDayReward(c.kind, nullptr), c.claims);
        // Day 0 is worth 1000, so a doubled claim pays 2000. A refused kind must leave the day
        // unclaimed, so the player can still take it afterwards.
        EXPECT_EQ(b.m.items->GetCoins(), c.claims ? 2000 : 0);
        EXPECT_EQ(b.m.daily->HasClaimedCurDay(), c.claims);
    }
}

TEST(DailyRewardsComponent, TheCalendarOpensOnceADayUntilClaimed)
{
    ManualClock clock(kFirstDay);
    TempFolder save;
    {
        Boot b(save.path());
        EXPECT_FALSE(b.m.daily->HasShowedRewards());
        b.m.daily->CheckOpenDailyRewardFrom();
        EXPECT_TRUE(b.m.daily->HasShowedRewards());
    }
    {
        // Another start the same day, not yet claimed: it shows again, once.
        Boot b(save.path());
        // The shown flag belongs to one start and does not carry over, while a claim does. That is
        // why the flag is false again here but true in the third start, once the claim below has
        // been made.
        EXPECT_FALSE(b.m.daily->HasShowedRewards());
        ASSERT_TRUE(b.m.daily->ClaimDayReward(nullptr, false));
    }
    Boot b(save.path());
    EXPECT_TRUE(b.m.daily->HasShowedRewards()); // claimed: no automatic opening
}

TEST(DailyRewardsComponent, MidnightWhileRunningBringsTheNextDay)
{
    ManualClock clock(dayAt(0, 23, 59));
    TempFolder save;
    Boot b(save.path());
    ASSERT_TRUE(b.m.daily->ClaimDayReward(nullptr, false));
    clock.now = dayAt(1, 0, 0);
    // The clock is moved before the event goes out, because whatever handles it during pump has to
    // find the new date. No second Boot is involved: the running component must move on by itself.
    b.m.events->Fire(nullptr, CrossDayEventArgs::Create());
    b.m.pump();
    EXPECT_EQ(b.m.daily->CurDay(), 1);
    EXPECT_FALSE(b.m.daily->HasClaimedCurDay());
    EXPECT_TRUE(b.m.daily->ClaimDayReward(nullptr, false));
}
