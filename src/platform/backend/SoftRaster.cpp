/*
 * Draws tinted triangles and scaled rectangles into a caller's layer of 32-bit pixels with alpha
 * in the top byte. Both drawing calls clip to the layer, fetch a texel (white when the texture has
 * no pixels), multiply it by the colour, then blend it over or add it to the destination.
 * Triangles settle coverage in integer sub-pixel units, interpolate in float and take the nearest
 * texel; rectangles that change size are filtered linearly. Nothing is kept between calls.
 */
#include "platform/backend/SoftRaster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace platform {

namespace {

constexpr int kSub = 16; // sub-pixel steps per pixel
// Holds snapped coordinates within 2^24 sub-pixel units, so the products of their differences fit
// easily in 64 bits.
constexpr float kMaxCoord = 1 << 20;

std::int64_t floorDiv(std::int64_t a, std::int64_t b) // b > 0
{
    // Plain division truncates toward zero, which would misplace spans left of or above the
    // origin: -7 / 16 is 0, while this gives -((7 + 15) / 16) = -1.
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

std::int64_t ceilDiv(std::int64_t a, std::int64_t b) // b > 0
{
    return -floorDiv(-a, b);
}

std::int64_t snap(float v)
{
    v = std::clamp(v, -kMaxCoord, kMaxCoord);
    return static_cast<std::int64_t>(std::lround(v * kSub));
}

// An edge P->Q as a function of the pixel: E(x, y) = row + x * stepX + y * stepY, already less its
// tie bias, so a pixel is inside where E >= 0.
struct Edge
{
    std::int64_t at00 = 0; // E at pixel (0, 0)
    std::int64_t stepX = 0, stepY = 0;

    Edge(std::int64_t px, std::int64_t py, std::int64_t qx, std::int64_t qy)
    {
        std::int64_t dx = qx - px, dy = qy - py;
        // Top-left rule: of two triangles sharing this edge (walked both ways) exactly one owns it.
        bool owns = dy > 0 || (dy == 0 && dx < 0);
        stepX = -kSub * dy;
        stepY = kSub * dx;
        // E is the cross product of the edge with the vector from P to the pixel's centre, hence
        // kSub / 2. E is an integer, so taking 1 off turns E >= 0 into a strict E > 0 for an edge
        // that is not owned.
        at00 = dx * (kSub / 2 - py) - dy * (kSub / 2 - px) - (owns ? 0 : 1);
    }
    // Narrows [lo, hi] to the pixels of row y inside this edge; false when none are.
    bool span(std::int64_t y, std::int64_t& lo, std::int64_t& hi) const
    {
        // Along a row E is linear in x, so a rising E bounds the first pixel and a falling one the
        // last. A level edge has no x term and accepts or rejects the whole row.
        std::int64_t e0 = at00 + y * stepY;
        if (stepX > 0)
            lo = std::max(lo, ceilDiv(-e0, stepX));
        else if (stepX < 0)
            hi = std::min(hi, floorDiv(e0, -stepX));
        else if (e0 < 0)
            return false;
        return lo <= hi;
    }
};

// A value that varies linearly over a triangle, solved from its three corners. The area passed in
// is twice the triangle's, in square pixels, and must not be zero.
struct Plane
{
    float dx = 0, dy = 0, at00 = 0; // value at pixel centre (x, y) = at00 + x * dx + y * dy

    Plane(float ax, float ay, float bx, float by, float cx, float cy, float fa, float fb, float fc,
          float area)
    {
        float ex = bx - ax, ey = by - ay, gx = cx - ax, gy = cy - ay;
        dx = ((fb - fa) * gy - (fc - fa) * ey) / area;
        dy = ((fc - fa) * ex - (fb - fa) * gx) / area;
        at00 = fa + dx * (0.5f - ax) + dy * (0.5f - ay);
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
    // Only a shortcut, since multiplying and dividing by 255 would return t too. Other products
    // truncate: 128 by 128 gives 64.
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
    // Between 1 and 255, as sa is not zero here, so the division below is defined. Source 200 at
    // alpha 128 over an opaque 100: keep is 127, oa is 255, and (25600 + 12700 + 127) / 255 gives
    // 150.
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
    // The destination's alpha is not read and the result is opaque. Adding 100 at alpha 128 to 220
    // gives 220 + 50, held at 255.
    d = 0xFF000000u | add(16) << 16 | add(8) << 8 | add(0);
}

void SoftRaster::triangle(const RasterLayer& layer, const RasterTexture& tex, const RasterVertex& va,
                          const RasterVertex& vb, const RasterVertex& vc, RasterBlend mode)
{
    const RasterVertex* a = &va;
    const RasterVertex* b = &vb;
    const RasterVertex* c = &vc;
    std::int64_t ax = snap(a->x), ay = snap(a->y), bx = snap(b->x), by = snap(b->y), cx = snap(c->x),
                 cy = snap(c->y);
    std::int64_t area2 = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
    // Tested after snapping, because a thin triangle can collapse there and Plane divides by the
    // area.
    if (area2 == 0)
        return;
    if (area2 < 0) {
        // Edge counts the positive side as inside, so the corners must wind one way. The pointers
        // swap along with the coordinates to keep texture and colour values with their corners.
        std::swap(b, c);
        std::swap(bx, cx);
        std::swap(by, cy);
        area2 = -area2;
    }
    // Bounds the pixels whose centres, at 16x + 8, lie in the triangle's box: a left side at 40
    // gives ceil(32 / 16) = 2, a right side at 50 gives floor(42 / 16) = 2.
    std::int64_t x0 = ceilDiv(std::min({ax, bx, cx}) - kSub / 2, kSub);
    std::int64_t x1 = floorDiv(std::max({ax, bx, cx}) - kSub / 2, kSub);
    std::int64_t y0 = ceilDiv(std::min({ay, by, cy}) - kSub / 2, kSub);
    std::int64_t y1 = floorDiv(std::max({ay, by, cy}) - kSub / 2, kSub);
    x0 = std::max<std::int64_t>(x0, 0);
    y0 = std::max<std::int64_t>(y0, 0);
    x1 = std::min<std::int64_t>(x1, layer.width - 1);
    y1 = std::min<std::int64_t>(y1, layer.height - 1);
    if (x0 > x1 || y0 > y1)
        return;
    const Edge ab(ax, ay, bx, by), bc(bx, by, cx, cy), ca(cx, cy, ax, ay);

    const float fax = static_cast<float>(ax) / kSub, fay = static_cast<float>(ay) / kSub;
    const float fbx = static_cast<float>(bx) / kSub, fby = static_cast<float>(by) / kSub;
    const float fcx = static_cast<float>(cx) / kSub, fcy = static_cast<float>(cy) / kSub;
    const float area = static_cast<float>(area2) / (kSub * kSub);
    auto plane = [&](float fa, float fb, float fc) {
        return Plane(fax, fay, fbx, fby, fcx, fcy, fa, fb, fc, area);
    };
    const bool textured = tex.pixels != nullptr;
    const Plane pu = plane(a->u, b->u, c->u), pv = plane(a->v, b->v, c->v);
    const bool uniform = a->color == b->color && b->color == c->color;
    // Per-channel colour planes only when the corners differ.
    Plane pc[4] = {plane(0, 0, 0), plane(0, 0, 0), plane(0, 0, 0), plane(0, 0, 0)};
    if (!uniform)
        for (int k = 0; k < 4; ++k) {
            int shift = 24 - 8 * k;
            pc[k] = plane(static_cast<float>(channel(a->color, shift)),
                          static_cast<float>(channel(b->color, shift)),
                          static_cast<float>(channel(c->color, shift)));
        }
    const int tw = tex.width - 1, th = tex.height - 1;

    for (std::int64_t y = y0; y <= y1; ++y) {
        std::int64_t lo = x0, hi = x1;
        if (!ab.span(y, lo, hi) || !bc.span(y, lo, hi) || !ca.span(y, lo, hi))
            continue;
        std::uint32_t* row = layer.pixels + y * layer.pitch;
        const float fy = static_cast<float>(y);
        // In texels, and computed afresh for each row so that rounding from the repeated additions
        // does not build up down the triangle.
        float u = pu.at00 + pu.dx * static_cast<float>(lo) + pu.dy * fy;
        float v = pv.at00 + pv.dx * static_cast<float>(lo) + pv.dy * fy;
        for (std::int64_t x = lo; x <= hi; ++x, u += pu.dx, v += pv.dx) {
            std::uint32_t texel = 0xFFFFFFFFu;
            if (textured) {
                // Coordinates beyond the texture repeat its border texels. A texture with pixels
                // must be at least 1 by 1, or the clamp range is inverted.
                int tx = std::clamp(static_cast<int>(u), 0, tw);
                int ty = std::clamp(static_cast<int>(v), 0, th);
                texel = tex.pixels[static_cast<std::ptrdiff_t>(ty) * tex.pitch + tx];
            }
            std::uint32_t color = a->color;
            if (!uniform) {
                const float fx = static_cast<float>(x);
                color = 0;
                for (int k = 0; k < 4; ++k) {
                    float f = pc[k].at00 + pc[k].dx * fx + pc[k].dy * fy;
                    color = color << 8 | static_cast<std::uint32_t>(std::clamp(f + 0.5f, 0.0f, 255.0f));
                }
            }
            blend(row[x], modulate(texel, color), mode);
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

// Maps a destination index to a pair of source pixels and a weight; dst must not be zero. Going
// from 2 pixels to 4, step is 32768 and start is -16384: index 1 lands at 16384, a frac of 32 out
// of 128, while indices 0 and 3 fall outside the pair and repeat an edge pixel.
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

inline std::uint32_t lerpPixel(std::uint32_t p0, std::uint32_t p1, std::uint32_t frac)
{
    if (frac == 0)
        return p0;
    // The weights add up to 128, so no channel can pass 255 and spill into its neighbour.
    std::uint32_t keep = (1u << kPrecision) - frac;
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8)
        out |= ((channel(p0, shift) * keep + channel(p1, shift) * frac) >> kPrecision) << shift;
    return out;
}

} // namespace

void SoftRaster::stretch(const RasterLayer& layer, const RasterTexture& tex, int dx, int dy, int dw, int dh,
                         int sx, int sy, int sw, int sh, std::uint32_t color, RasterBlend mode)
{
    if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0)
        return;
    // Clipping narrows the index range and leaves the rectangle alone, so the scaling stays
    // anchored to its full size: dx -3 and dw 10 on a layer 5 wide draw i from 3 to 7.
    int i0 = std::max(0, -dx), i1 = std::min(dw, layer.width - dx);
    int j0 = std::max(0, -dy), j1 = std::min(dh, layer.height - dy);
    if (i0 >= i1 || j0 >= j1)
        return;
    auto texel = [&](int x, int y) -> std::uint32_t {
        if (tex.pixels == nullptr)
            return 0xFFFFFFFFu;
        x = std::clamp(sx + x, 0, tex.width - 1);
        y = std::clamp(sy + y, 0, tex.height - 1);
        return tex.pixels[static_cast<std::ptrdiff_t>(y) * tex.pitch + x];
    };
    // At equal sizes the scaler would hit each source pixel with frac 0, so the direct path gives
    // the same result with one fetch instead of four.
    const bool same = sw == dw && sh == dh;
    const Scaler scaleX(sw, dw), scaleY(sh, dh);
    for (int j = j0; j < j1; ++j) {
        std::uint32_t* row = layer.pixels + static_cast<std::ptrdiff_t>(dy + j) * layer.pitch + dx;
        if (same) {
            for (int i = i0; i < i1; ++i)
                blend(row[i], modulate(texel(i, j), color), mode);
            continue;
        }
        Tap ty = scaleY.at(j);
        for (int i = i0; i < i1; ++i) {
            Tap tx = scaleX.at(i);
            // Vertical first, then across, as SDL does.
            std::uint32_t left = lerpPixel(texel(tx.index, ty.index), texel(tx.index, ty.next), ty.frac);
            std::uint32_t right = lerpPixel(texel(tx.next, ty.index), texel(tx.next, ty.next), ty.frac);
            blend(row[i], modulate(lerpPixel(left, right, tx.frac), color), mode);
        }
    }
}

} // namespace platform
