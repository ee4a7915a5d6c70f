#pragma once
// The rail sampler: a list of control points becomes chained quadratic Bezier pieces that meet at
// the midpoints of the inner points, each sampled at (nearly) equal arc length.
#include "platform/engine/Math.h"

#include <array>
#include <span>
#include <vector>

class LevelEditorTrakBezierU
{
public:
    // The rail points, spaced about pointSize apart. The first control point is not included, the
    // last one is. Fewer than three points give nothing.
    static std::vector<platform::Vec3> GetPointsOnlyDraw(std::span<const platform::Vec3> rp, float pointSize);
    // The same samples as x, y, z and the heading in degrees.
    static std::vector<std::array<float, 4>> GetPoints(std::span<const platform::Vec3> rp, float pointSize);
    // Thins a point list: the first point, then each point at least 0.3 from the last one kept.
    static std::vector<platform::Vec3> GetFinallyPosList(std::span<const platform::Vec3> rp);

    struct Piece
    {
        platform::Vec3 P0, P1, P2;
    };
    // The pieces the sampler cuts, after the collinear bend.
    static std::vector<Piece> Pieces(std::span<const platform::Vec3> rp);
};
