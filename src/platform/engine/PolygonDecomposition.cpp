/*
 * Cuts a polygon outline into convex counter-clockwise pieces, appended to the caller's list. The
 * outline is first cleaned and turned counter-clockwise, since every later test reads the sign of
 * a cross product. A convex outline is then kept whole or fanned from its first point; any other
 * is clipped into triangles.
 */
#include "platform/engine/PolygonDecomposition.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Positive when o, a, b turn left: (0,0), (1,0), (0,1) gives 1. It is twice the triangle's signed
// area.
float cross(Vec2 o, Vec2 a, Vec2 b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

float signedArea(const std::vector<Vec2>& p)
{
    float a = 0;
    for (std::size_t i = 0, n = p.size(); i < n; ++i) {
        const Vec2& u = p[i];
        const Vec2& v = p[(i + 1) % n];
        a += u.x * v.y - v.x * u.y;
    }
    return a * 0.5f;
}

bool isConvex(const std::vector<Vec2>& p)
{
    for (std::size_t i = 0, n = p.size(); i < n; ++i)
        if (cross(p[i], p[(i + 1) % n], p[(i + 2) % n]) < 0)
            return false;
    return true;
}

bool inTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c)
{
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

void emit(std::vector<Vec2> piece, float minArea, std::vector<std::vector<Vec2>>& out)
{
    // The signed area also rejects clockwise pieces, not just slivers.
    if (piece.size() >= 3 && signedArea(piece) > minArea)
        out.push_back(std::move(piece));
}

} // namespace

void decomposePolygon(const std::vector<Vec2>& points, int maxVertices, float weld,
                      std::vector<std::vector<Vec2>>& out)
{
    // Weld near points (the closing point too) and drop collinear middles.
    std::vector<Vec2> p;
    p.reserve(points.size());
    // Distance is measured from the last point kept, not the last one read.
    for (Vec2 v : points)
        if (p.empty() || Vec2::distance(p.back(), v) >= weld)
            p.push_back(v);
    while (p.size() > 1 && Vec2::distance(p.front(), p.back()) < weld)
        p.pop_back();
    if (p.size() < 3)
        return;
    if (signedArea(p) < 0)
        std::reverse(p.begin(), p.end());
    for (std::size_t i = 0; p.size() >= 3 && i < p.size();) {
        std::size_t n = p.size();
        // After an erase, i stays put because the next point has moved into its slot.
        if (std::fabs(cross(p[(i + n - 1) % n], p[i], p[(i + 1) % n])) < 1e-9f)
            p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
    if (p.size() < 3)
        return;
    const float minArea = weld * weld;
    // At least 3, or the fan's step of maxV - 2 would not advance.
    const std::size_t maxV = static_cast<std::size_t>(std::max(maxVertices, 3));

    if (isConvex(p)) {
        if (p.size() <= maxV) {
            emit(p, minArea, out);
            return;
        }
        // A fan of convex pieces sharing the first point.
        for (std::size_t start = 1; start + 1 < p.size(); start += maxV - 2) {
            std::vector<Vec2> piece{p[0]};
            for (std::size_t k = start; k < p.size() && piece.size() < maxV; ++k)
                piece.push_back(p[k]);
            emit(std::move(piece), minArea, out);
        }
        return;
    }

    // Ear clipping into triangles.
    std::vector<std::size_t> idx(p.size());
    for (std::size_t i = 0; i < idx.size(); ++i)
        idx[i] = i;
    // Bounds the search when no ear can be found.
    std::size_t guard = idx.size() * idx.size() + 8;
    std::size_t i = 0;
    while (idx.size() > 3 && guard-- > 0) {
        std::size_t n = idx.size();
        Vec2 a = p[idx[(i + n - 1) % n]], b = p[idx[i % n]], c = p[idx[(i + 1) % n]];
        bool ear = cross(a, b, c) > 0;
        for (std::size_t k = 0; ear && k < n; ++k) {
            std::size_t v = idx[k];
            if (v == idx[(i + n - 1) % n] || v == idx[i % n] || v == idx[(i + 1) % n])
                continue;
            // Points on the triangle's edge block the ear too.
            if (inTriangle(p[v], a, b, c))
                ear = false;
        }
        if (ear) {
            emit({a, b, c}, minArea, out);
            idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(i % n));
            // Step back, as the previous corner has a new neighbour and may now be an ear.
            if (i > 0)
                --i;
        } else {
            i = (i + 1) % n;
        }
    }
    if (idx.size() == 3)
        emit({p[idx[0]], p[idx[1]], p[idx[2]]}, minArea, out);
}

} // namespace platform
