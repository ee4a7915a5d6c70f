#pragma once
// Splits a simple polygon into convex pieces small enough for a physics engine.
#include "platform/engine/Math.h"

#include <vector>

namespace platform {

// Any winding, convex or not. Points closer than `weld` are merged; degenerate pieces are dropped.
// Each piece is counter-clockwise and has 3..maxVertices points.
void decomposePolygon(const std::vector<Vec2>& points, int maxVertices, float weld,
                      std::vector<std::vector<Vec2>>& out);

} // namespace platform
