/*
 * Turns a rail's control points into evenly stepped samples for balls to follow, and derives index
 * marks from the sample count. Build walks neighbouring points and SubdividePath appends each
 * stretch to one shared list, up to a fixed cap.
 */
#include "levels/BallPathBuilder.h"

#include "platform/engine/LoadLimits.h"

#include <algorithm>
#include <cmath>

using platform::Vec3;

int BallPathBuilder::SegmentSampleCount(float distance, float width)
{
    // Written as a negation so that a NaN width is refused along with zero and negative ones.
    if (!std::isfinite(distance) || !(width > 0))
        return 0;
    const float q = distance / width;
    if (!std::isfinite(q) || q <= 0)
        return 0;
    // No real rail has segments anywhere near this; keeps a broken point from exhausting memory.
    if (q > 1.0e6f)
        return 0;
    int n = static_cast<int>(std::floor(q));
    // The fraction is in steps, not distance: at width 0.25, a distance of 1.125 gives 4.5 and
    // rounds up to 5, while 1.05 gives 4.2 and stays 4.
    if (q - static_cast<float>(n) > width)
        ++n;
    return n;
}

void BallPathBuilder::SubdividePath(Vec3 point0, bool isUnderGround, Vec3 point1,
                                    std::vector<BallPathPoint>& pathPoints, float width, float ballRadius)
{
    const Vec3 delta = point1 - point0;
    const float d = delta.length();
    const int n = SegmentSampleCount(d, width);
    // Coincident points give a count of 0, so this also keeps the division by d below from
    // dividing by zero.
    if (n < 1)
        return;
    const Vec3 dir = delta / d;
    // The direction turned a quarter turn in the XY plane: moving along +x gives +y.
    const Vec3 axis = Vec3(-dir.y, dir.x, 0).normalized();
    const Vec3 lower(0, 0, -0.5f * ballRadius);
    // Sampling starts on point0 and stops short of point1, which the next segment adds as its own
    // start, so joints are not doubled.
    for (int i = 0; i < n && pathPoints.size() < platform::limits::MaxSamplesPerPath; ++i) {
        BallPathPoint p;
        p.Point = point0 + dir * (static_cast<float>(i) * width) + lower;
        p.MoveDirection = dir;
        p.RotateAxis = axis;
        p.IsUnderGround = isUnderGround;
        pathPoints.push_back(p);
    }
}

std::vector<BallPathPoint> BallPathBuilder::Build(const std::vector<PathPointConfigData>& points, float width,
                                                  float ballRadius)
{
    std::vector<BallPathPoint> path;
    if (points.size() < 2)
        return path;
    float total = 0;
    for (size_t j = 0; j + 1 < points.size(); ++j)
        total += Vec3::distance(points[j].PathPoint, points[j + 1].PathPoint);
    constexpr size_t kMost = platform::limits::MaxSamplesPerPath;
    if (std::isfinite(total) && total / width < 1.0e6f)
        path.reserve(std::min(kMost, static_cast<size_t>(total / width) + points.size() + 1));
    for (size_t j = 0; j + 1 < points.size() && path.size() < kMost; ++j)
        SubdividePath(points[j].PathPoint, points[j].IsUnderGround, points[j + 1].PathPoint, path, width,
                      ballRadius);
    // A path past the cap ends there: the total counts, not each segment.
    if (path.size() > kMost)
        path.resize(kMost);
    return path;
}

BallPathMetrics BallPathBuilder::Measure(int length, int ballRadiusIndex)
{
    // For length 100 and radius index 5 the marks are 50, 99, 89 and 60. Short paths can give
    // negative marks, and length 0 gives an EndIndex of -1.
    BallPathMetrics m;
    m.Length = length;
    m.HalfPath = length / 2;
    m.EndIndex = length - 1;
    m.SkillEndBombIndex = m.EndIndex - 2 * ballRadiusIndex;
    m.DeathHintIndex = length - 8 * ballRadiusIndex;
    return m;
}
