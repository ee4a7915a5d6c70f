#pragma once
// What the render system needs from a graphics backend. Positions are in pixels of the current
// target with the origin at the BOTTOM-LEFT and y up (the engine's screen space); the device flips
// them for its own API. Texture coordinates have (0,0) at the top-left of the texture image (row 0
// of its pixels). Pixels are straight-alpha RGBA8, bytes in memory order R, G, B, A.
#include "platform/engine/Math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// 0 is "no texture"; ids are never reused while the device lives.
using TextureId = std::uint32_t;
class SoftCompositor;
constexpr TextureId kNoTexture = 0;

enum class BlendMode
{
    Alpha,    // src * a + dst * (1 - a)
    Additive, // src * a + dst
    Multiply, // src * dst
    None,     // src
};

struct DeviceVertex
{
    Vec2 position; // target pixels, origin bottom-left
    Color color;   // multiplies the texture
    Vec2 uv;       // 0..1 over the texture, (0,0) top-left
};

// A CPU-side picture: straight-alpha RGBA8, row 0 at the top.
struct Image
{
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba; // width * height * 4

    bool empty() const { return width <= 0 || height <= 0; }
    void resize(int w, int h)
    {
        width = w;
        height = h;
        rgba.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0);
    }
    std::uint8_t* pixel(int x, int y) { return rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4; }
    const std::uint8_t* pixel(int x, int y) const
    {
        return rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
    }
};

struct TextStyle
{
    std::string fontFile; // a .ttf/.ttc path
    int pixelSize = 24;   // font size in pixels
    Color color = Color::white();
    int outline = 0; // outline width in pixels, 0 for none
    Color outlineColor = Color::black();
};

class RenderDevice
{
public:
    virtual ~RenderDevice() = default;

    // Logical size of the screen target in pixels (540x960 by default).
    virtual Vec2 outputSize() const = 0;

    // Textures. rgba may be nullptr (the texture starts transparent); pitch 0 means width * 4.
    virtual TextureId createTexture(int width, int height, const std::uint8_t* rgba, int pitch = 0) = 0;
    virtual bool updateTexture(TextureId tex, int x, int y, int width, int height, const std::uint8_t* rgba,
                               int pitch = 0) = 0;
    // A texture that can be drawn into (setRenderTarget) and drawn with like any other.
    virtual TextureId createRenderTarget(int width, int height) = 0;
    virtual void destroyTexture(TextureId tex) = 0;
    virtual bool textureSize(TextureId tex, int& width, int& height) const = 0;
    // Gives the texture another size in place when its memory has room (a line of text turned into
    // one a digit longer); its pixels are then to be written afresh. False when it cannot: make one.
    virtual bool resizeTexture(TextureId /*tex*/, int /*width*/, int /*height*/) { return false; }
    // Puts a picture into `texture`: in place when it has that size or can take it, else into a new
    // texture (the old one goes). False when none could be made.
    bool uploadPicture(TextureId& texture, int width, int height, const std::uint8_t* rgba)
    {
        int w = 0, h = 0;
        if (texture != kNoTexture &&
            ((textureSize(texture, w, h) && w == width && h == height) ||
             resizeTexture(texture, width, height)) &&
            updateTexture(texture, 0, 0, width, height, rgba))
            return true;
        if (texture != kNoTexture)
            destroyTexture(texture);
        texture = createTexture(width, height, rgba);
        return texture != kNoTexture;
    }
    // Smooth (linear) or crisp (nearest) sampling when the texture is scaled.
    virtual void setTextureSmooth(TextureId tex, bool smooth) = 0;
    // The pixels of this part are no longer needed: they may read as transparent from now on (a device
    // that keeps textures in memory of its own gives whole rows of it back).
    virtual void discardTextureArea(TextureId, int /*x*/, int /*y*/, int /*width*/, int /*height*/) {}

    // Decodes a PNG or rasterises an SVG. width/height > 0 ask for that pixel size (SVGs are drawn
    // at it, other images are scaled to it); 0 keeps the natural size (for one of the two: keeps the
    // aspect). False when the file is missing or unreadable.
    virtual bool loadImage(const std::string& path, int width, int height, Image& out) = 0;
    // The natural size of an image file without keeping its pixels.
    virtual bool imageSize(const std::string& path, int& width, int& height) = 0;
    virtual bool savePng(const Image& image, const std::string& path) = 0;

    // Drawing. kNoTexture is the screen.
    virtual bool setRenderTarget(TextureId target) = 0;
    virtual TextureId renderTarget() const = 0;
    // Pixel size of the current target.
    virtual Vec2 targetSize() const = 0;
    // Clip in target pixels (origin bottom-left); nullptr for none.
    virtual void setClipRect(const Rect* clip) = 0;
    virtual void clear(Color color) = 0;
    // Triangles; tex may be kNoTexture for plain colours. Indices, three per triangle, into vertices.
    virtual void drawGeometry(TextureId tex, const DeviceVertex* vertices, int vertexCount,
                              const int* indices, int indexCount, BlendMode blend = BlendMode::Alpha) = 0;
    virtual void present() = 0;
    // Copies the current target's pixels (row 0 at the top).
    virtual bool readPixels(Image& out) = 0;

    // Text. Rasterises one line of UTF-8 text; false for an empty string or a bad font.
    virtual bool renderText(const TextStyle& style, const std::string& utf8, Image& out) = 0;
    // Width and height in pixels that renderText would produce (without the outline).
    virtual bool measureText(const std::string& fontFile, int pixelSize, const std::string& utf8, int& width,
                             int& height) = 0;
    // Distance between two baselines; ascent above the baseline.
    virtual int fontLineSkip(const std::string& fontFile, int pixelSize) = 0;
    virtual int fontAscent(const std::string& fontFile, int pixelSize) = 0;

    // Counters for tests and benchmarks.
    struct Stats
    {
        std::uint64_t imageLoads = 0;     // loadImage calls that decoded a file
        std::uint64_t drawCalls = 0;      // drawGeometry calls
        std::uint64_t textRasterised = 0; // renderText calls that produced pixels
        std::uint64_t texturesAlive = 0;
    };
    virtual const Stats& stats() const = 0;

    // True when drawing happens on the CPU (SDL's software renderer): there a shape made into an
    // image and copied costs much less than many small triangles do.
    virtual bool drawsOnCpu() const { return false; }
    // Where drawsOnCpu: the frame and textures as CPU pixels (drawSphere writes straight into it).
    virtual SoftCompositor* compositor() { return nullptr; }
};

} // namespace platform
