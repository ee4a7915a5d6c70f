/*
 * Drives timers and calendar helpers with clocks that are moved by hand, so no test has to wait.
 * The fixture gives the timer component two clock functions that read its own fields; a frame
 * moves those fields first and then runs one timer pass. The clocks and the owner check are set
 * through static calls, so the fixture clears them around its tests. The calendar test pins the
 * time zone instead, and the last test joins both: a replaced wall clock, the shell components and
 * counted events.
 */
#include "shell/TimerComponent.h"

#include "shell/GameEvents.h"
#include "shell/ShellTestSupport.h"
#include "shell/TimeUtility.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <set>

namespace {

// Scaled and real clocks the test moves by hand.
class TimerFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Timers are counted by a static call, so one left behind by an earlier test would upset
        // the counts expected below.
        TimerComponent::Dispose();
        // The lambdas read the fields when called, so a change to either field is seen without
        // setting the clocks again.
        TimerComponent::SetClocks([this] { return scaled; }, [this] { return real; });
    }
    void TearDown() override
    {
        TimerComponent::Dispose();
        // The clock lambdas hold a pointer to this fixture, which is destroyed soon after
        // TearDown, so they must be replaced here.
        TimerComponent::SetClocks(nullptr, nullptr);
        TimerComponent::SetOwnerCheck(nullptr);
    }
    // Advances both clocks (scaled by the game speed) and runs one pass.
    void frame(double seconds)
    {
        // At speed 0 a frame(0.6) adds 0.6 to the real clock and nothing to the scaled one. Both
        // move before the pass, so a timer is judged by the time at the end of the frame.
        scaled += seconds * speed;
        real += seconds;
        timer.UpdateTimers();
    }

    double scaled = 0;
    double real = 0;
    double speed = 1;
    TimerComponent timer;
};

struct Counter
{
    int calls = 0;
    void hit() { ++calls; }
};

// Removes its own timer while that timer is being called, which changes the timers in the middle
// of a pass.
struct SelfRemover
{
    TimerComponent* timer = nullptr;
    int calls = 0;
    void hit()
    {
        ++calls;
        timer->RemoveTimer(TimerCallback::bind(this, &SelfRemover::hit));
    }
};

// Changes the time zone of the whole process for one scope. The destructor puts the former value
// back, or unsets the variable if there was none, and tzset makes the C library read the change.
class ScopedTimeZone
{
public:
    explicit ScopedTimeZone(const char* tz)
    {
        // A later setenv may invalidate the pointer getenv returned, so the text is copied into a
        // string before TZ is changed.
        const char* old = std::getenv("TZ");
        had_ = old != nullptr;
        if (had_)
            old_ = old;
        ::setenv("TZ", tz, 1);
        ::tzset();
    }
    ~ScopedTimeZone()
    {
        if (had_)
            ::setenv("TZ", old_.c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

private:
    bool had_ = false;
    std::string old_;
};

} // namespace

TEST_F(TimerFixture, GameSpeedZeroHoldsAScaledTimer)
{
    Counter c;
    speed = 0;
    // The first flag makes the timer fire once, the second puts it on the scaled clock. Sixty
    // frames are one real second, but the scaled clock stays at 0 and the 0.1 s delay never runs
    // out.
    timer.AddTimer(0.1f, TimerCallback::bind(&c, &Counter::hit), true, true);
    for (int i = 0; i < 60; ++i)
        frame(1.0 / 60);
    EXPECT_EQ(c.calls, 0);

    speed = 1;
    // Twelve frames are 0.2 s, twice the delay, so rounding in the sum of sixtieths cannot decide
    // the result.
    for (int i = 0; i < 12; ++i)
        frame(1.0 / 60);
    EXPECT_EQ(c.calls, 1);
    frame(1);
    EXPECT_EQ(c.calls, 1);
    EXPECT_EQ(TimerComponent::TimerCount(), 0u); // the spent once-timer is gone

    // Without IgnoreScale a timer runs on real time, whatever the speed.
    speed = 0;
    timer.AddTimer(0.5f, TimerCallback::bind(&c, &Counter::hit), true, false);
    frame(0.6);
    EXPECT_EQ(c.calls, 2);
}

TEST_F(TimerFixture, LateRepeatingTimerFiresOnceAndIsDueOneDelayLater)
{
    Counter c;
    timer.AddTimer(1.0f, TimerCallback::bind(&c, &Counter::hit), false, true);
    // The due times 2.0, 3.0 and 4.0 are not made up for. The next one is counted from the late
    // pass, 4.0 + 1.0 = 5.0, so 4.9 is too early and 5.0 fires.
    frame(4.0); // due at 1.0, 3 s late
    EXPECT_EQ(c.calls, 1);
    frame(0.9);
    EXPECT_EQ(c.calls, 1);
    frame(0.1);
    EXPECT_EQ(c.calls, 2);
}

TEST_F(TimerFixture, RemovalByCallbackAndByTag)
{
    SelfRemover self;
    self.timer = &timer;
    timer.AddTimer(0.5f, TimerCallback::bind(&self, &SelfRemover::hit), false, true);
    // Six passes would give six calls if the timer outlived the removal made in its first one.
    for (int i = 0; i < 6; ++i)
        frame(0.5);
    EXPECT_EQ(self.calls, 1);
    EXPECT_EQ(TimerComponent::TimerCount(), 0u);

    // Identity is target and method: a fresh binding removes only that target's timer.
    Counter a, b;
    // Both timers carry tag 7, so removing a's timer by callback must not touch the other one with
    // the same tag.
    timer.AddTimer(1, TimerCallback::bind(&a, &Counter::hit), false, true, 7);
    timer.AddTimer(1, TimerCallback::bind(&b, &Counter::hit), false, true, 7);
    timer.RemoveTimer(TimerCallback::bind(&a, &Counter::hit));
    frame(1);
    EXPECT_EQ(a.calls, 0);
    EXPECT_EQ(b.calls, 1);

    EXPECT_TRUE(timer.ContainsTimer(7));
    EXPECT_FALSE(timer.ContainsTimer(8));
    timer.RemoveAllTimer(7);
    EXPECT_FALSE(timer.ContainsTimer(7));
    frame(1);
    EXPECT_EQ(b.calls, 1);
}

TEST_F(TimerFixture, TimersAddedByACallbackWaitForTheNextPass)
{
    Counter inner;
    int outerCalls = 0;
    auto outer = TimerCallback::make(&outerCalls, 1, [&] {
        ++outerCalls;
        // With delay 0 this timer is due at once, so it would fire in the running pass if that
        // pass also took in new timers. The frames here move no clock, so just the second pass can
        // explain its call.
        timer.AddTimer(0, TimerCallback::bind(&inner, &Counter::hit), true, true);
    });
    timer.AddTimer(0, outer, true, true);
    frame(0);
    EXPECT_EQ(outerCalls, 1);
    EXPECT_EQ(inner.calls, 0);
    frame(0);
    EXPECT_EQ(inner.calls, 1);
}

TEST_F(TimerFixture, TimerOfAGoneOwnerIsDropped)
{
    std::set<platform::ObjectId> alive = {5, 6};
    TimerComponent::SetOwnerCheck([&alive](platform::ObjectId id) { return alive.count(id) != 0; });
    Counter kept, dropped, free;
    // The last argument is the owner id. The third timer names no owner and must keep firing
    // although the check knows just 5 and 6.
    timer.AddTimer(1, TimerCallback::bind(&kept, &Counter::hit), false, true, 0, 5);
    timer.AddTimer(1, TimerCallback::bind(&dropped, &Counter::hit), false, true, 0, 6);
    timer.AddTimer(1, TimerCallback::bind(&free, &Counter::hit), false, true);
    frame(1);
    alive.erase(6);
    frame(1);
    EXPECT_EQ(kept.calls, 2);
    EXPECT_EQ(dropped.calls, 1);
    EXPECT_EQ(free.calls, 2);
    EXPECT_EQ(TimerComponent::TimerCount(), 2u);
}

TEST(TimeUtilityTest, DayChangesFollowTheCalendar)
{
    ScopedTimeZone tz("Europe/Berlin"); // clocks go forward on 2026-03-29
    DateTime sat = TimeUtility::MakeLocal(2026, 3, 28, 0, 0, 0);
    DateTime sun = TimeUtility::NextLocalMidnight(sat);
    DateTime mon = TimeUtility::NextLocalMidnight(sun);
    EXPECT_EQ(sun, TimeUtility::MakeLocal(2026, 3, 29));
    EXPECT_EQ(mon, TimeUtility::MakeLocal(2026, 3, 30));
    // 24 hours after Sunday's midnight is 01:00 on Monday, because the night skips an hour. The
    // next midnight must come from the calendar, not from adding a fixed day.
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::hours>(mon - sun).count(), 23);
    // At 18:05:01 only 17:05:01 have passed since midnight, so subtracting the clock reading would
    // end at 23:00 on the 28th.
    EXPECT_EQ(TimeUtility::LocalMidnight(TimeUtility::MakeLocal(2026, 3, 29, 18, 5, 1)), sun);
    EXPECT_EQ(TimeUtility::DayOfWeek(sun), 0);

    EXPECT_EQ(TimeUtility::GetTotalSeconds(TimeUtility::TimeBase()), 0.0);
    // Seconds count from local midnight of 1 January 2022, so the next midnight is one full day,
    // 86400.
    EXPECT_EQ(TimeUtility::GetTotalSeconds(TimeUtility::MakeLocal(2022, 1, 2)), 86400.0);
    EXPECT_EQ(TimeUtility::GetSecondDataTime(86400.5),
              TimeUtility::MakeLocal(2022, 1, 2) + std::chrono::milliseconds(500));
    // A wild stamp from a save file stays a valid date instead of overflowing the clock.
    EXPECT_LT(TimeUtility::GetSecondDataTime(1e300), TimeUtility::MakeLocal(2200, 1, 1));
    EXPECT_GT(TimeUtility::GetSecondDataTime(1e300), TimeUtility::MakeLocal(2150, 1, 1));
    // Fractions are cut, not rounded: 5.9 seconds show as 05. Negative durations show as zero.
    EXPECT_EQ(TimeUtility::FormatHhMmSs(3 * 3600 + 4 * 60 + 5.9), "03:04:05");
    EXPECT_EQ(TimeUtility::FormatMmSs(25 * 60), "25:00");
    EXPECT_EQ(TimeUtility::FormatMmSs(-3), "00:00");
}

TEST_F(TimerFixture, DayChangeAfterThreeMidnightsIsRaisedOnThreeSuccessiveSeconds)
{
    ScopedTimeZone tz("Europe/Berlin");
    DateTime now = TimeUtility::MakeLocal(2026, 3, 27, 12, 0, 0);
    // The provider refers to the local variable, so moving now moves the wall clock. It has to be
    // cleared before this function returns.
    TimeUtility::SetNowProvider([&now] { return now; });

    TempFolder dir;
    ShellComponents shell(dir.path());
    EventCounter crossDay(*shell.events, CrossDayEventArgs::EventId);
    EventCounter perSecond(*shell.events, UpdatePerSecondEventArgs::EventId);

    shell.timer->InitTimer();
    EXPECT_EQ(shell.timer->GetDayRefreshTime(), TimeUtility::MakeLocal(2026, 3, 28));

    // The device was off; it wakes on the 30th, past the midnights of the 28th, the 29th (a
    // 23-hour day) and the 30th.
    now = TimeUtility::MakeLocal(2026, 3, 30, 10, 0, 0);
    std::vector<int> crossDaysPerSecond;
    for (int second = 0; second < 4; ++second) {
        int before = crossDay.count;
        frame(1);
        shell.pumpEvents();
        crossDaysPerSecond.push_back(crossDay.count - before);
        now += std::chrono::seconds(1);
    }
    // One missed midnight is raised per second: the 28th, the 29th, then the 30th. The fourth
    // second finds the refresh time at the 31st, still ahead, and raises nothing.
    EXPECT_EQ(crossDaysPerSecond, (std::vector<int>{1, 1, 1, 0}));
    EXPECT_EQ(perSecond.count, 4);
    EXPECT_EQ(shell.timer->GetDayRefreshTime(), TimeUtility::MakeLocal(2026, 3, 31));
    TimeUtility::SetNowProvider(nullptr);
}
