#pragma once
// Triangles and stretched rectangles drawn on the CPU into a layer of 32-bit pixels (straight alpha in
// the top byte, y down: SDL's 0xAARRGGBB words, or RGBA bytes read as little-endian words; colours
// are only ever combined channel by channel, so texels and vertex colours just have to share the
// order). SDL's software renderer fills each textured triangle through a generic per-pixel path
// several times slower than its rectangle copies; the render device draws geometry here instead and
// copies the layer with one blit. The rules are SDL's own (2.26), so the picture
// stays: corners truncated to whole pixels, pixel centres tested with its top-left rule, the texel
// found by integer barycentric weights, a pair of triangles that makes an axis-aligned rectangle
// drawn as a bilinear stretch, colours multiplied with truncation.
#include <cstdint>

namespace platform {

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
    Over, // straight-alpha "over"; the layer is later blended onto the target
    Add,  // colour * alpha summed; the layer is later added onto the target
};

class SoftRaster
{
public:
    static void triangle(const RasterLayer& layer, const RasterTexture& tex, const RasterVertex& a,
                         const RasterVertex& b, const RasterVertex& c, RasterBlend blend);
    // The source rectangle (texels) stretched over the destination one (target pixels, may reach
    // outside the layer), tinted by color.
    static void stretch(const RasterLayer& layer, const RasterTexture& tex, int dx, int dy, int dw, int dh,
                        int sx, int sy, int sw, int sh, std::uint32_t color, RasterBlend blend,
                        bool flipX = false, bool flipY = false);

    static void stretch(const RasterLayer& layer, const RasterTexture& tex, const RasterRect& r,
                        std::uint32_t color, RasterBlend blend)
    {
        stretch(layer, tex, r.dx, r.dy, r.dw, r.dh, r.sx, r.sy, r.sw, r.sh, color, blend, r.flipX, r.flipY);
    }
    // Whether the triangles tri[0..2] and tri[3..5] (indices into vertices) are a pair SDL's software
    // renderer draws as a stretched rectangle: one colour, an axis-aligned rectangle split along its
    // top-left to bottom-right diagonal, u following x and v following y.
    static bool findRectangle(const RasterVertex* vertices, const int* tri, RasterRect& out);
    // A triangle list (three indices each; nullptr: the vertices in order) as SDL draws it.
    static void drawList(const RasterLayer& layer, const RasterTexture& tex, const RasterVertex* vertices,
                         const int* indices, int count, RasterBlend blend);

    // One source pixel onto one layer pixel.
    static void blendOver(std::uint32_t& dst, std::uint32_t src);
    static void blendAdd(std::uint32_t& dst, std::uint32_t src);
    // texel * color per channel, truncated as SDL's blitters do.
    static std::uint32_t modulate(std::uint32_t texel, std::uint32_t color);
};

} // namespace platform
