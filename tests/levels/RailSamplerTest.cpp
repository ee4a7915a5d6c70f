#include "levels/CommonBezierU.h"
#include "levels/LevelEditorTrakBezierU.h"
#include "levels/TrakBezierU.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using platform::Vec3;

namespace {

bool allFinite(const std::vector<Vec3>& points)
{
    for (const Vec3& p : points)
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
            return false;
    return true;
}

float maxGap(const std::vector<Vec3>& points)
{
    float gap = 0;
    for (size_t i = 1; i < points.size(); ++i)
        gap = std::max(gap, platform::Vec2::distance(points[i - 1].xy(), points[i].xy()));
    return gap;
}

} // namespace

TEST(RailSampler, ThreePointsMakeOneCurveFromFirstToLast)
{
    const std::vector<Vec3> rp = {{0, 0, 0}, {2, 3, 1}, {4, 0, 2}};
    const auto pieces = LevelEditorTrakBezierU::Pieces(rp);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].P0, rp[0]);
    EXPECT_EQ(pieces[0].P2, rp[2]);

    const auto points = LevelEditorTrakBezierU::GetPointsOnlyDraw(rp, 0.1f);
    ASSERT_FALSE(points.empty());
    // The first control point is not a rail point, the last one is.
    EXPECT_GT(Vec3::distance(points.front(), rp[0]), 0.05f);
    EXPECT_NEAR(points.back().x, 4.0f, 1e-3f);
    EXPECT_NEAR(points.back().y, 0.0f, 1e-3f);
    EXPECT_NEAR(points.back().z, 2.0f, 1e-3f);
    // Equal arc length in x-y: every sample the same distance from the one before.
    EXPECT_NEAR(maxGap(points), 0.1f, 0.01f);
}

TEST(RailSampler, FourPointsMeetAtTheMidpointOfTheInnerPoints)
{
    const std::vector<Vec3> rp = {{0, 0, 0}, {1, 3, 0}, {4, 3, 0}, {5, 0, 0}};
    const auto pieces = LevelEditorTrakBezierU::Pieces(rp);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].P2, Vec3(2.5f, 3, 0));
    EXPECT_EQ(pieces[1].P0, Vec3(2.5f, 3, 0));
    EXPECT_EQ(pieces[1].P2, rp[3]);

    const int firstSteps = CommonBezierU::Init(pieces[0].P0, pieces[0].P1, pieces[0].P2, 0.1f);
    const auto points = LevelEditorTrakBezierU::GetPointsOnlyDraw(rp, 0.1f);
    ASSERT_GT(points.size(), static_cast<size_t>(firstSteps));
    // The first curve's last sample is its end, the joint.
    EXPECT_NEAR(points[static_cast<size_t>(firstSteps) - 1].x, 2.5f, 1e-3f);
    EXPECT_NEAR(points[static_cast<size_t>(firstSteps) - 1].y, 3.0f, 1e-3f);
    EXPECT_NEAR(points.back().x, 5.0f, 1e-3f);
}

TEST(RailSampler, TooFewPointsGiveNothing)
{
    EXPECT_TRUE(LevelEditorTrakBezierU::GetPointsOnlyDraw({}, 0.1f).empty());
    const std::vector<Vec3> two = {{0, 0, 0}, {1, 1, 0}};
    EXPECT_TRUE(LevelEditorTrakBezierU::GetPointsOnlyDraw(two, 0.1f).empty());
    EXPECT_TRUE(LevelEditorTrakBezierU::GetFinallyPosList({}).empty());
}

TEST(RailSampler, StepRuleRoundsToTheNearestWholeStep)
{
    struct Case
    {
        float length, speed;
        int steps;
    };
    for (const Case& c :
         {Case{1.02f, 0.1f, 10}, Case{1.04f, 0.1f, 10}, Case{1.06f, 0.1f, 11}, Case{0.04f, 0.1f, 0},
          Case{0.06f, 0.1f, 1}, Case{0.0f, 0.1f, 0}, Case{1.0f, 0.0f, 0}, Case{NAN, 0.1f, 0},
          Case{INFINITY, 0.1f, 0}, Case{1.0e30f, 0.1f, 1 << 20}})
        EXPECT_EQ(BezierStepCount(c.length, c.speed), c.steps) << c.length << " / " << c.speed;

    // A straight-ish curve of length 1 measured by the sampler itself.
    const int steps = CommonBezierU::Init({0, 0, 0}, {0.5f, 0.3f, 0}, {1, 0, 0}, 0.1f);
    EXPECT_EQ(steps, BezierStepCount(CommonBezierU::TotalLength(), 0.1f));
    EXPECT_FALSE(CommonBezierU::GetAnchorPointRB(-1).has_value());
    EXPECT_FALSE(CommonBezierU::GetAnchorPointRB(static_cast<float>(steps) + 1).has_value());
    ASSERT_TRUE(CommonBezierU::GetAnchorPointRB(0).has_value());
    EXPECT_FLOAT_EQ((*CommonBezierU::GetAnchorPointRB(0))[0], 0.0f);
}

TEST(RailSampler, ClosedFormMatchesTheCurveOnOrdinaryPieces)
{
    // A quarter-circle-like piece: the closed form is used and agrees with the sampled polyline.
    CommonBezierU::Init({0, 0, 0}, {3, 0, 0}, {3, 3, 0}, 0.01f);
    QuadraticArcLength arc;
    arc.Set(4.0f * (3 * 3 + 3 * 3), 4.0f * (-3 * 6 + 0), 36.0f);
    EXPECT_TRUE(arc.UsesClosedForm());
    const std::vector<Vec3> rp = {{0, 0, 0}, {3, 0, 0}, {3, 3, 0}};
    const auto points = LevelEditorTrakBezierU::GetPointsOnlyDraw(rp, 0.01f);
    float polyline = Vec3::distance(Vec3{}, points.front());
    for (size_t i = 1; i < points.size(); ++i)
        polyline += Vec3::distance(points[i - 1], points[i]);
    EXPECT_NEAR(CommonBezierU::TotalLength(), polyline, 1e-3f);
}

TEST(RailSampler, DegenerateCurvesNeverGiveNaN)
{
    const std::vector<std::vector<Vec3>> rails = {
        {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}},            // a 45-degree line stays collinear after the bend
        {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, // a straight line
        {{1, 1, 0}, {1, 1, 0}, {1, 1, 0}},            // one point three times
        {{0, 0, 0}, {5, 5.00001f, 0}, {10, 10, 0}},   // nearly straight
        {{0, 0, 0}, {4, 0.0001f, 0}, {8, 0, 0}, {12, 0.0002f, 0}, {16, 0, 0}},
        {{0, 0, 0}, {2, 0, 0}, {1, 0, 0}},    // turns back on itself
        {{-3, 2, 0}, {-3, 2, 0}, {4, -1, 0}}, // control point on the start
        {{1e6f, 1e6f, 0}, {1e6f + 1, 1e6f, 0}, {1e6f + 2, 1e6f + 1, 0}},
    };
    for (const auto& rp : rails) {
        const auto points = LevelEditorTrakBezierU::GetPointsOnlyDraw(rp, 0.1f);
        EXPECT_TRUE(allFinite(points)) << rp[1].x;
        for (const auto& p : LevelEditorTrakBezierU::GetPoints(rp, 0.1f))
            for (float v : p)
                EXPECT_TRUE(std::isfinite(v));
    }
    // The 45-degree line: the bend lands on the end point, so the piece runs straight and its
    // samples keep the line's length and shape.
    const auto line =
        LevelEditorTrakBezierU::GetPointsOnlyDraw(std::vector<Vec3>{{0, 0, 0}, {1, 1, 0}, {2, 2, 0}}, 0.1f);
    ASSERT_EQ(line.size(), 28u); // 2 * sqrt(2) / 0.1
    for (const Vec3& p : line)
        EXPECT_NEAR(p.x, p.y, 1e-3f);
    EXPECT_NEAR(line.back().x, 2.0f, 1e-3f);
    EXPECT_NEAR(maxGap(line), 0.101f, 0.01f);

    // Nearly straight pieces that escape the bend keep their real length.
    CommonBezierU::Init({0, 0, 0}, {5, 5.00001f, 0}, {10, 10, 0}, 0.1f);
    EXPECT_NEAR(CommonBezierU::TotalLength(), std::sqrt(200.0f), 1e-2f);
}

TEST(RailSampler, IntegerSamplerFallsInZAndKeepsItsGrid)
{
    const std::vector<Point> rp = {{0, 0}, {3, 4}, {6, 0}, {9, 4}};
    const auto points = TrakBezierU::GetPoints(rp, 0.1f);
    ASSERT_GT(points.size(), 10u);
    const float n = static_cast<float>(points.size());
    EXPECT_FLOAT_EQ(points.front()[2], 10.0f);
    EXPECT_NEAR(points.back()[2], 10.0f / n, 1e-4f);
    for (size_t i = 1; i < points.size(); ++i)
        EXPECT_LT(points[i][2], points[i - 1][2]);
    // The joint is the integer midpoint of (3, 4) and (6, 0): (4, 2).
    const int first = TrakBezierU::Init({0, 0}, {3, 4}, {4, 2}, 0.1f);
    EXPECT_NEAR(points[static_cast<size_t>(first) - 1][0], 4.0f, 1e-3f);
    EXPECT_NEAR(points[static_cast<size_t>(first) - 1][1], 2.0f, 1e-3f);
    // Collinear integer points are bent too and stay finite.
    for (const auto& p : TrakBezierU::GetPoints(std::vector<Point>{{0, 0}, {1, 1}, {2, 2}}, 0.1f))
        for (float v : p)
            EXPECT_TRUE(std::isfinite(v));
}

TEST(RailSampler, FinallyPosListKeepsPointsAtLeastAThirdApart)
{
    const std::vector<Vec3> in = {{0, 0, 0}, {0.1f, 0, 0}, {0.3f, 0, 0}, {0.5f, 0, 0}, {0.7f, 0, 0}};
    const auto out = LevelEditorTrakBezierU::GetFinallyPosList(in);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[1], Vec3(0.3f, 0, 0));
    EXPECT_EQ(out[2], Vec3(0.7f, 0, 0));
}
