/*
 * Drives a TargetComponent directly, without a running level, through its three kinds of goal:
 * collecting, clearing all and surviving a time. The fixture registers one EventComponent with the
 * game entry and counts the target updates that reach its subscription. Changes to the target only
 * queue events there, so nothing is counted until deliveredUpdates pumps the component. The mode
 * tests start with StartGame, change what is left, and then ask CheckTargetVictory.
 */
#include "platform/framework/EventComponent.h"
#include "play/TargetComponent.h"
#include "shell/GameEvents.h"

#include "support/GameEntryTestAccess.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class TargetTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The target is never handed an event component, so this one has to be registered before a
        // test makes a change that raises an update.
        GameEntryTestAccess::SetEvent(&events);
        events.Subscribe(TargetUpdateEventArgs::EventId,
                         platform::EventHandler::make(
                             this, 1, [this](void*, platform::GameEventArgs&) { ++targetUpdates; }));
    }
    void TearDown() override { GameEntryTestAccess::Clear(); }
    int deliveredUpdates()
    {
        // The handler runs inside Update, so the count has to be read after it.
        events.Update();
        return targetUpdates;
    }

    platform::EventComponent events;
    TargetComponent target;
    int targetUpdates = 0;
};

TEST_F(TargetTest, CollectionRecordCountsPositionsAndSetsTheKindBits)
{
    struct Case
    {
        std::vector<int> birds, fairies;
        int kind;
    };
    // Fairies set bit 1 of the kind and birds bit 2, however many positions there are: three birds
    // and one fairy give 2 + 1 = 3.
    const std::vector<Case> cases = {
        {{}, {}, 0},
        {{}, {3, 9}, 1},
        {{4}, {}, 2},
        {{4, 8, 12}, {3}, 3},
    };
    for (const auto& c : cases) {
        const CollectionConfigData d = TargetComponent::GetCollectionConfigData(c.birds, c.fairies);
        EXPECT_EQ(d.CollectionType, c.kind);
        EXPECT_EQ(d.BirdNum, static_cast<int>(c.birds.size()));
        EXPECT_EQ(d.FairyNum, static_cast<int>(c.fairies.size()));
    }
}

TEST_F(TargetTest, ACollectLevelIsWonWhenEveryFairyAndBirdIsCollected)
{
    // Two fairies, no birds: won after the second fairy.
    auto d = TargetComponent::GetCollectionConfigData({}, {5, 40});
    // The order differs between the two calls: StartGame takes fairies before birds, while
    // GetCollectionConfigData takes the bird list first.
    target.StartGame(TargetType::Collections, d.CollectionType, d.FairyNum, d.BirdNum, 0);
    EXPECT_EQ(target.CurCollectionType(), 1);
    EXPECT_FALSE(target.CheckTargetVictory());
    target.CollectFairy();
    EXPECT_FALSE(target.CheckTargetVictory());
    target.CollectFairy();
    EXPECT_TRUE(target.CheckTargetVictory());
    // The counts hold what is still to collect: 2, then 1, then 0.
    EXPECT_EQ(target.CurFairyNum(), 0);
    EXPECT_EQ(target.CurBirdNum(), 0);

    // Both kinds: the fairies alone do not win.
    target.StartGame(TargetType::Collections, 3, 1, 2, 0);
    target.CollectFairy();
    target.CollectBird();
    // One fairy and one of the two birds are in, so fairies stand at 0 and birds at 1.
    EXPECT_FALSE(target.CheckTargetVictory());
    target.CollectBird();
    EXPECT_TRUE(target.CheckTargetVictory());
    target.CollectBird(); // a late extra one keeps the goal met
    // The count is not held at zero (2 - 3 = -1), so the victory check has to accept values below
    // it.
    EXPECT_EQ(target.CurBirdNum(), -1);
    EXPECT_TRUE(target.CheckTargetVictory());
}

TEST_F(TargetTest, ClearAllIsNeverWonHere)
{
    target.StartGame(TargetType::ClearAll, 0, 0, 0, 0);
    // All counts and the time are zero here, which would win the other modes, so the answer has to
    // come from the mode itself.
    EXPECT_FALSE(target.CheckTargetVictory());
    target.ReduceSecond();
    target.CollectFairy();
    target.CollectBird();
    EXPECT_FALSE(target.CheckTargetVictory());
}

TEST_F(TargetTest, SurviveTimeCountsDownRaisesAnUpdatePerChangeAndIsWonAtZeroOrBelow)
{
    target.StartGame(TargetType::TimeOut, 0, 0, 0, 3);
    EXPECT_EQ(target.LastTime(), 3);
    EXPECT_EQ(target.TotalTime(), 3);
    target.ReduceSecond();
    target.ReduceSecond();
    EXPECT_FALSE(target.CheckTargetVictory());
    target.ReduceSecond();
    EXPECT_TRUE(target.CheckTargetVictory());
    target.ReduceSecond(); // the victory was not taken at once
    EXPECT_EQ(target.LastTime(), -1);
    EXPECT_TRUE(target.CheckTargetVictory());

    target.AddSecond(10); // a revive
    // Seconds are added to the overrun value, -1 + 10 = 9, which takes the victory back.
    EXPECT_EQ(target.LastTime(), 9);
    EXPECT_FALSE(target.CheckTargetVictory());
    EXPECT_EQ(target.TotalTime(), 3);

    EXPECT_EQ(targetUpdates, 0); // deferred
    // Four reduced seconds and one addition make five; StartGame raises none.
    EXPECT_EQ(deliveredUpdates(), 5);
}

TEST_F(TargetTest, StartGameLeavesTheOtherModesFieldsAlone)
{
    target.StartGame(TargetType::Collections, 2, 0, 4, 99);
    EXPECT_EQ(target.LastTime(), 0); // the seconds are not a collect level's
    target.StartGame(TargetType::TimeOut, 1, 7, 7, 60);
    EXPECT_EQ(target.CurTargetType(), TargetType::TimeOut);
    // The 1, 7 and 7 passed with the time goal are ignored, so the kind and counts of the collect
    // level before it remain.
    EXPECT_EQ(target.CurCollectionType(), 2);
    EXPECT_EQ(target.CurBirdNum(), 4);
    EXPECT_EQ(target.CurFairyNum(), 0);
    EXPECT_EQ(target.LastTime(), 60);
}

TEST_F(TargetTest, RetryRestoresTheFullTargetButKeepsTheTotalTimeOfTheStart)
{
    target.StartGame(TargetType::TimeOut, 0, 0, 0, 60);
    for (int i = 0; i < 25; ++i)
        target.ReduceSecond();
    target.AddSecond(10);
    // The time stood at 60 - 25 + 10 = 45; Retry sets its own 90 instead of adding to that.
    target.Retry(TargetType::TimeOut, 90, {}, {});
    EXPECT_EQ(target.LastTime(), 90);
    EXPECT_EQ(target.TotalTime(), 60);

    target.StartGame(TargetType::Collections, 3, 2, 1, 0);
    target.CollectFairy();
    target.CollectBird();
    // Retry takes the bird list first and counts its entries. The start had two fairies and one
    // bird, so the swapped numbers show that the lists decide.
    target.Retry(TargetType::Collections, 0, {7, 8}, {3});
    EXPECT_EQ(target.CurCollectionType(), 3);
    EXPECT_EQ(target.CurBirdNum(), 2);
    EXPECT_EQ(target.CurFairyNum(), 1);
    EXPECT_FALSE(target.CheckTargetVictory());
}

} // namespace
