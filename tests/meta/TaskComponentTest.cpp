// Daily tasks: counting by kind, claiming once, the reset at a new day (at start-up and at
// midnight), the list order, activity boxes and the countdown.
#include "meta/MetaTestSupport.h"
#include "support/TempFolder.h"

#include "levels/DRTask.h"
#include "shell/GameEvents.h"

#include <gtest/gtest.h>

namespace {

// Nine o'clock leaves room on both sides within 5 March: the restart test moves the clock 30
// minutes forward, then 90 back, and ends at 08:00 on the same day.
const DateTime kMorning = TimeUtility::MakeLocal(2024, 3, 5, 9, 0, 0);

// Task ids of the shipped table, one per achievement kind.
constexpr int kWatchAds = 1001, kBlue = 1002, kPass = 1003, kStars = 1004, kLogin = 1005, kProps = 1006,
              kCoins = 1007, kCharge = 1008, kDifficult = 1009, kBox1 = 1201, kBox2 = 1202;

// Sends only the event and pumps it through; the clock is left alone. Whether the day has really
// changed is decided by what the test did to the clock beforehand.
void crossDay(MetaComponents& m)
{
    m.events->Fire(nullptr, CrossDayEventArgs::Create());
    m.pump();
}

} // namespace

// Each row is checked twice: the count in memory after the action, then the count read back from
// the save folder by a second set of components.
TEST(TaskComponent, EachAchievementAdvancesItsOwnTask)
{
    struct Case
    {
        const char* what;
        // Runs after Init, so the login row has an empty action: Init has already counted that
        // login.
        std::function<void(MetaComponents&)> act;
        int taskId;
        // What one unit means differs by kind. A booster change counts as one use however many are
        // spent (-3 gives 1) and a gain gives 0, while coins, cents, stars and balls count by
        // amount.
        int expected;
    } cases[] = {
        {"advert watched", [](MetaComponents& m) { m.task->AchieveTarget(TaskAchieveType::WatchAds, 1); },
         kWatchAds, 1},
        {"blue balls", [](MetaComponents& m) { m.task->AchieveTarget(TaskAchieveType::ClearBlueBall, 37); },
         kBlue, 37},
        {"level passed", [](MetaComponents& m) { m.task->AchieveTarget(TaskAchieveType::PassLevel, 1); },
         kPass, 1},
        {"stars", [](MetaComponents& m) { m.task->AchieveTarget(TaskAchieveType::GetLevelStar, 3); }, kStars,
         3},
        {"login at start-up", [](MetaComponents&) {}, kLogin, 1},
        {"booster used", [](MetaComponents& m) { m.items->AddItemData(ItemType::Hammer, -1); }, kProps, 1},
        {"boosters gained", [](MetaComponents& m) { m.items->AddItemData(ItemType::Hammer, 3); }, kProps, 0},
        {"three boosters spent at once",
         [](MetaComponents& m) { m.items->AddItemData(ItemType::Freeze, -3); }, kProps, 1},
        {"coins spent beyond those held",
         [](MetaComponents& m) {
             // Three coins are there and five are spent. The expected 5 shows that the task counts
             // the amount asked for, not the three coins that could be taken.
             m.items->AddItemData(ItemType::GoldCoins, 3);
             m.items->AddItemData(ItemType::GoldCoins, -5);
         },
         kCoins, 5},
        {"purchase in cents",
         [](MetaComponents& m) { m.task->AchieveTarget(TaskAchieveType::ChargeDollar, 199); }, kCharge, 199},
        {"difficult level",
         [](MetaComponents& m) { m.task->AchieveTarget(TaskAchieveType::PassDifficultLevel, 1); }, kDifficult,
         1},
        {"activity points", [](MetaComponents& m) { m.items->AddItemData(ItemType::Active, 25); }, kBox1, 25},
        {"a never reported kind",
         [](MetaComponents& m) { m.task->AchieveTarget(TaskAchieveType::UseRotatePanel, 9); }, kPass, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ManualClock clock(kMorning);
        // A fresh folder for each row; otherwise the counts saved by one row would be loaded by
        // the next.
        TempFolder save;
        {
            MetaComponents m(save.path());
            m.Init();
            c.act(m);
            EXPECT_EQ(m.task->GetTaskAchieveCount(c.taskId), c.expected);
        }
        // Saved with the change.
        MetaComponents reread(save.path());
        // Only loads, without Init: a second Init on the same day counts another login, and the
        // login row would then read 2 instead of 1.
        reread.userData->LoadUserData();
        reread.pump();
        // Minus one tells a task that is absent from the save from one saved with 0, which two of
        // the rows expect.
        int saved = -1;
        for (const TaskSaveData& t : reread.record().TaskDatas)
            if (t.TaskId == c.taskId)
                saved = t.Count;
        EXPECT_EQ(saved, c.expected);
    }
}

TEST(TaskComponent, CountsPastTheTargetStayCompleteAndNeverGoNegative)
{
    ManualClock clock(kMorning);
    TempFolder save;
    MetaComponents m(save.path());
    m.Init();
    // Two passes are short of the target and the next two overshoot it. The count goes on to 4
    // instead of stopping at the target.
    m.task->AchieveTarget(TaskAchieveType::PassLevel, 2);
    EXPECT_EQ(m.task->GetTaskItemState(kPass), ItemState::NotComplete);
    m.task->AchieveTarget(TaskAchieveType::PassLevel, 2);
    EXPECT_EQ(m.task->GetTaskAchieveCount(kPass), 4);
    EXPECT_EQ(m.task->GetTaskItemState(kPass), ItemState::Complete);
    // 4 - 10 would be -6, but the count is held at 0. The state is not worked out again from the
    // count: a task once complete stays claimable.
    m.task->AchieveTarget(TaskAchieveType::PassLevel, -10);
    EXPECT_EQ(m.task->GetTaskAchieveCount(kPass), 0);
    EXPECT_EQ(m.task->GetTaskItemState(kPass), ItemState::Complete);
    m.task->AchieveTarget(TaskAchieveType::UseCoins, 2147483647);
    // The count already stands at the largest int, so this second report must saturate there; a
    // plain addition would overflow.
    m.task->AchieveTarget(TaskAchieveType::UseCoins, 2147483647);
    EXPECT_EQ(m.task->GetTaskAchieveCount(kCoins), 2147483647);
}

TEST(TaskComponent, AClaimGrantsOnceAcrossDoubleTapsAndRestarts)
{
    ManualClock clock(kMorning);
    TempFolder save;
    {
        MetaComponents m(save.path());
        m.Init();
        // A refused claim must also leave nothing behind: the 200 coins and 20 points checked
        // below come from the one successful claim.
        EXPECT_FALSE(m.task->TaskItemGetAward(kPass)); // not complete: nothing
        m.task->AchieveTarget(TaskAchieveType::PassLevel, 3);
        EXPECT_TRUE(m.task->HasItemCanGetAward());
        EXPECT_TRUE(m.task->TaskItemGetAward(kPass));
        EXPECT_FALSE(m.task->TaskItemGetAward(kPass)); // the second tap
        EXPECT_EQ(m.task->GetTaskItemState(kPass), ItemState::Claimed);
        EXPECT_EQ(m.items->GetCoins(), 200);
        EXPECT_EQ(m.task->CurActive(), 20);
        // Claimed tasks ignore further reports.
        m.task->AchieveTarget(TaskAchieveType::PassLevel, 1);
        // Still 3, the count at the time of the claim, not 4.
        EXPECT_EQ(m.task->GetTaskAchieveCount(kPass), 3);
    }
    for (int restart = 0; restart < 2; ++restart) {
        // The same day, once with the clock an hour behind.
        clock.advanceMinutes(restart == 0 ? 30 : -90);
        // The test never asks for a save after the claim, so each restart finds it only if
        // claiming or shutting down wrote it to the folder.
        MetaComponents m(save.path());
        m.Init();
        EXPECT_EQ(m.task->GetTaskItemState(kPass), ItemState::Claimed);
        EXPECT_FALSE(m.task->TaskItemGetAward(kPass));
        // The total is compared, not just the return value, so a reward paid again during start-up
        // would show up as well.
        EXPECT_EQ(m.items->GetCoins(), 200);
    }
}

// Follows the chain from task to box: claiming a task pays activity points, the points advance the
// box tasks, and a completed box is claimed through the same call as any other task.
TEST(TaskComponent, ActivityPointsCompleteTheBoxesWhichOpenTheirTreasureBox)
{
    ManualClock clock(kMorning);
    TempFolder save;
    MetaComponents m(save.path());
    m.Init();
    EXPECT_EQ(m.task->MaxActive(), 100);
    m.task->AchieveTarget(TaskAchieveType::PassLevel, 3);
    m.task->AchieveTarget(TaskAchieveType::ClearBlueBall, 100);
    ASSERT_TRUE(m.task->TaskItemGetAward(kPass)); // 20 points
    // Completing the two tasks gives no points by itself; only the claim above does. Its 20 points
    // are enough for the first box and not for the second.
    EXPECT_EQ(m.task->GetTaskItemState(kBox1), ItemState::Complete);
    EXPECT_EQ(m.task->GetTaskItemState(kBox2), ItemState::NotComplete);
    ASSERT_TRUE(m.task->TaskItemGetAward(kBlue)); // 10 more
    EXPECT_EQ(m.task->CurActive(), 30);
    ASSERT_TRUE(m.task->TaskItemGetAward(kBox1));
    // 200 from the pass task, 100 from the blue balls and 200 out of the box.
    EXPECT_EQ(m.items->GetCoins(), 200 + 100 + 200);
    EXPECT_EQ(m.task->GetTaskItemState(kBox1), ItemState::Claimed);
}

TEST(TaskComponent, ANewDayResetsOnceWhateverTheClockDoes)
{
    // (time of the last run, time of the next start) -> whether progress starts afresh.
    struct Case
    {
        // What counts is the calendar date, not the time elapsed: two minutes across midnight
        // reset, almost 24 hours within one day do not. The row a week apart has the same weekday
        // and hour, so comparing only those would miss it. An earlier date never resets.
        DateTime last;
        DateTime next;
        bool reset;
    } cases[] = {
        {TimeUtility::MakeLocal(2024, 3, 5, 0, 0, 5), TimeUtility::MakeLocal(2024, 3, 5, 23, 59, 59), false},
        {TimeUtility::MakeLocal(2024, 3, 5, 23, 59, 0), TimeUtility::MakeLocal(2024, 3, 6, 0, 1, 0), true},
        {TimeUtility::MakeLocal(2024, 3, 4, 23, 0, 0), TimeUtility::MakeLocal(2024, 3, 11, 23, 0, 0), true},
        {TimeUtility::MakeLocal(2024, 3, 6, 10, 0, 0), TimeUtility::MakeLocal(2024, 3, 5, 10, 0, 0), false},
        {TimeUtility::MakeLocal(2024, 3, 10, 10, 0, 0), TimeUtility::MakeLocal(2024, 3, 5, 10, 0, 0), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << TimeUtility::GetTotalSeconds(c.last) << " -> "
                                        << TimeUtility::GetTotalSeconds(c.next));
        ManualClock clock(c.last);
        TempFolder save;
        {
            MetaComponents m(save.path());
            m.Init();
            m.task->AchieveTarget(TaskAchieveType::PassLevel, 3);
            ASSERT_TRUE(m.task->TaskItemGetAward(kPass));
            // Set before the save so that the file carries the time of this run, which the next
            // start is measured against.
            m.userData->SetInGameTime();
            m.userData->SaveUserData();
        }
        clock.now = c.next;
        MetaComponents m(save.path());
        m.Init();
        EXPECT_EQ(m.task->GetTaskItemState(kPass), c.reset ? ItemState::NotComplete : ItemState::Claimed);
        EXPECT_EQ(m.task->CurActive(), c.reset ? 0 : 20);
        // Each start counts a login. Without a reset the two starts add up to 2; after one, only
        // the second start is left.
        EXPECT_EQ(m.task->GetTaskAchieveCount(kLogin), c.reset ? 1 : 2);
    }
}

TEST(TaskComponent, AClockForwardAndBackDoesNotGiveADayTwice)
{
    ManualClock clock(TimeUtility::MakeLocal(2024, 3, 5, 10, 0, 0));
    TempFolder save;
    // One whole session: start, pass three levels, try to claim, save and quit. It returns whether
    // the claim paid and the coins held in total, so a refused claim must also leave the total
    // unchanged.
    auto claimPass = [&] {
        MetaComponents m(save.path());
        m.Init();
        m.task->AchieveTarget(TaskAchieveType::PassLevel, 3);
        const bool claimed = m.task->TaskItemGetAward(kPass);
        m.userData->SetInGameTime();
        m.userData->SaveUserData();
        return std::make_pair(claimed, m.items->GetCoins());
    };
    EXPECT_EQ(claimPass(), std::make_pair(true, 200));
    clock.now = TimeUtility::MakeLocal(2024, 3, 6, 10, 0, 0); // set forward: tomorrow's tasks
    EXPECT_EQ(claimPass(), std::make_pair(true, 400));
    clock.now = TimeUtility::MakeLocal(2024, 3, 5, 12, 0, 0); // set back: no fresh day
    EXPECT_EQ(claimPass(), std::make_pair(false, 400));
    clock.now = TimeUtility::MakeLocal(2024, 3, 6, 9, 0, 0); // tomorrow for real: already claimed
    // The previous session ran on the 5th, so a comparison with that run alone would see a new day
    // here. The 6th was already used, and the save has to remember the latest day reached.
    EXPECT_EQ(claimPass(), std::make_pair(false, 400));
    clock.now = TimeUtility::MakeLocal(2024, 3, 7, 9, 0, 0);
    EXPECT_EQ(claimPass(), std::make_pair(true, 600));
}

TEST(TaskComponent, MidnightWhileRunningResetsOnceAndLogsIn)
{
    ManualClock clock(TimeUtility::MakeLocal(2024, 3, 5, 23, 59, 58));
    TempFolder save;
    MetaComponents m(save.path());
    m.Init();
    m.timer->InitTimer();
    m.task->AchieveTarget(TaskAchieveType::PassLevel, 3);
    ASSERT_TRUE(m.task->TaskItemGetAward(kPass));
    // Delivers what the start and the claim left in the queue before the counters below are
    // attached, so that they count only what the day change causes.
    m.pump();
    MetaEventCounter active(*m.events, TaskActiceUpdateEventArgs::EventId);
    MetaEventCounter items(*m.events, TaskItemsUpdateEventArgs::EventId);
    crossDay(m); // before midnight (a stray event): nothing
    EXPECT_EQ(m.task->GetTaskItemState(kPass), ItemState::Claimed);

    // 0.05 minutes are three seconds: 23:59:58 becomes 00:00:01.
    clock.advanceMinutes(0.05); // 00:00:01
    crossDay(m);
    EXPECT_EQ(m.task->GetTaskItemState(kPass), ItemState::NotComplete);
    EXPECT_EQ(m.task->GetTaskAchieveCount(kPass), 0);
    EXPECT_EQ(m.task->CurActive(), 0);
    // The login was already 1 from the start. Reading 1 again, not 2, shows that the reset came
    // first and the new day's login was counted after it.
    EXPECT_EQ(m.task->GetTaskAchieveCount(kLogin), 1);
    EXPECT_EQ(m.task->GetTaskItemState(kLogin), ItemState::Complete);
    // Exactly one update over both events so far: the stray one before midnight must not have
    // announced anything.
    EXPECT_EQ(active.count, 1);
    EXPECT_GE(items.count, 1);
    crossDay(m); // the same midnight again
    EXPECT_EQ(m.task->GetTaskAchieveCount(kLogin), 1);
}

TEST(TaskComponent, DailyListPutsTheAdvertTaskSecondAndTheCountdownReachesMidnight)
{
    ManualClock clock(TimeUtility::MakeLocal(2024, 3, 5, 22, 30, 0));
    TempFolder save;
    MetaComponents m(save.path());
    m.Init();
    m.timer->InitTimer();
    std::vector<int> ids;
    for (const DRTask* t : m.task->GetAllScrollTasks())
        ids.push_back(t->Taskid());
    // The order is part of the contract: 1002 comes ahead of 1001 and the rest follow by id. The
    // box tasks are kept out of this list and checked separately below.
    EXPECT_EQ(ids, (std::vector<int>{1002, 1001, 1003, 1004, 1005, 1006, 1007, 1008, 1009}));
    ids.clear();
    for (const DRTask* t : m.task->GetAllTopTasks())
        ids.push_back(t->Taskid());
    EXPECT_EQ(ids, (std::vector<int>{1201, 1202, 1203, 1204}));

    // The countdown text is read after a one-second tick has been delivered. From 22:30 to
    // midnight is an hour and a half.
    m.events->Fire(nullptr, UpdatePerSecondEventArgs::Create());
    m.pump();
    EXPECT_EQ(m.task->LastTime(), "01:30:00");
}
