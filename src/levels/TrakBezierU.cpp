/*
 * Samples a rail as a chain of quadratic Bezier segments joined at the midpoints between control
 * points. Each segment goes through Init, which leaves its points, arc-length coefficients and
 * step count in static members, and GetAnchorPointRB then reads them. Init must therefore run
 * before sampling, and a later Init replaces the curve for every caller.
 */
#include "levels/TrakBezierU.h"

#include <cstdint>

int TrakBezierU::Init(Point P0, Point P1, Point P2, float speed)
{
    s_P0 = P0;
    s_P1 = P1;
    s_P2 = P2;
    // 64-bit so that large grids cannot overflow.
    const std::int64_t ax = std::int64_t(P2.x) + (std::int64_t(P0.x) - 2 * std::int64_t(P1.x));
    const std::int64_t ay = std::int64_t(P2.y) + (std::int64_t(P0.y) - 2 * std::int64_t(P1.y));
    const std::int64_t bx = 2 * std::int64_t(P1.x) - 2 * std::int64_t(P0.x);
    const std::int64_t by = 2 * std::int64_t(P1.y) - 2 * std::int64_t(P0.y);
    // The derivative is 2at + b, so its squared length is A t^2 + B t + C with these coefficients.
    const std::int64_t A = 4 * (ay * ay + ax * ax);
    const std::int64_t B = 4 * (ay * by + ax * bx);
    const std::int64_t C = by * by + bx * bx;
    s_arc.Set(static_cast<float>(A), static_cast<float>(B), static_cast<float>(C));
    s_totalLength = L(1.0f);
    s_step = BezierStepCount(s_totalLength, speed);
    return s_step;
}

std::optional<std::array<float, 3>> TrakBezierU::GetAnchorPointRB(float nIndex)
{
    // The negated comparison also turns away NaN.
    if (!(nIndex >= 0) || nIndex > static_cast<float>(s_step))
        return std::nullopt;
    const float u = s_step > 0 ? nIndex / static_cast<float>(s_step) : 0.0f;
    // Asks for the t at which the share u of the length is covered, so samples are spaced by
    // distance, not by t.
    const float t = InvertL(u, s_totalLength * u);
    auto asFloat = [](Point p) { return platform::Vec2{static_cast<float>(p.x), static_cast<float>(p.y)}; };
    return BezierPointAndHeading(asFloat(s_P0), asFloat(s_P1), asFloat(s_P2), t);
}

std::vector<std::array<float, 4>> TrakBezierU::GetPoints(std::span<const Point> rp, float pointSize)
{
    std::vector<std::array<float, 4>> out;
    const size_t n = rp.size();
    if (n < 3)
        return out;
    auto mid = [](Point a, Point b) {
        return Point{static_cast<int>((std::int64_t(a.x) + b.x) / 2),
                     static_cast<int>((std::int64_t(a.y) + b.y) / 2)};
    };
    for (size_t i = 0; i + 2 < n; ++i) {
        // Four points give two segments: rp0, rp1, mid(rp1, rp2), then mid(rp1, rp2), rp2, rp3.
        Point P0 = i == 0 ? rp[0] : mid(rp[i], rp[i + 1]);
        Point P1 = rp[i + 1];
        Point P2 = i + 3 == n ? rp[i + 2] : mid(rp[i + 1], rp[i + 2]);
        const std::int64_t lhs = (std::int64_t(P1.y) - P0.y) * (std::int64_t(P2.x) - P0.x);
        const std::int64_t rhs = (std::int64_t(P1.x) - P0.x) * (std::int64_t(P2.y) - P0.y);
        if (lhs == rhs) {
            P1.x += 1;
            P1.y += 1;
        }
        const int steps = Init(P0, P1, P2, pointSize);
        // Starting at 1 keeps a joint from being sampled by both of its segments.
        for (int k = 1; k <= steps; ++k)
            if (auto p = GetAnchorPointRB(static_cast<float>(k)))
                out.push_back({(*p)[0], (*p)[1], 0.0f, (*p)[2]});
    }
    const float count = static_cast<float>(out.size());
    // Four samples get z 10, 7.5, 5 and 2.5, so 0 is not reached.
    for (size_t i = 0; i < out.size(); ++i)
        out[i][2] = zOffPosTotal - (zOffPosTotal / count) * static_cast<float>(i);
    return out;
}
