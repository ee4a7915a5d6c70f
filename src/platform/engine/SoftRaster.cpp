#include "platform/engine/SoftRaster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace platform {

namespace {

// SDL keeps triangle corners in fixed point with one fractional bit: whole pixels, centres at .5.
constexpr int kFpBits = 1;

std::int64_t floorDiv(std::int64_t a, std::int64_t b) // b > 0
{
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

std::int64_t ceilDiv(std::int64_t a, std::int64_t b) // b > 0
{
    return -floorDiv(-a, b);
}

struct Point
{
    std::int64_t x, y;
};

std::int64_t cross(const Point& a, const Point& b, std::int64_t cx, std::int64_t cy)
{
    return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x);
}

bool isTopLeft(const Point& a, const Point& b, bool clockwise)
{
    if (clockwise)
        return (a.y == b.y && a.x < b.x) || b.y < a.y;
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

// The inside of one edge along a row: w(x) = row + x * step, inside where w + bias >= 0.
bool narrow(std::int64_t row, std::int64_t step, std::int64_t bias, std::int64_t& lo, std::int64_t& hi)
{
    std::int64_t e0 = row + bias; // at x = 0 of the span's origin
    if (step > 0)
        lo = std::max(lo, ceilDiv(-e0, step));
    else if (step < 0)
        hi = std::min(hi, floorDiv(e0, -step));
    else if (e0 < 0)
        return false;
    return lo <= hi;
}

// floor(n / d) kept exactly while n moves by a constant step (d > 0, n >= 0 inside the triangle).
struct Stepper
{
    std::int64_t q = 0, r = 0, dq = 0, dr = 0, d = 1;
    void start(std::int64_t n, std::int64_t step, std::int64_t den)
    {
        d = den;
        q = floorDiv(n, d);
        r = n - q * d;
        dq = floorDiv(step, d);
        dr = step - dq * d;
    }
    void next()
    {
        q += dq;
        r += dr;
        if (r >= d) {
            r -= d;
            ++q;
        }
    }
};

inline std::uint32_t channel(std::uint32_t c, int shift)
{
    return (c >> shift) & 0xFF;
}

inline void blend(std::uint32_t& d, std::uint32_t s, RasterBlend mode)
{
    if (mode == RasterBlend::Over)
        SoftRaster::blendOver(d, s);
    else
        SoftRaster::blendAdd(d, s);
}

} // namespace

std::uint32_t SoftRaster::modulate(std::uint32_t t, std::uint32_t c)
{
    if (c == 0xFFFFFFFFu)
        return t;
    std::uint32_t a = channel(t, 24) * channel(c, 24) / 255;
    std::uint32_t r = channel(t, 16) * channel(c, 16) / 255;
    std::uint32_t g = channel(t, 8) * channel(c, 8) / 255;
    std::uint32_t b = channel(t, 0) * channel(c, 0) / 255;
    return a << 24 | r << 16 | g << 8 | b;
}

void SoftRaster::blendOver(std::uint32_t& d, std::uint32_t s)
{
    std::uint32_t sa = s >> 24;
    if (sa == 0)
        return;
    std::uint32_t da = d >> 24;
    if (sa == 255 || da == 0) {
        d = s;
        return;
    }
    // Straight alpha over straight alpha: the layer keeps what "over" onto the target would give.
    std::uint32_t keep = da * (255 - sa) / 255;
    std::uint32_t oa = sa + keep;
    auto mix = [&](int shift) { return (channel(s, shift) * sa + channel(d, shift) * keep + oa / 2) / oa; };
    d = oa << 24 | mix(16) << 16 | mix(8) << 8 | mix(0);
}

void SoftRaster::blendAdd(std::uint32_t& d, std::uint32_t s)
{
    std::uint32_t sa = s >> 24;
    if (sa == 0)
        return;
    auto add = [&](int shift) {
        return std::min<std::uint32_t>(255, channel(d, shift) + channel(s, shift) * sa / 255);
    };
    d = 0xFF000000u | add(16) << 16 | add(8) << 8 | add(0);
}

namespace {

inline std::uint32_t modulateFast(std::uint32_t t, std::uint32_t c)
{
    return c == 0xFFFFFFFFu ? t : SoftRaster::modulate(t, c);
}

// One row of a triangle with one colour: the common case, kept free of branches it does not need.
template <bool Textured, bool Clamp, bool Add>
void shadeSpan(std::uint32_t* out, std::int64_t count, const RasterTexture& tex, Stepper sx, Stepper sy,
               std::uint32_t color)
{
    for (std::int64_t i = 0; i < count; ++i) {
        std::uint32_t texel = 0xFFFFFFFFu;
        if constexpr (Textured) {
            int tx = static_cast<int>(sx.q), ty = static_cast<int>(sy.q);
            if constexpr (Clamp) {
                tx = std::clamp(tx, 0, tex.width - 1);
                ty = std::clamp(ty, 0, tex.height - 1);
            }
            texel = tex.pixels[static_cast<std::ptrdiff_t>(ty) * tex.pitch + tx];
            sx.next();
            sy.next();
        }
        const std::uint32_t src = modulateFast(texel, color);
        if constexpr (Add) {
            SoftRaster::blendAdd(out[i], src);
        } else {
            const std::uint32_t sa = src >> 24;
            if (sa == 255 || (sa != 0 && out[i] >> 24 == 0))
                out[i] = src;
            else if (sa != 0)
                SoftRaster::blendOver(out[i], src);
        }
    }
}

// A row whose corners have different colours: interpolated per pixel as SDL does.
void shadeBlended(std::uint32_t* out, std::int64_t lo, std::int64_t hi, const std::int64_t* w,
                  const std::int64_t* stepX, std::int64_t area, const std::uint32_t* colors,
                  const RasterTexture* tex, Stepper sx, Stepper sy, RasterBlend mode)
{
    for (std::int64_t i = lo; i <= hi; ++i) {
        std::uint32_t texel = 0xFFFFFFFFu;
        if (tex != nullptr) {
            int tx = std::clamp(static_cast<int>(sx.q), 0, tex->width - 1);
            int ty = std::clamp(static_cast<int>(sy.q), 0, tex->height - 1);
            texel = tex->pixels[static_cast<std::ptrdiff_t>(ty) * tex->pitch + tx];
            sx.next();
            sy.next();
        }
        std::int64_t wi[3];
        for (int k = 0; k < 3; ++k)
            wi[k] = w[k] + (i - lo) * stepX[k];
        std::uint32_t color = 0;
        for (int shift = 24; shift >= 0; shift -= 8) {
            std::int64_t sum = 0;
            for (int k = 0; k < 3; ++k)
                sum += wi[k] * static_cast<std::int64_t>((colors[k] >> shift) & 0xFF);
            color = color << 8 | static_cast<std::uint32_t>(std::clamp<std::int64_t>(sum / area, 0, 255));
        }
        blend(out[i], SoftRaster::modulate(texel, color), mode);
    }
}

} // namespace

void SoftRaster::triangle(const RasterLayer& layer, const RasterTexture& tex, const RasterVertex& va,
                          const RasterVertex& vb, const RasterVertex& vc, RasterBlend mode)
{
    // Corners as SDL's software renderer queues them: truncated to whole pixels, then fixed point.
    auto corner = [](float v) {
        return static_cast<std::int64_t>(static_cast<int>(std::clamp(v, -1e7f, 1e7f))) << kFpBits;
    };
    const Point d0{corner(va.x), corner(va.y)}, d1{corner(vb.x), corner(vb.y)},
        d2{corner(vc.x), corner(vc.y)};
    std::int64_t area = cross(d0, d1, d2.x, d2.y);
    if (area == 0)
        return;
    const bool textured = tex.pixels != nullptr;
    // Texels: truncated, and those on the far edge of their bounds pulled in by one, as SDL does.
    Point s[3] = {{static_cast<int>(va.u), static_cast<int>(va.v)},
                  {static_cast<int>(vb.u), static_cast<int>(vb.v)},
                  {static_cast<int>(vc.u), static_cast<int>(vc.v)}};
    if (textured) {
        std::int64_t minX = std::min({s[0].x, s[1].x, s[2].x}), maxX = std::max({s[0].x, s[1].x, s[2].x});
        std::int64_t minY = std::min({s[0].y, s[1].y, s[2].y}), maxY = std::max({s[0].y, s[1].y, s[2].y});
        for (Point& p : s) {
            if (maxX > minX && p.x == maxX)
                --p.x;
            if (maxY > minY && p.y == maxY)
                --p.y;
        }
    }

    // Texels that stay on the texture need no clamping per pixel.
    bool inside = true;
    for (const Point& p : s)
        inside = inside && p.x >= 0 && p.y >= 0 && p.x < tex.width && p.y < tex.height;

    // Bounds in target pixels, cut to the layer.
    std::int64_t minX = std::min({d0.x, d1.x, d2.x}), maxX = std::max({d0.x, d1.x, d2.x});
    std::int64_t minY = std::min({d0.y, d1.y, d2.y}), maxY = std::max({d0.y, d1.y, d2.y});
    std::int64_t bx0 = minX >> kFpBits, by0 = minY >> kFpBits;
    std::int64_t bx1 = bx0 + ((maxX - minX) >> kFpBits) - 1, by1 = by0 + ((maxY - minY) >> kFpBits) - 1;
    bx0 = std::max<std::int64_t>(bx0, layer.originX);
    by0 = std::max<std::int64_t>(by0, layer.originY);
    bx1 = std::min<std::int64_t>(bx1, layer.originX + layer.width - 1);
    by1 = std::min<std::int64_t>(by1, layer.originY + layer.height - 1);
    if (bx0 > bx1 || by0 > by1)
        return;

    const bool clockwise = area > 0;
    const std::int64_t sign = clockwise ? 1 : -1;
    area = std::abs(area);
    // Weights at the centre of pixel (bx0, by0) and their steps per pixel.
    const std::int64_t px = (bx0 << kFpBits) + (1 << kFpBits) / 2, py = (by0 << kFpBits) + (1 << kFpBits) / 2;
    const std::int64_t row[3] = {sign * cross(d1, d2, px, py), sign * cross(d2, d0, px, py),
                                 sign * cross(d0, d1, px, py)};
    const std::int64_t stepX[3] = {sign * ((d1.y - d2.y) << kFpBits), sign * ((d2.y - d0.y) << kFpBits),
                                   sign * ((d0.y - d1.y) << kFpBits)};
    const std::int64_t stepY[3] = {sign * ((d2.x - d1.x) << kFpBits), sign * ((d0.x - d2.x) << kFpBits),
                                   sign * ((d1.x - d0.x) << kFpBits)};
    const std::int64_t bias[3] = {isTopLeft(d1, d2, clockwise) ? 0 : -1,
                                  isTopLeft(d2, d0, clockwise) ? 0 : -1,
                                  isTopLeft(d0, d1, clockwise) ? 0 : -1};
    const bool uniform = va.color == vb.color && vb.color == vc.color;
    const std::uint32_t colors[3] = {va.color, vb.color, vc.color};

    for (std::int64_t y = by0; y <= by1; ++y) {
        const std::int64_t j = y - by0;
        std::int64_t w[3];
        for (int k = 0; k < 3; ++k)
            w[k] = row[k] + j * stepY[k];
        std::int64_t lo = 0, hi = bx1 - bx0;
        if (!narrow(w[0], stepX[0], bias[0], lo, hi) || !narrow(w[1], stepX[1], bias[1], lo, hi) ||
            !narrow(w[2], stepX[2], bias[2], lo, hi))
            continue;
        for (int k = 0; k < 3; ++k)
            w[k] += lo * stepX[k];
        Stepper sx, sy;
        if (textured) {
            sx.start(w[0] * s[0].x + w[1] * s[1].x + w[2] * s[2].x,
                     stepX[0] * s[0].x + stepX[1] * s[1].x + stepX[2] * s[2].x, area);
            sy.start(w[0] * s[0].y + w[1] * s[1].y + w[2] * s[2].y,
                     stepX[0] * s[0].y + stepX[1] * s[1].y + stepX[2] * s[2].y, area);
        }
        std::uint32_t* out = layer.pixels + (y - layer.originY) * layer.pitch + (bx0 - layer.originX);
        if (!uniform) {
            shadeBlended(out, lo, hi, w, stepX, area, colors, textured ? &tex : nullptr, sx, sy, mode);
        } else if (!textured) {
            if (mode == RasterBlend::Over)
                shadeSpan<false, false, false>(out + lo, hi - lo + 1, tex, sx, sy, colors[0]);
            else
                shadeSpan<false, false, true>(out + lo, hi - lo + 1, tex, sx, sy, colors[0]);
        } else if (inside) {
            if (mode == RasterBlend::Over)
                shadeSpan<true, false, false>(out + lo, hi - lo + 1, tex, sx, sy, colors[0]);
            else
                shadeSpan<true, false, true>(out + lo, hi - lo + 1, tex, sx, sy, colors[0]);
        } else {
            if (mode == RasterBlend::Over)
                shadeSpan<true, true, false>(out + lo, hi - lo + 1, tex, sx, sy, colors[0]);
            else
                shadeSpan<true, true, true>(out + lo, hi - lo + 1, tex, sx, sy, colors[0]);
        }
    }
}

namespace {

// SDL_SoftStretchLinear's sampling: 16.16 steps, centres aligned, edge pixels repeated, 7-bit weights.
constexpr int kPrecision = 7;
constexpr std::int64_t kOne = 1 << 16;

struct Tap
{
    int index = 0; // first of the two source pixels
    int next = 0;  // the second (the same at the edges)
    std::uint32_t frac = 0;
};

struct Scaler
{
    std::int64_t step, start;
    int srcCount;
    Scaler(int src, int dst)
        : step((static_cast<std::int64_t>(src) << 16) / dst), start((kOne / 2) * src / dst - kOne / 2),
          srcCount(src)
    {
    }
    Tap at(int i) const;
};

Tap Scaler::at(int i) const
{
    std::int64_t pos = start + step * i;
    Tap t;
    if (pos < 0) {
        t.index = t.next = 0;
    } else {
        std::int64_t index = pos >> 16;
        if (index > srcCount - 2) {
            t.index = t.next = srcCount - 1;
        } else {
            t.index = static_cast<int>(index);
            t.next = t.index + 1;
            t.frac = static_cast<std::uint32_t>(pos >> (16 - kPrecision)) & ((1u << kPrecision) - 1);
        }
    }
    return t;
}

// (p0 * (128 - frac) + p1 * frac) >> 7 per channel, two channels per multiply.
inline std::uint32_t lerpPixel(std::uint32_t p0, std::uint32_t p1, std::uint32_t frac)
{
    if (frac == 0)
        return p0;
    const std::uint32_t keep = (1u << kPrecision) - frac;
    const std::uint32_t rb = (((p0 & 0xFF00FFu) * keep + (p1 & 0xFF00FFu) * frac) >> kPrecision) & 0xFF00FFu;
    const std::uint32_t ga =
        ((((p0 >> 8) & 0xFF00FFu) * keep + ((p1 >> 8) & 0xFF00FFu) * frac) >> kPrecision) & 0xFF00FFu;
    return rb | ga << 8;
}

} // namespace

void SoftRaster::stretch(const RasterLayer& layer, const RasterTexture& tex, int dx, int dy, int dw, int dh,
                         int sx, int sy, int sw, int sh, std::uint32_t color, RasterBlend mode, bool flipX,
                         bool flipY)
{
    if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0)
        return;
    dx -= layer.originX;
    dy -= layer.originY;
    int i0 = std::max(0, -dx), i1 = std::min(dw, layer.width - dx);
    int j0 = std::max(0, -dy), j1 = std::min(dh, layer.height - dy);
    if (i0 >= i1 || j0 >= j1)
        return;
    static const std::uint32_t kWhite = 0xFFFFFFFFu;
    const std::uint32_t* pixels = tex.pixels != nullptr ? tex.pixels : &kWhite;
    const int pitch = tex.pixels != nullptr ? tex.pitch : 0;
    const int maxX = tex.pixels != nullptr ? tex.width - 1 : 0,
              maxY = tex.pixels != nullptr ? tex.height - 1 : 0;
    auto column = [&](int x) { return std::clamp(sx + x, 0, maxX); };
    auto rowAt = [&](int y) {
        return pixels + static_cast<std::ptrdiff_t>(std::clamp(sy + y, 0, maxY)) * pitch;
    };
    const bool same = sw == dw && sh == dh;
    const bool add = mode == RasterBlend::Add;
    const Scaler scaleX(sw, dw), scaleY(sh, dh);
    auto put = [&](std::uint32_t& d, std::uint32_t texel) {
        const std::uint32_t src = color == 0xFFFFFFFFu ? texel : modulate(texel, color);
        if (add) {
            blendAdd(d, src);
            return;
        }
        const std::uint32_t sa = src >> 24;
        if (sa == 255 || (sa != 0 && d >> 24 == 0))
            d = src;
        else if (sa != 0)
            blendOver(d, src);
    };
    // A mirror is the stretched picture turned over, as SDL flips after scaling.
    for (int j = j0; j < j1; ++j) {
        std::uint32_t* row = layer.pixels + static_cast<std::ptrdiff_t>(dy + j) * layer.pitch + dx;
        const int fj = flipY ? dh - 1 - j : j;
        if (same) {
            const std::uint32_t* src = rowAt(fj);
            for (int i = i0; i < i1; ++i)
                put(row[i], src[column(flipX ? dw - 1 - i : i)]);
            continue;
        }
        // Vertical first, then across, as SDL does.
        const Tap ty = scaleY.at(fj);
        const std::uint32_t* top = rowAt(ty.index);
        const std::uint32_t* bottom = rowAt(ty.next);
        for (int i = i0; i < i1; ++i) {
            const Tap tx = scaleX.at(flipX ? dw - 1 - i : i);
            const int c0 = column(tx.index), c1 = column(tx.next);
            const std::uint32_t left = lerpPixel(top[c0], bottom[c0], ty.frac);
            const std::uint32_t right = lerpPixel(top[c1], bottom[c1], ty.frac);
            put(row[i], lerpPixel(left, right, tx.frac));
        }
    }
}

// Two triangles that cover an axis-aligned rectangle with one colour, u following x and v following
// y, split along the diagonal from the top-left corner to the bottom-right one: SDL's software
// renderer draws such a pair as a bilinear stretch (any other pair as triangles), so this path does.
bool SoftRaster::findRectangle(const RasterVertex* vertices, const int* tri, RasterRect& out)
{
    int corner[4];
    int n = 0;
    for (int k = 0; k < 6; ++k) {
        bool seen = false;
        for (int j = 0; j < n; ++j)
            seen = seen || corner[j] == tri[k];
        if (!seen) {
            if (n == 4)
                return false;
            corner[n++] = tri[k];
        }
    }
    if (n != 4)
        return false;
    const RasterVertex* v[4];
    for (int k = 0; k < 4; ++k)
        v[k] = &vertices[corner[k]];
    float minX = v[0]->x, maxX = minX, minY = v[0]->y, maxY = minY;
    for (int k = 1; k < 4; ++k) {
        if (v[k]->color != v[0]->color)
            return false;
        minX = std::min(minX, v[k]->x);
        maxX = std::max(maxX, v[k]->x);
        minY = std::min(minY, v[k]->y);
        maxY = std::max(maxY, v[k]->y);
    }
    float u[2] = {0, 0}, w[2] = {0, 0};
    bool haveU[2] = {false, false}, haveV[2] = {false, false};
    int cornerAt[2][2] = {{-1, -1}, {-1, -1}};
    for (int k = 0; k < 4; ++k) {
        bool atMinX = v[k]->x == minX, atMaxX = v[k]->x == maxX;
        bool atMinY = v[k]->y == minY, atMaxY = v[k]->y == maxY;
        if ((!atMinX && !atMaxX) || (!atMinY && !atMaxY))
            return false;
        int ix = atMinX ? 0 : 1, iy = atMinY ? 0 : 1;
        if (cornerAt[ix][iy] >= 0)
            return false;
        cornerAt[ix][iy] = corner[k];
        if ((haveU[ix] && u[ix] != v[k]->u) || (haveV[iy] && w[iy] != v[k]->v))
            return false;
        u[ix] = v[k]->u;
        w[iy] = v[k]->v;
        haveU[ix] = haveV[iy] = true;
    }
    // The shared edge: top-left to bottom-right.
    int shared[2];
    int s = 0;
    for (int a = 0; a < 3; ++a)
        for (int b = 3; b < 6; ++b)
            if (tri[a] == tri[b] && s < 2)
                shared[s++] = tri[a];
    if (s != 2 || !((shared[0] == cornerAt[0][0] && shared[1] == cornerAt[1][1]) ||
                    (shared[0] == cornerAt[1][1] && shared[1] == cornerAt[0][0])))
        return false;
    // The source as SDL takes it: truncated from the top-left corner, a negative size a mirror.
    int sx = static_cast<int>(u[0]), sy = static_cast<int>(w[0]);
    int sw = static_cast<int>(u[1] - static_cast<float>(sx)),
        sh = static_cast<int>(w[1] - static_cast<float>(sy));
    if (sw == 0 || sh == 0)
        return false;
    out.flipX = sw < 0;
    out.flipY = sh < 0;
    if (out.flipX) {
        sw = -sw;
        sx -= sw;
    }
    if (out.flipY) {
        sh = -sh;
        sy -= sh;
    }
    out.sx = sx;
    out.sy = sy;
    out.sw = sw;
    out.sh = sh;
    // The destination truncated the way SDL places copies.
    out.dx = static_cast<int>(minX);
    out.dy = static_cast<int>(minY);
    out.dw = static_cast<int>(maxX - minX);
    out.dh = static_cast<int>(maxY - minY);
    return out.dw > 0 && out.dh > 0;
}

void SoftRaster::drawList(const RasterLayer& layer, const RasterTexture& tex, const RasterVertex* vertices,
                          const int* indices, int count, RasterBlend blend)
{
    auto index = [&](int k) { return indices != nullptr ? indices[k] : k; };
    int tri[6];
    for (int t = 0; t + 3 <= count;) {
        if (t + 6 <= count) {
            for (int k = 0; k < 6; ++k)
                tri[k] = index(t + k);
            RasterRect r;
            if (findRectangle(vertices, tri, r)) {
                stretch(layer, tex, r, vertices[tri[0]].color, blend);
                t += 6;
                continue;
            }
        }
        triangle(layer, tex, vertices[index(t)], vertices[index(t + 1)], vertices[index(t + 2)], blend);
        t += 3;
    }
}

} // namespace platform
