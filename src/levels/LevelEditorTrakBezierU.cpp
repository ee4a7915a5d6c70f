/*
 * Samples a rail's control points into a dense line. Pieces cuts the control list into quadratic
 * curves, and both samplers walk those curves in order. For each curve they call
 * CommonBezierU::Init, which returns the step count, and then GetAnchorPointRB, which is given
 * only a step number and so depends on the Init just before it. GetFinallyPosList stands apart and
 * only thins a list.
 */
#include "levels/LevelEditorTrakBezierU.h"

#include "levels/CommonBezierU.h"
#include "platform/engine/LoadLimits.h"

#include <algorithm>

using platform::Vec3;

namespace {

Vec3 midpoint(Vec3 a, Vec3 b)
{
    return {(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, (a.z + b.z) * 0.5f};
}

} // namespace

std::vector<LevelEditorTrakBezierU::Piece> LevelEditorTrakBezierU::Pieces(std::span<const Vec3> rp)
{
    std::vector<Piece> pieces;
    const size_t n = rp.size();
    if (n < 3)
        return pieces;
    pieces.reserve(n - 2);
    // Each inner point bends one piece, so n points give n - 2. Points A, B, C, D give (A, B, mid
    // BC) and (mid BC, C, D): only the outer ends touch real control points.
    for (size_t i = 0; i + 2 < n; ++i) {
        Piece p;
        p.P0 = i == 0 ? rp[0] : midpoint(rp[i], rp[i + 1]);
        p.P1 = rp[i + 1];
        p.P2 = i + 3 == n ? rp[i + 2] : midpoint(rp[i + 1], rp[i + 2]);
        // The arc-length formula has no value for three collinear points; bend the middle one.
        if ((p.P1.y - p.P0.y) * (p.P2.x - p.P0.x) - (p.P1.x - p.P0.x) * (p.P2.y - p.P0.y) == 0.0f) {
            p.P1.x += 1.0f;
            p.P1.y += 1.0f;
        }
        pieces.push_back(p);
    }
    return pieces;
}

std::vector<std::array<float, 4>> LevelEditorTrakBezierU::GetPoints(std::span<const Vec3> rp, float pointSize)
{
    std::vector<std::array<float, 4>> out;
    for (const Piece& p : Pieces(rp)) {
        const int steps = CommonBezierU::Init(p.P0, p.P1, p.P2, pointSize);
        // Starts at 1 because step 0 is the piece's start, which the piece before has already
        // delivered as its end.
        for (int k = 1; k <= steps; ++k)
            if (auto point = CommonBezierU::GetAnchorPointRB(static_cast<float>(k)))
                out.push_back(*point);
    }
    return out;
}

std::vector<Vec3> LevelEditorTrakBezierU::GetPointsOnlyDraw(std::span<const Vec3> rp, float pointSize)
{
    // The cap is on the whole rail: many pieces of a bounded length each still add up to gigabytes.
    constexpr size_t kMost = platform::limits::MaxSamplesPerPath;
    std::vector<Vec3> out;
    for (const Piece& p : Pieces(rp)) {
        const int steps = CommonBezierU::Init(p.P0, p.P1, p.P2, pointSize);
        out.reserve(std::min(kMost, out.size() + static_cast<size_t>(steps)));
        for (int k = 1; k <= steps; ++k) {
            if (out.size() >= kMost)
                return out;
            if (auto point = CommonBezierU::GetAnchorPointRB(static_cast<float>(k)))
                out.push_back({(*point)[0], (*point)[1], (*point)[2]});
        }
    }
    return out;
}

std::vector<Vec3> LevelEditorTrakBezierU::GetFinallyPosList(std::span<const Vec3> rp)
{
    std::vector<Vec3> out;
    if (rp.empty())
        return out;
    out.push_back(rp[0]);
    // Measures from the last kept point, not the previous one: 0, 0.2, 0.4 on a line keeps 0 and
    // 0.4. The final point is dropped when it lies too close.
    for (size_t i = 1; i < rp.size(); ++i)
        if (Vec3::distance(rp[i], out.back()) >= 0.3f)
            out.push_back(rp[i]);
    return out;
}
