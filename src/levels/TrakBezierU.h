#pragma once
// The integer-grid variant of the rail sampler: control points on a whole-number grid, midpoints
// and curve coefficients in integers, and a z that falls from 10 along the samples.
#include <array>
#include <optional>
#include <span>
#include <vector>

#include "levels/CommonBezierU.h"

struct Point
{
    int x = 0;
    int y = 0;
};

class TrakBezierU
{
public:
    // x, y, z and heading per sample; sample i of N gets z = 10 - (10 / N) * i.
    static std::vector<std::array<float, 4>> GetPoints(std::span<const Point> rp, float pointSize);

    static int Init(Point P0, Point P1, Point P2, float speed);
    // x, y and the heading in degrees; none outside 0..steps.
    static std::optional<std::array<float, 3>> GetAnchorPointRB(float nIndex);

    static constexpr float zOffPosTotal = 10.0f;

private:
    static float L(float t) { return s_arc.L(t); }
    static float S(float t) { return s_arc.S(t); }
    static float InvertL(float t, float l) { return s_arc.InvertL(t, l, 100000); }

    static inline Point s_P0, s_P1, s_P2;
    static inline QuadraticArcLength s_arc;
    static inline float s_totalLength = 0;
    static inline int s_step = 0;
};
