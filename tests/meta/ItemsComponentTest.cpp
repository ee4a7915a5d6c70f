// The inventory over the save record: the starting inventory, clamps, time limits, missing ids.
#include "meta/MetaTestSupport.h"
#include "support/TempFolder.h"

#include "shell/GameEvents.h"

#include <gtest/gtest.h>

namespace {

const DateTime kNoon = TimeUtility::MakeLocal(2024, 3, 5, 12, 0, 0);

// Reads the raw record and not the inventory. A missing id gives -1, so a check for 0 also proves
// that the entry exists. For a limit item the value is an end time in seconds, not a count.
double savedData(const UserData& d, ItemType id)
{
    for (const ItemData& i : d.SkillDatas)
        if (i.Id == static_cast<int>(id))
            return i.Data;
    return -1;
}

} // namespace

TEST(ItemsComponent, FirstStartGivesFiveLivesAndNothingElseAndSavesIt)
{
    ManualClock clock(kNoon);
    TempFolder save;
    {
        MetaComponents m(save.path());
        m.Init(false);
        EXPECT_EQ(m.record().SkillDatas.size(), 13u);
        EXPECT_EQ(m.items->GetItemNum(ItemType::Life), 5);
        EXPECT_EQ(m.items->GetCoins(), 0);
        for (ItemType t : {ItemType::TimeBomb, ItemType::Freeze, ItemType::Hammer, ItemType::Active})
            EXPECT_EQ(m.items->GetItemNum(t), 0);
        for (ItemType t : {ItemType::TimeBomb, ItemType::EnergyDash, ItemType::LandMine, ItemType::Life})
            EXPECT_FALSE(m.items->IsInTimeLimit(t));
    }
    MetaComponents again(save.path());
    // Loads the record without Init, so the inventory has no chance to fill in defaults and the
    // checks see what the first run wrote.
    again.userData->LoadUserData();
    again.pump();
    EXPECT_EQ(savedData(again.record(), ItemType::Life), 5); // written at once, not at the next change
    EXPECT_EQ(savedData(again.record(), ItemType::LimitLife), 0);
}

TEST(ItemsComponent, CountsAreClampedAndSpendingIsCounted)
{
    ManualClock clock(kNoon);
    TempFolder save;
    MetaComponents m(save.path());
    m.Init(false);
    struct Case
    {
        ItemType item;
        int start;
        int add;
        int expected;
    } cases[] = {
        {ItemType::GoldCoins, 3, -5, 0},
        {ItemType::GoldCoins, 2147483600, 1000, 2147483647},
        {ItemType::GoldCoins, 2147483647, -2147483647, 0},
        {ItemType::Hammer, 2, -1, 1},
        {ItemType::Hammer, 0, -1, 0},
        {ItemType::Life, 4, 3, 5},
        {ItemType::Life, 1, -4, 0},
        {ItemType::Active, 10, 2147483647, 2147483647},
    };
    for (const Case& c : cases) {
        // Reset brings an item to 0, Life included: the row 1 - 4 expects 0, while a reset to five
        // lives would end at 1.
        m.items->ResetItemData(c.item);
        m.items->AddItemData(c.item, c.start);
        // The sums go past what an int holds: 2147483600 + 1000 must stop at 2147483647 and not
        // wrap. Life stops at 5, so 4 + 3 gives 5, and counts do not go below zero: 3 - 5 gives 0.
        m.items->AddItemData(c.item, c.add);
        EXPECT_EQ(m.items->GetItemNum(c.item), c.expected)
            << static_cast<int>(c.item) << ": " << c.start << " + " << c.add;
        EXPECT_EQ(savedData(m.record(), c.item), c.expected);
    }
    m.items->AddItemData(ItemType::None, 5); // ignored
    EXPECT_EQ(m.record().SkillDatas.size(), 13u);
}

TEST(ItemsComponent, TimeLimitsExtendFromNowOrFromTheirEnd)
{
    ManualClock clock(kNoon);
    TempFolder save;
    MetaComponents m(save.path());
    m.Init(false);
    const double now = clock.seconds();
    m.items->AddItemData(ItemType::LimitTimeBomb, 3600);
    EXPECT_EQ(savedData(m.record(), ItemType::LimitTimeBomb), now + 3600);
    EXPECT_TRUE(m.items->IsInTimeLimit(ItemType::TimeBomb));
    EXPECT_FALSE(m.items->IsInTimeLimit(ItemType::Freeze));
    // The record holds a large end time for this id, yet as a count it reads 0, so a limit cannot
    // be mistaken for a stock of items.
    EXPECT_EQ(m.items->GetItemNum(ItemType::LimitTimeBomb), 0);
    m.items->AddItemData(ItemType::LimitTimeBomb, 1800); // still running: added to its end
    EXPECT_EQ(m.items->GetLimitEndTime(ItemType::TimeBomb), TimeUtility::GetSecondDataTime(now + 5400));

    clock.advanceMinutes(120); // ended 30 minutes ago: a new grant counts from now
    EXPECT_FALSE(m.items->IsInTimeLimit(ItemType::TimeBomb));
    m.items->AddItemData(ItemType::LimitTimeBomb, 600);
    // 120 minutes are 7200 seconds, so the new end is 7800 after the start. Adding to the old end
    // would give 5400 + 600 = 6000, which is already past.
    EXPECT_EQ(savedData(m.record(), ItemType::LimitTimeBomb), now + 7200 + 600);
    // An item without a time limit yields the time base, not an error.
    EXPECT_EQ(m.items->GetLimitEndTime(ItemType::GoldCoins), TimeUtility::TimeBase());
    EXPECT_TRUE(m.items->IsLimitItem(ItemType::LimitLife));
    EXPECT_FALSE(m.items->IsLimitItem(ItemType::Life));
    EXPECT_EQ(m.items->GetItemPrice(ItemType::Freeze), 300);
}

TEST(ItemsComponent, ClockBackEndsLimitsInTheRecordAndTheyStayEnded)
{
    ManualClock clock(kNoon);
    TempFolder save;
    {
        MetaComponents m(save.path());
        m.Init(false);
        // Seven days from noon on 5 March is 12 March. With the clock set to 2 March that end is
        // still ahead, so the end time alone would keep the limit running; it ends because the
        // start notices the clock going back.
        m.items->AddItemData(ItemType::LimitLandMine, 7 * 24 * 3600);
        m.userData->SetInGameTime();
        m.userData->SaveUserData();
    }
    clock.advanceMinutes(-3 * 24 * 60); // three days back
    MetaComponents m(save.path());
    m.Init(false);
    m.userData->SetInGameTime(); // as the preload does
    EXPECT_FALSE(m.items->IsInTimeLimit(ItemType::LandMine));
    // The next change saves the record's own list: the reset is not undone.
    m.items->AddItemData(ItemType::GoldCoins, 10);
    EXPECT_EQ(savedData(m.record(), ItemType::LimitLandMine), 0);
}

TEST(ItemsComponent, SavedInventoryMissingAnIdGetsItsDefaultAndIsSaved)
{
    ManualClock clock(kNoon);
    TempFolder save;
    {
        MetaComponents m(save.path());
        m.userData->LoadUserData();
        m.pump();
        UserData d = m.record();
        // An older record: no hammer, no unlimited lives, a count out of range and a double entry.
        d.SkillDatas = {{1, 250}, {2, 3}, {3, 1},  {4, -7}, {5, 2},  {6, 1},
                        {8, 0},   {9, 0}, {10, 0}, {11, 9}, {13, 4}, {5, 6}};
        m.userData->SetData(d);
        m.userData->SaveUserData();
    }
    {
        MetaComponents m(save.path());
        m.Init(false);
        EXPECT_EQ(m.items->GetCoins(), 250);
        EXPECT_EQ(m.items->GetItemNum(ItemType::Hammer), 0);
        // The stored -7 reads as 0 and the stored 9 lives read as 5: loading applies the same
        // limits as AddItemData.
        EXPECT_EQ(m.items->GetItemNum(ItemType::LandMine), 0);
        EXPECT_EQ(m.items->GetItemNum(ItemType::Freeze), 6); // the last entry of an id
        EXPECT_EQ(m.items->GetItemNum(ItemType::Life), 5);
        m.items->AddItemData(ItemType::Hammer, 2);
        EXPECT_EQ(m.items->GetItemNum(ItemType::Hammer), 2);
    }

    MetaComponents reread(save.path());
    reread.userData->LoadUserData();
    reread.pump();
    // Twelve entries were written with id 5 twice, so eleven ids; adding the missing 7 and 12
    // makes thirteen, and the double is gone.
    EXPECT_EQ(reread.record().SkillDatas.size(), 13u);
    EXPECT_EQ(savedData(reread.record(), ItemType::LimitLife), 0);
    EXPECT_EQ(savedData(reread.record(), ItemType::Hammer), 2);
}

TEST(ItemsComponent, ChangesAnnounceTheirItemsKind)
{
    ManualClock clock(kNoon);
    TempFolder save;
    MetaComponents m(save.path());
    m.Init(false);
    // Delivers what Init left in the queue, so those events are not counted in the first case.
    m.pump();
    struct Case
    {
        ItemType item;
        int eventId;
    } cases[] = {
        {ItemType::GoldCoins, CoinsUpdateEventArgs::EventId},
        {ItemType::Missile, SkillNumUpdateEventArgs::EventId},
        {ItemType::LimitEnergyDask, SkillNumUpdateEventArgs::EventId},
        {ItemType::Life, LifeUpdateEventArgs::EventId},
        {ItemType::LimitLife, LifeUpdateEventArgs::EventId},
        {ItemType::Active, TaskActiceUpdateEventArgs::EventId},
    };
    for (const Case& c : cases) {
        MetaEventCounter counter(*m.events, c.eventId);
        m.items->FireEvents(c.item);
        m.pump();
        EXPECT_GE(counter.count, 1) << static_cast<int>(c.item);
        const int before = counter.count;
        m.items->AddItemData(c.item, 1);
        m.pump();
        // A fresh inventory has five lives already, so adding one to Life changes nothing after
        // the clamp and is announced all the same. The comparison is with before, since FireEvents
        // has already raised the count.
        EXPECT_GT(counter.count, before) << static_cast<int>(c.item);
    }
}
