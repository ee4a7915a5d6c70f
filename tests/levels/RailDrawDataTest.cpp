/*
 * Builds a straight rail of 31 points, turns it into a path and then a draw layout, and checks the
 * bridge spans and the two end markers against the input points.
 */
#include "levels/BallPathBuilder.h"
#include "levels/RenderLineData.h"

#include <gtest/gtest.h>

#include <cmath>

using platform::Vec3;

TEST(RailDrawData, BridgeSpansAndMarkersFollowThePath)
{
    std::vector<PathPointConfigData> points;
    // Two runs are flagged: 5 to 9, and 20 alone. Last is inclusive, so the single point gives a
    // span with First equal to Last.
    for (int i = 0; i <= 30; ++i)
        points.push_back({Vec3(-0.1f * i, 0, 0), (i >= 5 && i <= 9) || i == 20});
    const auto path = BallPathBuilder::Build(points);
    const RailDrawLayout layout = RailDrawData::Build(points, path);

    ASSERT_EQ(layout.LinePositions.size(), points.size());
    ASSERT_EQ(layout.Bridges.size(), 2u);
    EXPECT_EQ(layout.Bridges[0].First, 5);
    EXPECT_EQ(layout.Bridges[0].Last, 9);
    EXPECT_EQ(layout.Bridges[1].First, 20);
    EXPECT_EQ(layout.Bridges[1].Last, 20);
    EXPECT_EQ(layout.Bridges[0].To, points[9].PathPoint);
    EXPECT_EQ(layout.StartPosition, points.front().PathPoint);
    EXPECT_EQ(layout.EndPosition, points.back().PathPoint + Vec3(0, 0, -0.2f));
    // The rail runs toward -x: the start marker is turned half round about z, never mirrored.
    EXPECT_NEAR(std::fabs(layout.StartAngleZ), 180.0f, 1e-3f);

    const RenderLineData line(0, -1, points);
    EXPECT_EQ(line.TypeId(), -1);
    EXPECT_EQ(line.LinePoints().size(), points.size());
}
