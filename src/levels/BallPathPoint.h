#pragma once
// One sample of the ball path: where a chain ball stands, which way it rolls, and whether a bridge
// hides it.
#include "platform/engine/Math.h"

struct BallPathPoint
{
    platform::Vec3 Point;
    platform::Vec3 MoveDirection;
    platform::Vec3 RotateAxis;
    bool IsUnderGround = false;
};
