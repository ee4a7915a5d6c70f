/*
 * Pins down how a ball chain is built from a level's settings: linked groups, zone positions,
 * special balls, covers, colour runs and the hand-written head. The first two tests call the group
 * and position steps directly; the rest go through generate(), which passes a config and two
 * random sources to GeneratorBalls. The engine source drives colour picks and layer rolls, the
 * shared source the positions of specials and covers. Scripted sources fix the draws, so their
 * values must stand in the order the generator asks for them.
 */
#include "levels/GameBallsGenerator.h"

#include "ScriptedRandom.h"

#include <gtest/gtest.h>

namespace {

// Four of the six colours are on by default, which leaves the rule against repeated colours
// something to choose from.
BallsConfigData colours(int total, std::vector<int> on = {1, 1, 1, 1, 0, 0})
{
    BallsConfigData c;
    c.TotalNum = total;
    c.BallTypes = std::move(on);
    c.BallSpeed = 3;
    return c;
}

std::vector<BallData> generate(const BallsConfigData& c, IBallRandomSource& engine, IBallRandomSource& shared)
{
    std::vector<BallData> balls;
    // Both sources have the same type, so the compiler would not notice a swap: engine goes first,
    // shared second.
    GameBallsGenerator::GeneratorBalls(c, balls, engine, shared, platform::Vec3(1, 2, 3));
    return balls;
}

} // namespace

TEST(GameBallsGenerator, LinkGroupsFavourTheLargestGroups)
{
    struct Case
    {
        std::vector<int> counts, prs;
        std::vector<int> groups;
    };
    // The first percentage is for pairs and the second for triples: {0, 100} turns six balls into
    // two triples. The group sizes add up to the summed counts, with singles filling the rest, so
    // ten balls at {30, 20} give 3 + 2 + 5 x 1 = 10.
    for (const Case& c :
         {Case{{4}, {}, {1, 1, 1, 1}}, Case{{6}, {50}, {2, 2, 1, 1}}, Case{{5}, {100}, {2, 2, 1}},
          Case{{10}, {30, 20}, {3, 2, 1, 1, 1, 1, 1}}, Case{{3, 3}, {0, 100}, {3, 3}}, Case{{}, {50}, {}}}) {
        float total = 0;
        for (int p : c.prs)
            total += static_cast<float>(p);
        EXPECT_EQ(GameBallsGenerator::CalcLinkBallGroups(c.counts, c.prs, total), c.groups)
            << c.counts.size() << " zones, " << c.prs.size() << " percentages";
    }
}

TEST(GameBallsGenerator, ZonesSplitTheChainIntoEqualSlots)
{
    // R = 40, counts [2, 2]: zones [0, 20) and [20, 40), slots 10 wide.
    ScriptedRandom shared({0, 9, 0, 0, 0, 5, 0, 3});
    // Each ball takes two draws, a group and then an offset. The offsets 9, 0, 5 and 3 on the slot
    // starts 0, 10, 20 and 30 give 9, 10, 25 and 33.
    const auto positions = GameBallsGenerator::GeneratorPosListOfLevelConfig(40, {2, 2}, {}, shared);
    EXPECT_EQ(positions, (std::vector<int>{9, 10, 25, 33}));
    ASSERT_EQ(shared.asked.size(), 8u);
    EXPECT_EQ(shared.asked[0], std::make_pair(0, 4));  // group pick among four singles
    EXPECT_EQ(shared.asked[1], std::make_pair(0, 10)); // position within the slot

    // A linked group of two takes two slots' width and repeats its position for both balls.
    ScriptedRandom linked({0, 13});
    EXPECT_EQ(GameBallsGenerator::GeneratorPosListOfLevelConfig(40, {2}, {100}, linked),
              (std::vector<int>{13, 13}));
    // One zone of 40 for two balls has slots 20 wide, so the pair's offset is drawn from 2 x 20 =
    // 40.
    EXPECT_EQ(linked.asked[1], std::make_pair(0, 40));
    EXPECT_TRUE(GameBallsGenerator::GeneratorPosListOfLevelConfig(40, {}, {}, linked).empty());
}

TEST(GameBallsGenerator, SpecialBallsTakeTurnsByPriority)
{
    // Lava and sharp both at 12: lava wins, sharp follows at 13.
    BallsConfigData c = colours(20);
    c.LavaBallNum = {1};
    c.SharpBallNum = {1};
    c.BirdBallPos = {5};
    c.BirdBallIce = {2};
    ScriptedRandom engine;
    ScriptedRandom shared({0, 12, 0, 12});
    const auto balls = generate(c, engine, shared);
    // Specials come on top of TotalNum: 20 coloured balls plus lava, sharp and bird make 23. A
    // failed ASSERT leaves the test, so the indexes below are not read from a chain that is too
    // short.
    ASSERT_EQ(balls.size(), 23u);
    EXPECT_EQ(balls[12].TypeId(), 9);
    EXPECT_EQ(balls[13].TypeId(), 11);
    EXPECT_EQ(balls[5].TypeId(), 7);
    EXPECT_EQ(balls[5].IceNum, 2);
    EXPECT_FALSE(balls[5].IsNormal);
    for (const BallData& b : balls) {
        EXPECT_TRUE(b.IsTrailBall);
        EXPECT_FLOAT_EQ(b.Speed, 3.0f);
        EXPECT_EQ(b.BornPos, platform::Vec3(1, 2, 3));
        EXPECT_EQ(b.IsNormal, b.TypeId() >= 1 && b.TypeId() <= 6);
    }
    // A broken run never continues with the same colour; after a special ball any colour may come.
    for (size_t i = 1; i < balls.size(); ++i) {
        if (balls[i].IsNormal && balls[i - 1].IsNormal) {
            EXPECT_NE(balls[i].TypeId(), balls[i - 1].TypeId()) << i;
        }
    }
}

TEST(GameBallsGenerator, CoversLandOnColouredBallsWithTheirLayers)
{
    BallsConfigData c = colours(6);
    c.TengBallNum = {1};
    c.TengLayerProbality = {50, 50};
    c.IceBallNum = {1};
    c.LavaBallNum = {1};
    // Lava at 0, vine at 0, ice at 0: the lava ball wears nothing, the vine goes to ball 1 and the
    // ice, which waits behind it, to ball 2.
    ScriptedRandom shared({0, 0, 0, 0, 0, 0});
    // Ball 1: colour pick, then the layer rolls 60 (fails 50) and 40 (succeeds): 3 layers.
    ScriptedRandom engine({0, 60, 40});
    const auto balls = generate(c, engine, shared);
    // Vine and ice cover existing balls and add none, so only the lava ball lengthens the chain: 6
    // + 1 = 7.
    ASSERT_EQ(balls.size(), 7u);
    EXPECT_EQ(balls[0].TypeId(), 9);
    EXPECT_EQ(balls[0].TengNum + balls[0].IceNum, 0);
    EXPECT_EQ(balls[1].TengNum, 3);
    EXPECT_EQ(balls[1].IceNum, 0);
    EXPECT_EQ(balls[2].IceNum, 1);
}

TEST(GameBallsGenerator, CertainRunsAreExactlyThreeLong)
{
    BallsConfigData c = colours(60);
    // With both chances at 100 a run is sure to reach its second and third ball and then stops, so
    // 60 balls split into 20 runs whatever the seeds draw.
    c.BallProbability = {100, 100};
    SeededBallRandomSource engine(11), shared(12);
    const auto balls = generate(c, engine, shared);
    ASSERT_EQ(balls.size(), 60u);
    for (size_t i = 0; i < balls.size(); i += 3) {
        EXPECT_EQ(balls[i].TypeId(), balls[i + 1].TypeId());
        EXPECT_EQ(balls[i].TypeId(), balls[i + 2].TypeId());
        // The last run starts at 57 and has no successor; without this check index 60 would be
        // read past the end.
        if (i + 3 < balls.size()) {
            EXPECT_NE(balls[i].TypeId(), balls[i + 3].TypeId());
        }
    }
}

TEST(GameBallsGenerator, TheHandWrittenHeadComesFirst)
{
    BallsConfigData c = colours(10);
    // The x is no valid token and uses up no place, so 10 - 3 = 7 balls remain to be generated. In
    // 2-2-3 the parts are type 2, cover kind 2 (ice) and an amount of 3.
    c.customLevelBalls = "1|2-2-3|x|5";
    ScriptedRandom engine, shared;
    const auto balls = generate(c, engine, shared);
    ASSERT_EQ(balls.size(), 10u); // 3 head balls and L - 3 generated
    EXPECT_EQ(balls[0].TypeId(), 1);
    EXPECT_EQ(balls[1].TypeId(), 2);
    EXPECT_EQ(balls[1].IceNum, 3);
    EXPECT_EQ(balls[2].TypeId(), 5);
    EXPECT_EQ(GameBallsGenerator::GeneratedLength(c), 7);

    std::vector<std::string> skipped;
    // The bar at the end leaves an empty piece that is neither a token nor reported as skipped.
    // The two-part 1-2 is rejected, while the accepted tokens have one part or three.
    const auto tokens = GameBallsGenerator::ParseCustomLevelBalls("3-1-2|4-3-1|6-4-1|7|12|99|1-2|", &skipped);
    ASSERT_EQ(tokens.size(), 5u);
    EXPECT_EQ(tokens[0].CoverKind, 1);
    EXPECT_EQ(skipped, (std::vector<std::string>{"99", "1-2"}));

    // A head as long as the chain: nothing is drawn.
    BallsConfigData all = colours(2);
    // Three head balls exceed the TotalNum of 2; the head is not cut, so the chain has 3 balls.
    all.customLevelBalls = "1|2|3";
    ScriptedRandom quietEngine, quietShared;
    EXPECT_EQ(generate(all, quietEngine, quietShared).size(), 3u);
    EXPECT_TRUE(quietEngine.asked.empty());
    EXPECT_TRUE(quietShared.asked.empty());
}

TEST(GameBallsGenerator, TooFewColoursDoNotCrash)
{
    SeededBallRandomSource engine(5), shared(6);
    for (const std::vector<int>& on :
         {std::vector<int>{0, 0, 1, 0, 0, 0}, std::vector<int>{}, std::vector<int>{0, 0}}) {
        // One colour, no list at all and a short list of zeros leave no second colour to switch
        // to. The chain must still reach full length with types from 1 to 6.
        const auto balls = generate(colours(20, on), engine, shared);
        ASSERT_EQ(balls.size(), 20u);
        for (const BallData& b : balls)
            EXPECT_TRUE(b.TypeId() >= 1 && b.TypeId() <= 6);
    }
}
