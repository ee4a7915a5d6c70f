/*
 * Checks the player record kept by UserDataComponent: stars per level, the highest passed level,
 * attempt counts, time-limited items, debug levels and the daily reward start. The tests build
 * their components in memory, feed them through the setters or a whole UserData passed to
 * SetData(), and read the result back through the getters or Data(). Where the outcome depends on
 * the time of day, a FixedNow object replaces the clock of TimeUtility for the length of the test.
 */
#include "shell/UserDataComponent.h"

#include "shell/SharedTypes.h"
#include "shell/TimeUtility.h"

#include <gtest/gtest.h>

namespace {

std::vector<int> levelIds(const UserDataComponent& c)
{
    std::vector<int> ids;
    for (const auto& l : c.GetLevelDatas())
        ids.push_back(l.Id);
    return ids;
}

// The provider captures this and reads the now field at each call, so a test moves time by
// changing the field. The object has to stay alive and in place while it is installed; its
// destructor passes nullptr so that later tests don't call into a dead object.
class FixedNow
{
public:
    explicit FixedNow(DateTime t)
    {
        TimeUtility::SetNowProvider([this] { return now; });
        now = t;
    }
    ~FixedNow() { TimeUtility::SetNowProvider(nullptr); }
    DateTime now;
};

} // namespace

TEST(UserDataTest, WonLevelsOnlyRaiseStarsAndStaySorted)
{
    UserDataComponent c;
    c.SetLevelId(3, 2);
    // A worse result after a better one: the 2 stars stay. The 3 stars below then replace them,
    // because only a higher count is written.
    c.SetLevelId(3, 1);
    EXPECT_EQ(c.GetStar(3), 2);
    c.SetLevelId(3, 3);
    EXPECT_EQ(c.GetStar(3), 3);

    // Level 5 goes after the existing 3 and level 1 before it, so the list is ordered by id and
    // not by the order of winning.
    c.SetLevelId(5, 1);
    c.SetLevelId(1, 2);
    EXPECT_EQ(levelIds(c), (std::vector<int>{1, 3, 5}));
}

TEST(UserDataTest, StarsAreLookedUpByLevelId)
{
    UserDataComponent c;
    c.SetLevelId(1, 3);
    c.SetLevelId(2, 1);
    EXPECT_EQ(c.GetStar(2), 1);
    EXPECT_EQ(c.GetStar(3), 0);

    // A record list with a gap (levels 1 and 4) still answers for level 4, not for position 4.
    UserDataComponent gap;
    gap.SetLevelId(1, 3);
    gap.SetLevelId(4, 2);
    EXPECT_EQ(gap.GetStar(4), 2);
    EXPECT_EQ(gap.GetStar(2), 0);
    EXPECT_EQ(gap.GetStar(0), 0);
}

TEST(UserDataTest, PassedMaxIdIsOnlyRaised)
{
    UserDataComponent c;
    c.SetCurPassedMaxId(6);
    c.SetCurPassedMaxId(4);
    EXPECT_EQ(c.GetCurPassexMaxId(), 6);
    c.SetCurPassedMaxId(7);
    EXPECT_EQ(c.GetCurPassexMaxId(), 7);
    c.SetCurLevelId(2); // a plain set
    EXPECT_EQ(c.GetCurLevel(), 2);
}

TEST(UserDataTest, AttemptCountsFollowTheLevelId)
{
    // An old record: level 5 unlocked and no attempt list.
    UserData old;
    old.PassedMaxId = 5;
    UserDataComponent c;
    c.SetData(old);
    c.InitAttemptNums();
    // The entry for level n sits at index n - 1, and each of the five levels up to PassedMaxId
    // gets one attempt.
    EXPECT_EQ(c.Data().LevelAttendNums, (std::vector<int>{1, 1, 1, 1, 1}));
    c.InitAttemptNums(); // a list is never filled twice
    EXPECT_EQ(c.Data().LevelAttendNums.size(), 5u);

    c.AddLevelAttemptNum(6); // first attempt at level 6
    EXPECT_EQ(c.Data().LevelAttendNums, (std::vector<int>{1, 1, 1, 1, 1, 1}));
    c.AddLevelAttemptNum(2); // a retry
    EXPECT_EQ(c.GetLevelAttemptNum(2), 2);

    // A jump ahead lands on that level's entry, not on the next free one.
    c.AddLevelAttemptNum(9);
    EXPECT_EQ(c.GetLevelAttemptNum(9), 1);
    // Growing the list from six entries to nine for level 9 leaves levels 7 and 8 at 0. Level 10
    // is past the end and level 0 has no entry; both read as 0, and adding an attempt to level 0
    // changes nothing.
    EXPECT_EQ(c.GetLevelAttemptNum(7), 0);
    EXPECT_EQ(c.GetLevelAttemptNum(10), 0);
    EXPECT_EQ(c.GetLevelAttemptNum(0), 0);
    c.AddLevelAttemptNum(0);
    EXPECT_EQ(c.Data().LevelAttendNums.size(), 9u);

    UserDataComponent fresh; // level 1 only: nothing to fill
    fresh.InitAttemptNums();
    EXPECT_TRUE(fresh.Data().LevelAttendNums.empty());
}

TEST(UserDataTest, ClockTurnedBackEndsTimeLimitedItems)
{
    FixedNow clock(TimeUtility::MakeLocal(2024, 6, 1, 12, 0, 0));
    const double now = TimeUtility::GetNowTotalSeconds();

    UserData d;
    // Items 8, 9, 10 and 12 hold the second at which they end, the others a plain count. Only the
    // first kind may be zeroed, so the small counts 3 and 4 must come through untouched.
    d.SkillDatas = {{1, 250},       {2, 3},  {8, now + 3600}, {9, now + 60},
                    {10, now + 10}, {11, 4}, {12, now + 7200}};
    d.LastInGameTime = now + 27 * 3600; // recorded more than a day ahead: the clock went back
    UserDataComponent c;
    c.SetData(d);
    c.SetInGameTime();
    for (const auto& item : c.GetItemDatas()) {
        bool limited = item.Id == 8 || item.Id == 9 || item.Id == 10 || item.Id == 12;
        if (limited) {
            EXPECT_EQ(item.Data, 0) << item.Id;
        }
    }
    EXPECT_EQ(c.GetItemDatas()[0].Data, 250);
    EXPECT_EQ(c.GetItemDatas()[1].Data, 3);
    EXPECT_EQ(c.GetItemDatas()[5].Data, 4);
    // The recorded time is pulled back to the present clock, so the next check starts from there.
    EXPECT_EQ(c.Data().LastInGameTime, now);

    // A time-zone or daylight-saving change (up to 26 hours back) is no tampering.
    c.SetItemData({{8, now + 3600}});
    // Works on a copy of the current data, so only the recorded time differs. Exactly 26 hours
    // ahead is still tolerated, whereas the 27 hours above were not.
    c.SetData([&] {
        UserData z = c.Data();
        z.LastInGameTime = now + 26 * 3600;
        return z;
    }());
    c.SetInGameTime();
    EXPECT_EQ(c.GetItemDatas()[0].Data, now + 3600);

    // Time moving forward leaves running limits alone.
    c.SetItemData({{8, now + 3600}});
    clock.now += std::chrono::seconds(30);
    c.SetInGameTime();
    EXPECT_EQ(c.GetItemDatas()[0].Data, now + 3600);
    EXPECT_EQ(c.GetLastInGameTime(), TimeUtility::GetSecondDataTime(now + 30));
}

TEST(UserDataTest, DebugLevelSetAndClamp)
{
    UserDataComponent c;
    c.SetLevelId(1, 1);
    // Setting level n replaces the whole star list with levels 1 to n - 1. For n = 1 that is an
    // empty list, so the record for level 1 made just before disappears.
    c.SetDebugAllLevelData(1);
    EXPECT_TRUE(c.GetLevelDatas().empty());
    EXPECT_EQ(c.GetCurLevel(), 1);
    EXPECT_EQ(c.GetCurPassexMaxId(), 1);

    c.SetDebugAllLevelData(4);
    EXPECT_EQ(levelIds(c), (std::vector<int>{1, 2, 3}));
    for (const auto& l : c.GetLevelDatas())
        EXPECT_EQ(l.Star, 3);
    EXPECT_EQ(c.GetCurLevel(), 4);
    EXPECT_EQ(c.GetCurPassexMaxId(), 4);

    struct Case
    {
        int cur, passed, wantCur, wantPassed;
    };
    // The two fields are clamped to 1..140 independently: 200 and 150 both come down to 140, 12
    // and 30 stay, 0 and -3 rise to 1, and 141 drops by one.
    for (const Case& k :
         {Case{200, 150, 140, 140}, Case{12, 30, 12, 30}, Case{0, -3, 1, 1}, Case{140, 141, 140, 140}}) {
        UserData d;
        d.CurLevelId = k.cur;
        d.PassedMaxId = k.passed;
        c.SetData(d);
        c.ClampLevels(140);
        EXPECT_EQ(c.GetCurLevel(), k.wantCur) << k.cur;
        EXPECT_EQ(c.GetCurPassexMaxId(), k.wantPassed) << k.passed;
    }
}

TEST(UserDataTest, DailyRewardStartIsSetOnce)
{
    FixedNow clock(TimeUtility::MakeLocal(2024, 6, 1, 15, 30, 0));
    UserData d;
    // Reward days without a first login time belong to no running calendar, so the first check
    // empties them. It stores midnight of the current day, not 15:30.
    d.DailyRewardSaveData.GetRewardDays = {1, 2};
    UserDataComponent c;
    c.SetData(d);
    c.CheckInitDailyReward();
    EXPECT_EQ(c.GetDailyRewardData().FirstLoginTime,
              TimeUtility::GetTotalSeconds(TimeUtility::MakeLocal(2024, 6, 1)));
    EXPECT_TRUE(c.GetDailyRewardData().GetRewardDays.empty());

    auto daily = c.GetDailyRewardData();
    daily.GetRewardDays = {1};
    c.SetDailyRewardData(daily);
    // Two days later a start is already stored, so the second check must leave the claimed day in
    // place.
    clock.now += std::chrono::hours(48);
    c.CheckInitDailyReward();
    EXPECT_EQ(c.GetDailyRewardData().GetRewardDays, std::vector<int>{1});
}
