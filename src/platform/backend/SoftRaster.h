#pragma once
// Triangles and stretched rectangles drawn on the CPU into a 32-bit ARGB layer (0xAARRGGBB words,
// straight alpha, y down). SDL's software renderer fills each textured triangle through a generic
// per-pixel path several times slower than its rectangle copies; the render device draws geometry
// here instead and copies the layer with one blit. The rules follow SDL's own, so the picture stays:
// triangles sample the nearest texel, a pair of triangles that makes an axis-aligned rectangle is a
// bilinear stretch, colours multiply with truncation, and a shared edge is filled once (top-left
// rule on a 1/16-pixel grid).
#include <cstdint>

namespace platform {

// Where a layer draws: the first pixel and the row pitch in pixels.
struct RasterLayer
{
    std::uint32_t* pixels = nullptr;
    int pitch = 0;
    int width = 0, height = 0;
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
    float x = 0, y = 0;      // layer pixels, y down
    std::uint32_t color = 0; // ARGB, multiplies the texel
    float u = 0, v = 0;      // texels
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
    // The source rectangle (texels) stretched over the destination one (layer pixels, may reach
    // outside the layer), tinted by color.
    static void stretch(const RasterLayer& layer, const RasterTexture& tex, int dx, int dy, int dw, int dh,
                        int sx, int sy, int sw, int sh, std::uint32_t color, RasterBlend blend);

    // One source pixel onto one layer pixel.
    static void blendOver(std::uint32_t& dst, std::uint32_t src);
    static void blendAdd(std::uint32_t& dst, std::uint32_t src);
    // texel * color per channel, truncated as SDL's blitters do.
    static std::uint32_t modulate(std::uint32_t texel, std::uint32_t color);
};

} // namespace platform
