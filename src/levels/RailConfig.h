#pragma once
// A rail layout as the game plays it: the sampled rail points, grass and shooter seats.
#include "platform/engine/Math.h"

#include <vector>

struct PathPointConfigData
{
    platform::Vec3 PathPoint;
    bool IsUnderGround = false; // the point lies under a bridge
};

struct GrassData
{
    float Scale = 1.0f;
    platform::Vec3 Position;
    platform::Vec3 GrassDirection; // Euler angles in degrees
};

struct RailConfig
{
    int Id = 0;
    std::vector<PathPointConfigData> Rail1; // the rail the balls run on
    std::vector<PathPointConfigData> Rail2; // converted, not played
    std::vector<GrassData> grassDatas;
    std::vector<platform::Vec3> shooterSeatPos;
};
