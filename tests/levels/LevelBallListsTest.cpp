#include "levels/LevelBallLists.h"

#include "ScriptedRandom.h"

#include <gtest/gtest.h>

namespace {

LevelConfig smallLevel(int id, int total = 12)
{
    LevelConfig level;
    level.Id = id;
    level.generalBalls.TotalNum = total;
    level.generalBalls.BallTypes = {1, 1, 1, 1, 0, 0};
    return level;
}

std::vector<int> types(const std::vector<BallData>& balls)
{
    std::vector<int> out;
    for (const BallData& b : balls)
        out.push_back(b.TypeId());
    return out;
}

} // namespace

TEST(TrailBombs, FiveBombsAreSpreadEvenlyThroughTheChain)
{
    // The step is 30 / 5 = 6 and a bomb closes each step. These are indexes into the finished
    // list: five chain balls stand before each bomb and five after the last, 35 entries in all.
    EXPECT_EQ(LevelBallLists::TrailBombPositions(30), (std::vector<int>{5, 11, 17, 23, 29}));
    // With fewer balls than bombs the step drops to 1. Index 4 lies beyond three balls, yet it is
    // valid when bombs go in by ascending index, as each insertion lengthens the list.
    EXPECT_EQ(LevelBallLists::TrailBombPositions(3), (std::vector<int>{0, 1, 2, 3, 4}));

    std::vector<int> chain(30);
    for (int i = 0; i < 30; ++i)
        chain[static_cast<size_t>(i)] = i + 100;
    std::vector<int> bombs = {1, 2, 3, 4, 5, 6};
    // Both vectors change: the chain grows in place, and the five bombs used are removed from the
    // front of the other.
    LevelBallLists::MixTrailBombs(chain, bombs);
    ASSERT_EQ(chain.size(), 35u);
    EXPECT_EQ(bombs, (std::vector<int>{6})); // left for the caller to hide
    int k = 1;
    for (int at : {5, 11, 17, 23, 29})
        EXPECT_EQ(chain[static_cast<size_t>(at)], k++);
    EXPECT_EQ(chain[0], 100);
    EXPECT_EQ(chain[6], 105);
}

TEST(SavedBallLists, TheNewestLevelKeepsItsChainAcrossRetriesAndVisits)
{
    SeededBallRandomSource engine(7), shared(8);
    LevelBallLists lists;
    const auto newest = smallLevel(9);
    const auto first = lists.GetBallDatas(newest, 9, false, 9, engine, shared, {});
    // Here the bombs are not mixed in; they follow the twelve generated balls as a block.
    ASSERT_EQ(first.size(), 12u + 5u);
    for (size_t i = 12; i < first.size(); ++i) {
        EXPECT_EQ(first[i].TypeId(), 12);
        EXPECT_FLOAT_EQ(first[i].Speed, 3.0f);
    }
    // A retry, a visit to an older level and another retry: the same chain every time.
    EXPECT_EQ(types(lists.GetBallDatas(newest, 9, false, 9, engine, shared, {})), types(first));
    const auto older = lists.GetBallDatas(smallLevel(4), 4, false, 9, engine, shared, {});
    EXPECT_EQ(types(lists.GetBallDatas(newest, 9, false, 9, engine, shared, {})), types(first));

    // The older level kept its list while only the newest one was prepared in between...
    EXPECT_TRUE(lists.HasSavedList(4));
    // The level whose id equals the fourth argument has a place of its own, while older levels
    // share one, which level 5 takes over below.
    EXPECT_EQ(types(lists.GetBallDatas(smallLevel(4), 4, false, 9, engine, shared, {})), types(older));
    // ...and loses it once another older level was prepared.
    lists.GetBallDatas(smallLevel(5), 5, false, 9, engine, shared, {});
    EXPECT_FALSE(lists.HasSavedList(4));
    EXPECT_TRUE(lists.HasSavedList(9));
}

TEST(SavedBallLists, HandedOutBallsAreCopies)
{
    SeededBallRandomSource engine(1), shared(2);
    LevelBallLists lists;
    auto balls = lists.GetBallDatas(smallLevel(1), 1, false, 1, engine, shared, {});
    balls[0].IceNum = 9;
    balls[0].IsTimeMode = true;
    // The config asks for no ice, so a 9 here could only come from the edit above reaching the
    // saved list.
    const auto again = lists.GetBallDatas(smallLevel(1), 1, false, 1, engine, shared, {});
    EXPECT_EQ(again[0].IceNum, 0);
    EXPECT_FALSE(again[0].IsTimeMode);
}

TEST(SavedBallLists, TheTimedReserveBelongsToTheLevelBeingPrepared)
{
    SeededBallRandomSource engine(3), shared(4);
    LevelBallLists lists;
    const auto timed = lists.GetBallDatas(smallLevel(20, 8), 20, true, 20, engine, shared, {});
    ASSERT_EQ(lists.TimedTemplate().size(), 8u); // the generated balls, not the bombs
    std::vector<BallData> reserve;               // one batch, as the level makes it
    for (const BallData& ball : lists.TimedTemplate())
        reserve.push_back(LevelBallLists::TimedCopy(ball));
    ASSERT_EQ(reserve.size(), 8u);
    for (size_t i = 0; i < reserve.size(); ++i) {
        EXPECT_TRUE(reserve[i].IsTimeMode);
        EXPECT_EQ(reserve[i].TypeId(), timed[i].TypeId());
    }
    // Another level prepared from its saved list must not inherit the timed template.
    lists.GetBallDatas(smallLevel(3), 3, false, 20, engine, shared, {});
    EXPECT_TRUE(lists.TimedTemplate().empty());
    lists.GetBallDatas(smallLevel(20, 8), 20, true, 20, engine, shared, {});
    EXPECT_EQ(lists.TimedTemplate().size(), 8u);
}
