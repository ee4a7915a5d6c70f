/*
 * Checks the life of the game's event records: made by Create, carried by the bus and recycled
 * through a shared pool. Release resets a record's payload and keeps the object for the next
 * Create, so a pointer held past that point may soon show another event's data. Delivery goes by
 * event id, which is why the ids must differ between classes. A fired record waits in the bus
 * until Update hands it to the handlers subscribed to its id.
 */
#include "shell/GameEvents.h"

#include "platform/framework/EventBus.h"
#include "platform/framework/ReferencePool.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using platform::ReferencePool;

TEST(GameEventsTest, EveryEventClassHasItsOwnId)
{
    const std::vector<int> ids = {
        LoadLevelCompleteArgs::EventId,
        LoadLevelManifestCompleteArgs::EventId,
        LoadLocalDataSuccessEventArgs::EventId,
        LoadLocalDataFailedEventArgs::EventId,
        LoadUserDataSuccessEventArgs::EventId,
        LoadGameDataCompleteEventArgs::EventId,
        BallCountRefreshEventArgs::EventId,
        BeCollectedEventArgs::EventId,
        ScoreUpdateEventArgs::EventId,
        StartDoSkillEventArgs::EventId,
        GeneralEnergyEventArgs::EventId,
        RefreshEnergyEventArgs::EventId,
        TargetUpdateEventArgs::EventId,
        SkillNumUpdateEventArgs::EventId,
        CoinsUpdateEventArgs::EventId,
        TaskActiceUpdateEventArgs::EventId,
        LifeUpdateEventArgs::EventId,
        ReviveRewardAdsCompleteEventArgs::EventId,
        StoreUpdateEventArgs::EventId,
        TaskItemsUpdateEventArgs::EventId,
        TaskLastTimeUpdateEventArgs::EventId,
        ActivityDailyRewardRefreshEventArgs::EventId,
        MenuAreaChangeEventArgs::EventId,
        UpdatePerSecondEventArgs::EventId,
        CrossDayEventArgs::EventId,
    };
    // A set drops duplicates, so the sizes agree only when all ids differ. A new event class is
    // covered once its id is added to the list by hand.
    EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), ids.size());

    auto* e = CrossDayEventArgs::Create();
    // The id read from an instance must equal the static one, since handlers subscribe with the
    // static id.
    EXPECT_EQ(e->Id(), CrossDayEventArgs::EventId);
    ReferencePool::Release(e);
}

TEST(GameEventsTest, RecordsComeFromThePoolAndAreClearedOnRelease)
{
    auto* first = BeCollectedEventArgs::Create(CollectionType::Bird, platform::Vec2(12, 34));
    EXPECT_EQ(first->CollectionType, CollectionType::Bird);
    EXPECT_EQ(first->ScreenPos, platform::Vec2(12, 34));
    ReferencePool::Release(first);
    // Fairy is the value a cleared record falls back to, which is why the payload above uses Bird:
    // a reset that did nothing would show. Reading the record here relies on the pool keeping it
    // allocated.
    EXPECT_EQ(first->CollectionType, CollectionType::Fairy);
    EXPECT_EQ(first->ScreenPos, platform::Vec2());

    // The released record is handed out again with the new payload.
    auto* again = BeCollectedEventArgs::Create(CollectionType::Fairy, platform::Vec2(1, 2));
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->ScreenPos, platform::Vec2(1, 2));
    ReferencePool::Release(again);

    auto* task = TaskItemsUpdateEventArgs::Create(1202);
    EXPECT_EQ(task->ClaimTaskId, 1202);
    ReferencePool::Release(task);
    // The cleared value is -1 and not 0, unlike the ball counts below.
    EXPECT_EQ(task->ClaimTaskId, -1);

    auto* text = TaskLastTimeUpdateEventArgs::Create("01:02:03");
    ReferencePool::Release(text);
    EXPECT_TRUE(text->ShowTime.empty());

    auto* balls = BallCountRefreshEventArgs::Create(40, 7);
    ReferencePool::Release(balls);
    EXPECT_EQ(balls->MaxValue, 0);
    EXPECT_EQ(balls->CurValue, 0);

    // The address is just a non-null marker that the test does not dereference; it makes the null
    // after Release meaningful.
    auto* load = LoadGameDataCompleteEventArgs::Create(reinterpret_cast<SurvivalGame*>(0x10), 1.0f);
    ReferencePool::Release(load);
    EXPECT_EQ(load->SurvivalGame, nullptr);
    EXPECT_EQ(load->Progress, 0.0f);
}

TEST(GameEventsTest, PayloadArrivesOnTheNextBusUpdate)
{
    platform::EventBus bus;
    std::vector<std::string> seen;
    // The cast holds because the handler is subscribed to this one id, so no other record type
    // reaches it.
    auto handler = platform::EventHandler::make(&seen, 1, [&seen](void*, platform::GameEventArgs& e) {
        seen.push_back(static_cast<LoadLocalDataSuccessEventArgs&>(e).LocalDataName);
    });
    bus.Subscribe(LoadLocalDataSuccessEventArgs::EventId, handler);
    bus.Fire(nullptr, LoadLocalDataSuccessEventArgs::Create("UserData"));
    // Nobody subscribes to this id, so the record must pass through Update without adding "Other"
    // to the list.
    bus.Fire(nullptr, LoadLocalDataFailedEventArgs::Create("Other"));
    EXPECT_TRUE(seen.empty());
    bus.Update();
    EXPECT_EQ(seen, std::vector<std::string>{"UserData"});
}
