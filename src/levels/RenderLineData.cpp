/*
 * Turns a rail's path points and its ball path into plain drawing data. The strip takes the points
 * in order and the markers take the two ends. The underground points are grouped into stretches
 * stored beside them.
 */
#include "levels/RenderLineData.h"

#include <cmath>

using platform::Vec3;

std::vector<BridgeSpan> RailDrawData::BridgeSpans(const std::vector<PathPointConfigData>& points)
{
    std::vector<BridgeSpan> spans;
    for (size_t i = 0; i < points.size(); ++i) {
        if (!points[i].IsUnderGround)
            continue;
        // Flags 0,1,1,0,1 give the spans 1..2 and 4..4; a lone flagged point is a span with equal
        // ends.
        size_t j = i;
        while (j + 1 < points.size() && points[j + 1].IsUnderGround)
            ++j;
        spans.push_back({static_cast<int>(i), static_cast<int>(j), points[i].PathPoint, points[j].PathPoint});
        i = j;
    }
    return spans;
}

RailDrawLayout RailDrawData::Build(const std::vector<PathPointConfigData>& points,
                                   const std::vector<BallPathPoint>& ballPath, int ballRadiusIndex)
{
    RailDrawLayout layout;
    layout.LinePositions.reserve(points.size());
    for (const PathPointConfigData& p : points)
        layout.LinePositions.push_back(p.PathPoint);
    if (!points.empty()) {
        layout.StartPosition = points.front().PathPoint;
        layout.EndPosition = points.back().PathPoint + Vec3(0, 0, -0.2f);
    }
    // With index 96 the direction runs from sample 48 to sample 96. On a shorter ball path the
    // angle keeps its default of 0.
    const size_t a = static_cast<size_t>(ballRadiusIndex), b = static_cast<size_t>(ballRadiusIndex / 2);
    if (ballRadiusIndex > 0 && a < ballPath.size()) {
        const Vec3 right = (ballPath[a].Point - ballPath[b].Point).normalized();
        // A marker facing backwards is turned about z, never mirrored.
        layout.StartAngleZ =
            static_cast<float>(std::atan2(right.y, right.x) * 180.0 / 3.14159265358979323846);
    }
    layout.Bridges = BridgeSpans(points);
    return layout;
}
