#pragma once
// What the rail line entity draws: the rail strip through the path points, the start and end
// markers, and the spans that run under a bridge; RenderLineData is the entity's record.
#include "levels/BallPathPoint.h"
#include "levels/RailConfig.h"
#include "shell/EntityData.h"

#include <utility>
#include <vector>

// The rail line (type id -1): the rail's sampled points, in order from the start to the hole.
class RenderLineData : public EntityData
{
public:
    RenderLineData(int entityId, int typeId, std::vector<PathPointConfigData> linePoints)
        : EntityData(entityId, typeId), _linePoints(std::move(linePoints))
    {
    }
    const std::vector<PathPointConfigData>& LinePoints() const { return _linePoints; }

private:
    std::vector<PathPointConfigData> _linePoints;
};

// A stretch of consecutive path points under a bridge, inclusive.
struct BridgeSpan
{
    int First = 0;
    int Last = 0;
    platform::Vec3 From; // the first and last point of the stretch
    platform::Vec3 To;
};

struct RailDrawLayout
{
    std::vector<platform::Vec3> LinePositions; // one per path point, in order
    platform::Vec3 StartPosition;
    float StartAngleZ = 0; // degrees: the start marker's right axis along the first ball's roll
    platform::Vec3 EndPosition;
    std::vector<BridgeSpan> Bridges;
};

class RailDrawData
{
public:
    // The layout for a rail and the ball path built from it; ballRadiusIndex as the path constants.
    static RailDrawLayout Build(const std::vector<PathPointConfigData>& points,
                                const std::vector<BallPathPoint>& ballPath, int ballRadiusIndex = 96);
    static std::vector<BridgeSpan> BridgeSpans(const std::vector<PathPointConfigData>& points);
};
