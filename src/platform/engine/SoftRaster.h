#pragma once
// Triangles and stretched rectangles drawn on the CPU into 32-bit pixels (straight alpha in the top
// byte, y down: 0xAARRGGBB words, or RGBA bytes read as little-endian words; colours are only ever
// combined channel by channel, so texels and vertex colours just have to share the order). Used by
// SoftCompositor, which composes the whole frame on the CPU where the device is SDL's software
// renderer, and for pictures made once (a cached rail). The rules follow SDL 2.26's software
// renderer closely: corners truncated to whole pixels, pixel centres tested with its top-left rule,
// the texel found by integer barycentric weights, an axis-aligned rectangle drawn as a bilinear
// stretch, colours multiplied with truncation.
#include <algorithm>
#include <cstdint>

namespace platform {

// RGBA bytes read as a little-endian word <-> 0xAARRGGBB: red and blue change places (the same swap
// either way).
inline std::uint32_t swapRedBlue(std::uint32_t w)
{
    return (w & 0xFF00FF00u) | (w & 0xFFu) << 16 | (w >> 16 & 0xFFu);
}

// One row of RGBA bytes (any alignment) as 0xAARRGGBB words.
void rgbaRowToWords(const std::uint8_t* rgba, std::uint32_t* out, int count);

// floor and ceil without a library call, for values cut to well inside int range first.
inline int floorInt(float v)
{
    v = std::min(1e7f, std::max(-1e7f, v)); // a NaN becomes -1e7
    const int i = static_cast<int>(v);
    return i - (static_cast<float>(i) > v ? 1 : 0);
}

inline int ceilInt(float v)
{
    v = std::min(1e7f, std::max(-1e7f, v)); // a NaN becomes -1e7
    const int i = static_cast<int>(v);
    return i + (static_cast<float>(i) < v ? 1 : 0);
}

// Where a layer draws: the first pixel and the row pitch in pixels.
struct RasterLayer
{
    std::uint32_t* pixels = nullptr;
    int pitch = 0;
    int width = 0, height = 0;
    int originX = 0, originY = 0; // the target pixel the layer's first pixel stands for
};

// A texture to sample; pixels == nullptr samples opaque white.
struct RasterTexture
{
    const std::uint32_t* pixels = nullptr;
    int pitch = 0;
    int width = 0, height = 0;
};

struct RasterVertex
{
    float x = 0, y = 0;      // target pixels, y down
    std::uint32_t color = 0; // in the layer's order, multiplies the texel
    float u = 0, v = 0;      // texels
};

// Two triangles taken as one stretched rectangle: the source texels and where they go (target
// pixels), mirrored where the source runs backwards.
struct RasterRect
{
    int sx = 0, sy = 0, sw = 0, sh = 0;
    int dx = 0, dy = 0, dw = 0, dh = 0;
    bool flipX = false, flipY = false;
};

enum class RasterBlend
{
    Over, // straight-alpha "over" into a layer that is later blended onto the target
    Add,  // colour * alpha summed into a layer that is later added onto the target
    // Straight onto the target, as SDL's blend modes do:
    Blend,    // src * a + dst * (1 - a); alpha a + dstA * (1 - a)
    Plus,     // src * a + dst, saturated; alpha kept
    Multiply, // src * dst + dst * (1 - a)
    Replace,  // src
};

class SoftRaster
{
public:
    static void triangle(const RasterLayer& layer, const RasterTexture& tex, const RasterVertex& a,
                         const RasterVertex& b, const RasterVertex& c, RasterBlend blend);
    // The source rectangle (texels) stretched over the destination one (target pixels, may reach
    // outside the layer), tinted by color.
    // smooth: bilinear as SDL_SoftStretchLinear, else the nearest texel.
    static void stretch(const RasterLayer& layer, const RasterTexture& tex, int dx, int dy, int dw, int dh,
                        int sx, int sy, int sw, int sh, std::uint32_t color, RasterBlend blend,
                        bool flipX = false, bool flipY = false, bool smooth = true);

    static void stretch(const RasterLayer& layer, const RasterTexture& tex, const RasterRect& r,
                        std::uint32_t color, RasterBlend blend, bool smooth = true)
    {
        stretch(layer, tex, r.dx, r.dy, r.dw, r.dh, r.sx, r.sy, r.sw, r.sh, color, blend, r.flipX, r.flipY,
                smooth);
    }
    // Whether the triangles tri[0..2] and tri[3..5] (indices into vertices) are one axis-aligned
    // rectangle of one colour with u following x and v following y (a picture turned by a quarter
    // turn is not: its u follows y). SDL's software renderer stretches only a pair split along the
    // top-left to bottom-right diagonal (anyDiagonal false); the compositor takes either split.
    static bool findRectangle(const RasterVertex* vertices, const int* tri, RasterRect& out,
                              bool anyDiagonal = false);
    // Whether the triangles tri[0..2] and tri[3..5] are one parallelogram of one colour with the
    // texture laid on it evenly (a turned sprite or particle); corner gets its corners in order round.
    static bool findQuad(const RasterVertex* vertices, const int* tri, int corner[4]);
    // Such a parallelogram, by spans: every pixel whose centre lies inside takes the nearest texel
    // (kept within the texels the corners span).
    static void quad(const RasterLayer& layer, const RasterTexture& tex, const RasterVertex& c0,
                     const RasterVertex& c1, const RasterVertex& c2, const RasterVertex& c3,
                     RasterBlend blend);
    // A triangle list (three indices each; nullptr: the vertices in order) as SDL draws it.
    static void drawList(const RasterLayer& layer, const RasterTexture& tex, const RasterVertex* vertices,
                         const int* indices, int count, RasterBlend blend);

    // One source pixel onto one layer pixel.
    static void blendOver(std::uint32_t& dst, std::uint32_t src);
    static void blendAdd(std::uint32_t& dst, std::uint32_t src);
    // One source pixel onto one pixel in any mode.
    static void blend(std::uint32_t& dst, std::uint32_t src, RasterBlend mode);
    // texel * color per channel, truncated as SDL's blitters do.
    static std::uint32_t modulate(std::uint32_t texel, std::uint32_t color);
};

} // namespace platform
