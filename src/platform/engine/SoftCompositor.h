#pragma once
// The frame composed on the CPU, for a device that draws there (SDL's software renderer). SDL blits
// each draw through its generic blitters; here every texture, render target and the screen are
// plain 32-bit pixels of our own, each draw lands in the current target straight away (upright
// rectangles by copy and stretch loops, turned ones by spans, anything else by SoftRaster's
// triangles), and the device hands the finished frame to SDL once.
//
// Pixels are 0xAARRGGBB words (straight alpha), row 0 at the top; positions given to draw() are the
// engine's (origin bottom-left, y up).
#include "platform/engine/PixelBuffer.h"
#include "platform/engine/RenderDevice.h"
#include "platform/engine/SoftRaster.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace platform {

struct SoftImage
{
    PixelBuffer pixels;
    std::uint32_t* external = nullptr; // width * height pixels held elsewhere, used instead of pixels
    int width = 0, height = 0;
    bool smooth = true;        // bilinear when scaled, else the nearest texel
    std::uint32_t version = 0; // moves on whenever the pixels change

    std::uint32_t* data() { return external != nullptr ? external : pixels.data(); }
    const std::uint32_t* data() const { return external != nullptr ? external : pixels.data(); }
    std::size_t count() const { return static_cast<std::size_t>(width) * static_cast<std::size_t>(height); }
    RasterTexture texture() const { return {data(), width, width, height}; }
    std::uint32_t* row(int y) { return data() + static_cast<std::size_t>(y) * width; }
};

class SoftCompositor
{
public:
    explicit SoftCompositor(int screenWidth, int screenHeight);

    // Images by the device's texture ids; a new one is transparent.
    SoftImage* create(TextureId id, int width, int height);
    // Another size for an image whose pixels have room for it (cleared, a new version).
    bool resize(TextureId id, int width, int height);
    void destroy(TextureId id);
    SoftImage* find(TextureId id);
    const SoftImage* find(TextureId id) const;
    // Straight-alpha RGBA bytes (pitch in bytes, 0: width * 4) into part of an image.
    static bool upload(SoftImage& image, int x, int y, int width, int height, const std::uint8_t* rgba,
                       int pitch);
    // Part of an image is no longer needed; the memory of whole rows of it goes back to the system.
    void discard(TextureId id, int x, int y, int width, int height);
    // All of an image as RGBA bytes.
    static void download(const SoftImage& image, Image& out);

    SoftImage& screen() { return screen_; }
    // Composes the screen straight into memory of the caller's (screen width * height pixels, rows
    // packed, kept alive while used; its content is taken over, and its own memory let go), or back
    // into its own (nullptr).
    void useScreenMemory(std::uint32_t* pixels);
    // kNoTexture is the screen. The clip is reset.
    bool setTarget(TextureId id);
    SoftImage& target() { return *target_; }
    // Clip in target pixels, origin bottom-left; nullptr for none. An empty clip draws nothing.
    void setClip(const Rect* clip);
    // The part of the target drawing may touch, as a layer; false when there is none.
    bool drawable(RasterLayer& out);
    // The whole target, ignoring the clip (as SDL clears).
    void clear(std::uint32_t argb);
    void draw(TextureId tex, const DeviceVertex* vertices, int vertexCount, const int* indices,
              int indexCount, BlendMode blend);
    // Ends a frame: stretched pictures not drawn for a while are let go.
    void endFrame();
    // Pictures of stretched rectangles kept now, and the pixels they hold.
    int stretchedCount() const;
    std::size_t stretchedPixels() const;

    static RasterBlend mode(BlendMode blend);
    static std::uint32_t argb(const Color& c);

private:
    // A rectangle of a texture stretched to a size (a HUD bar, a panel) and drawn at it frame after
    // frame is filtered once: the filtered picture is kept and copied, tint and blend applied as the
    // stretch would have, which gives the same pixels for a fraction of the work.
    struct Stretched
    {
        TextureId texture = kNoTexture;
        std::uint32_t version = 0;
        int sx = 0, sy = 0, sw = 0, sh = 0, dw = 0, dh = 0;
        bool flipX = false, flipY = false;
        std::uint64_t lastUsed = 0;
        SoftImage picture; // empty until drawn on two frames running
    };
    bool drawStretched(TextureId tex, const SoftImage& image, const RasterLayer& layer, const RasterRect& r,
                       std::uint32_t color, RasterBlend blend);
    // The pixels of a stretched picture gone out of use, kept for the next: particles scaling up or
    // down make a new size every few frames.
    PixelBuffer spareBuffer(std::size_t count);
    void keepSpare(PixelBuffer&& pixels);
    // Particle-sized pictures are kept, a few hundred thousand pixels in all; a big stretch (a
    // background drawn at another size) gives its memory back.
    static constexpr std::size_t kMostSpare = 24;
    static constexpr std::size_t kLargestSpare = 64 * 1024;
    static constexpr std::size_t kMostSparePixels = 256 * 1024;
    std::vector<Stretched> stretched_;
    std::vector<PixelBuffer> spare_;
    std::size_t sparePixels_ = 0;
    std::uint64_t frame_ = 1;

    using Images = std::unordered_map<TextureId, std::unique_ptr<SoftImage>>;
    Images images_;
    // Small images destroyed, pixels and all, for the next ones made: a world text rasterised anew
    // at another size (a score counting) takes one in place of its last and allocates nothing.
    std::vector<Images::node_type> spareImages_;
    static constexpr std::size_t kMostSpareImages = 32;
    static constexpr std::size_t kLargestSparePixels = 16 * 1024; // bigger ones give their memory back
    SoftImage screen_;
    SoftImage* target_ = &screen_;
    bool clipped_ = false;
    int clip_[4] = {0, 0, 0, 0};       // x0, y0, x1, y1: y down, half-open
    std::vector<RasterVertex> raster_; // scratch
};

} // namespace platform
