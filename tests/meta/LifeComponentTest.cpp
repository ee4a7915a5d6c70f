// Lives: offline recovery from the saved period start, the unlimited state, spending and giving back.
#include "meta/MetaTestSupport.h"
#include "support/TempFolder.h"

#include "shell/GameEvents.h"

#include <gtest/gtest.h>

namespace {

const DateTime kMorning = TimeUtility::MakeLocal(2024, 3, 5, 9, 0, 0);

// A record with `lives` hearts whose recovery period started `minutesAgo` before now.
void seedLives(const std::filesystem::path& save, ManualClock& clock, int lives, double minutesAgo)
{
    MetaComponents m(save);
    m.Init(false);
    m.items->AddItemData(ItemType::Life, lives - 5);
    m.userData->SetLifeRecoverTime(clock.seconds() - minutesAgo * 60);
    m.userData->SaveUserData();
}

} // namespace

TEST(LifeComponent, LivesRecoverWhileTheGameIsClosed)
{
    struct Case
    {
        int lives;
        double minutesAgo;
        int expectedLives;
        LifeState expectedState;
        double startMovedMinutes; // -1: no period left
        const char* countdown;
    } cases[] = {
        {2, 95, 5, LifeState::Full, -1, ""},         {1, 65, 3, LifeState::Counting, 60, "25:00"},
        {4, 29, 4, LifeState::Counting, 0, "01:00"}, {4, 30, 5, LifeState::Full, -1, ""},
        {0, 10000, 5, LifeState::Full, -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lives << " lives, " << c.minutesAgo << " minutes");
        ManualClock clock(kMorning);
        TempFolder save;
        seedLives(save.path(), clock, c.lives, c.minutesAgo);
        const double start = clock.seconds() - c.minutesAgo * 60;

        MetaComponents m(save.path());
        m.Init(false);
        EXPECT_EQ(m.life->CurLife(), c.expectedLives);
        EXPECT_EQ(m.life->CurLifeState(), c.expectedState);
        if (c.startMovedMinutes < 0) {
            EXPECT_EQ(m.record().LifeUsedTime, 0);
        } else {
            EXPECT_EQ(m.record().LifeUsedTime, start + c.startMovedMinutes * 60);
            EXPECT_EQ(m.life->TimeCount(), c.countdown);
        }
    }
}

TEST(LifeComponent, CountdownTicksAndAddsALifeWhenAPeriodEnds)
{
    ManualClock clock(kMorning);
    TempFolder save;
    seedLives(save.path(), clock, 3, 0);
    MetaComponents m(save.path());
    m.Init(false);
    m.timer->InitTimer();
    EXPECT_EQ(m.life->TimeCount(), "30:00");
    clock.advanceMinutes(29.5);
    m.events->Fire(nullptr, UpdatePerSecondEventArgs::Create());
    m.pump();
    EXPECT_EQ(m.life->TimeCount(), "00:30");
    clock.advanceMinutes(0.5);
    m.events->Fire(nullptr, UpdatePerSecondEventArgs::Create());
    m.pump();
    EXPECT_EQ(m.life->CurLife(), 4);
    EXPECT_EQ(m.life->TimeCount(), "30:00");
    EXPECT_EQ(m.life->CurLifeState(), LifeState::Counting);

    // Filled some other way: the next tick ends the wait.
    m.items->AddItemData(ItemType::Life, 1);
    m.events->Fire(nullptr, UpdatePerSecondEventArgs::Create());
    m.pump();
    EXPECT_EQ(m.life->CurLifeState(), LifeState::Full);
    EXPECT_EQ(m.record().LifeUsedTime, 0);
}

TEST(LifeComponent, StartingAndWinningALevel)
{
    ManualClock clock(kMorning);
    TempFolder save;
    MetaComponents m(save.path());
    m.Init(false);
    EXPECT_EQ(m.life->CurLifeState(), LifeState::Full);
    EXPECT_EQ(m.record().LifeUsedTime, 0);

    EXPECT_TRUE(m.life->UseLife());
    EXPECT_EQ(m.life->CurLife(), 4);
    EXPECT_EQ(m.life->CurLifeState(), LifeState::Counting);
    EXPECT_EQ(m.record().LifeUsedTime, clock.seconds());
    clock.advanceMinutes(10);
    m.life->AddALife();
    EXPECT_EQ(m.life->CurLife(), 5);
    EXPECT_EQ(m.life->CurLifeState(), LifeState::Full);
    EXPECT_EQ(m.record().LifeUsedTime, 0);

    // Out of hearts: nothing is spent and no level starts.
    m.items->AddItemData(ItemType::Life, -5);
    EXPECT_FALSE(m.life->HasLife());
    EXPECT_FALSE(m.life->UseLife());
    EXPECT_EQ(m.life->CurLife(), 0);
}

TEST(LifeComponent, UnlimitedLivesCostNothingAndEndAtTheNextRefresh)
{
    ManualClock clock(kMorning);
    TempFolder save;
    MetaComponents m(save.path());
    m.Init(false);
    m.items->AddItemData(ItemType::Life, -5);
    m.items->AddItemData(ItemType::LimitLife, 3600);
    EXPECT_EQ(m.life->CurLifeState(), LifeState::TimeLimit);
    EXPECT_TRUE(m.life->HasLife()); // zero hearts, but unlimited
    EXPECT_TRUE(m.life->UseLife());
    m.life->AddALife();
    EXPECT_EQ(m.life->CurLife(), 0);

    // The hour is over, no refresh has run yet: the start refreshes first and finds no life.
    clock.advanceMinutes(61);
    EXPECT_EQ(m.life->CurLifeState(), LifeState::TimeLimit);
    EXPECT_FALSE(m.life->UseLife());
    EXPECT_EQ(m.life->CurLifeState(), LifeState::Counting);
    EXPECT_EQ(m.life->CurLife(), 0);
}

TEST(LifeComponent, ClockBackNeverGivesNegativeLivesOrTime)
{
    ManualClock clock(kMorning);
    TempFolder save;
    seedLives(save.path(), clock, 2, 20);
    clock.advanceMinutes(-3 * 60); // three hours before the period started
    {
        MetaComponents m(save.path());
        m.Init(false);
        EXPECT_EQ(m.life->CurLife(), 2);
        EXPECT_EQ(m.life->CurLifeState(), LifeState::Counting);
        EXPECT_EQ(m.life->TimeCount(), "30:00"); // never more than one period's wait
        EXPECT_EQ(m.record().LifeUsedTime, clock.seconds());
    }
    // Clock put right again: no more than the real waiting since the restart is granted.
    clock.advanceMinutes(3 * 60);
    MetaComponents m(save.path());
    m.Init(false);
    EXPECT_LE(m.life->CurLife(), 5);
    EXPECT_GE(m.life->CurLife(), 2);
}

TEST(LifeComponent, StopBetweenSpendingAndSavingThePeriodStart)
{
    ManualClock clock(kMorning);
    TempFolder save;
    {
        MetaComponents m(save.path());
        m.Init(false);
        m.items->AddItemData(ItemType::Life, -1); // the game stops before the period start is saved
    }
    clock.advanceMinutes(5);
    MetaComponents m(save.path());
    m.Init(false);
    // Not refilled from the time base: the wait starts at the restart.
    EXPECT_EQ(m.life->CurLife(), 4);
    EXPECT_EQ(m.record().LifeUsedTime, clock.seconds());
    EXPECT_EQ(m.life->TimeCount(), "30:00");
}

TEST(LifeComponent, ARefillFillsToFiveOnceAndKeepsOverARestart)
{
    ManualClock clock(kMorning);
    TempFolder save;
    seedLives(save.path(), clock, 1, 10);
    {
        MetaComponents m(save.path());
        m.Init(false);
        m.life->RefillLife();
        EXPECT_EQ(m.life->CurLife(), 5);
        EXPECT_EQ(m.life->CurLifeState(), LifeState::Full);
        m.life->RefillLife(); // a second tap: still five
        EXPECT_EQ(m.life->CurLife(), 5);
    }
    clock.advanceMinutes(-60);
    MetaComponents m(save.path());
    m.Init(false);
    EXPECT_EQ(m.life->CurLife(), 5);
    EXPECT_EQ(m.record().LifeUsedTime, 0);
}
