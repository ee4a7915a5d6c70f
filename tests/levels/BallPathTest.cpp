/*
 * Checks how a rail polyline is turned into the dense run of samples the balls move along, and
 * which speeds, distances and indices follow from it. The first two tests call the builder
 * directly with small rails. The last one works through Ball's static members, where the speed is
 * set before the path is generated and the values outlive the call that made them.
 */
#include "levels/BallPathBuilder.h"
#include "play/Ball.h"

#include <gtest/gtest.h>

#include <cmath>

using platform::Vec3;

namespace {

// Rounding keeps a quotient just under a whole number from losing a segment. The loop includes n,
// so length 30 at spacing 0.1 gives 301 points and 300 segments.
std::vector<PathPointConfigData> straightRail(float length, float spacing = 0.1f)
{
    std::vector<PathPointConfigData> points;
    const int n = static_cast<int>(std::round(length / spacing));
    for (int i = 0; i <= n; ++i)
        points.push_back({Vec3(i * spacing, 0, 0), false});
    return points;
}

} // namespace

TEST(BallPath, SegmentSubdivisionCountsCompareTheFractionWithTheWidth)
{
    struct Case
    {
        float length;
        int samples;
    };
    // Samples are 0.01 apart. A length of 0.0705 is 7.05 steps yet expects 8, so a small remainder
    // adds a sample instead of being rounded to the nearest count.
    for (const Case& c : {Case{0.05f, 5}, Case{0.055f, 6}, Case{0.0705f, 8}, Case{0.1f, 10}, Case{0.0f, 0},
                          Case{0.005f, 1}}) {
        std::vector<BallPathPoint> out;
        BallPathBuilder::SubdividePath(Vec3(1, 2, 0), false, Vec3(1 + c.length, 2, 0), out);
        EXPECT_EQ(static_cast<int>(out.size()), c.samples) << c.length;
    }
}

TEST(BallPath, SamplesLieBelowTheRailAndRollSideways)
{
    std::vector<PathPointConfigData> rail = {{Vec3(0, 0, 0), false},
                                             {Vec3(0.3f, 0.4f, 0), true},
                                             {Vec3(0.3f, 0.4f, 0), false},
                                             {Vec3(0.3f, 1.4f, 0), false}};
    const auto path = BallPathBuilder::Build(rail);
    ASSERT_EQ(path.size(), 150u); // 50 + 0 (zero-length segment) + 100; the last point is no sample
    EXPECT_EQ(path.front().Point, Vec3(0, 0, -0.48f));
    EXPECT_FALSE(path[0].IsUnderGround);
    EXPECT_FALSE(path[49].IsUnderGround);
    EXPECT_FALSE(path[50].IsUnderGround); // the zero-length segment from the bridge point adds nothing
    for (const BallPathPoint& p : path) {
        EXPECT_FLOAT_EQ(p.RotateAxis.z, 0.0f);
        EXPECT_NEAR(Vec3::dot(p.RotateAxis, p.MoveDirection), 0.0f, 1e-6f);
        EXPECT_NEAR(p.RotateAxis.length(), 1.0f, 1e-5f);
    }
    // The first segment (0.3, 0.4) has length 0.5, so its direction is (0.6, 0.8) and the sideways
    // axis starts with -0.8.
    EXPECT_NEAR(path[10].MoveDirection.x, 0.6f, 1e-5f);
    EXPECT_NEAR(path[10].RotateAxis.x, -0.8f, 1e-5f);

    std::vector<PathPointConfigData> bridged = {{Vec3(0, 0, 0), true}, {Vec3(0.05f, 0, 0), false}};
    EXPECT_TRUE(BallPathBuilder::Build(bridged).front().IsUnderGround);
    EXPECT_TRUE(BallPathBuilder::Build({{Vec3(0, 0, 0), false}}).empty());
}

TEST(BallPath, DerivedConstantsFollowThePathLength)
{
    // The slow speed is an integer half, so 5 gives 2 and 7 gives 3, while the rotation speed is
    // 60 times the speed.
    Ball::InitBallSpeed(5);
    EXPECT_EQ(Ball::SlowSpeed, 2);
    EXPECT_FLOAT_EQ(Ball::BaseLerpRotateSpeed, 300.0f);
    Ball::InitBallSpeed(7);
    EXPECT_EQ(Ball::SlowSpeed, 3);
    EXPECT_FLOAT_EQ(Ball::BaseLerpRotateSpeed, 420.0f);
    EXPECT_FLOAT_EQ(Ball::SlowRotateSpeed, 210.0f);
    EXPECT_EQ(Ball::SameColorBackSpeed, -15);
    EXPECT_EQ(Ball::Combox3BackSpeed, -19);

    Ball::GenerateBallPath(straightRail(30.0f));
    const int L = static_cast<int>(Ball::BallPath.size());
    EXPECT_EQ(L, 3000);
    // Several later values are multiples of this 96: 768 is 8 times, 960 is 10 times and 144 is
    // 1.5 times.
    EXPECT_EQ(Ball::BallRadiusIndex, 96);
    EXPECT_EQ(Ball::EndIndex, L - 1);
    EXPECT_EQ(Ball::HalfPath, L / 2);
    EXPECT_EQ(Ball::DeathHintIndex, L - 768);
    EXPECT_EQ(Ball::SkillEndBombIndex, L - 193);
    EXPECT_EQ(Ball::SupplyBallIndex, 960);
    EXPECT_EQ(Ball::InertiaRadiusIndex, 144);
    EXPECT_FLOAT_EQ(Ball::CheckBallRadius, 1.44f);
    EXPECT_FLOAT_EQ(Ball::BallHitMaxDistance, 1.44f);
    EXPECT_FLOAT_EQ(Ball::BallNeiborMinDistance, 1.152f);
    EXPECT_FLOAT_EQ(Ball::SlowRotateSpeed, Ball::BaseLerpRotateSpeed * 0.5f);

    Ball::ClearBallPath();
    EXPECT_TRUE(Ball::BallPath.empty());
    EXPECT_EQ(Ball::EndIndex, L - 1); // the other constants keep their last values
}
