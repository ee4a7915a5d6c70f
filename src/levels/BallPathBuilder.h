#pragma once
// The ball path: a rail's sampled points cut into samples 0.01 apart, and the indices derived
// from its length. Pure functions; Ball::GenerateBallPath stores the result for the running level.
#include "levels/BallPathPoint.h"
#include "levels/RailConfig.h"

#include <vector>

struct BallPathMetrics
{
    int Length = 0;
    int HalfPath = 0;
    int EndIndex = -1;
    int SkillEndBombIndex = 0;
    int DeathHintIndex = 0;
};

class BallPathBuilder
{
public:
    static constexpr float DividePathWidth = 0.01f;
    static constexpr float BallRadius = 0.96f;

    static std::vector<BallPathPoint> Build(const std::vector<PathPointConfigData>& points,
                                            float width = DividePathWidth, float ballRadius = BallRadius);
    // Appends the samples of the segment from point0 (whose bridge flag they carry) toward point1;
    // point1 itself is the first sample of the next segment.
    static void SubdividePath(platform::Vec3 point0, bool isUnderGround, platform::Vec3 point1,
                              std::vector<BallPathPoint>& pathPoints, float width = DividePathWidth,
                              float ballRadius = BallRadius);
    // Samples a segment of this length gets: the whole quotient, plus one when its fraction exceeds
    // the width itself.
    static int SegmentSampleCount(float distance, float width = DividePathWidth);
    static BallPathMetrics Measure(int length, int ballRadiusIndex = 96);
};
