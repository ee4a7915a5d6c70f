#pragma once
// RenderDevice on an SDL_Renderer (a window's, or a software renderer on an offscreen surface).
// The caller owns the renderer and keeps it alive longer than the device.
#include "platform/backend/SdlGlyphCache.h"
#include "platform/engine/RenderDevice.h"
#include "platform/engine/SoftCompositor.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;
typedef struct _TTF_Font TTF_Font;

namespace platform {

class SdlRenderDevice : public RenderDevice
{
public:
    // logicalWidth/Height: the size the engine draws in (the renderer's logical size).
    SdlRenderDevice(SDL_Renderer* renderer, int logicalWidth, int logicalHeight);
    ~SdlRenderDevice() override;
    SdlRenderDevice(const SdlRenderDevice&) = delete;
    SdlRenderDevice& operator=(const SdlRenderDevice&) = delete;

    Vec2 outputSize() const override;

    TextureId createTexture(int width, int height, const std::uint8_t* rgba, int pitch = 0) override;
    bool updateTexture(TextureId tex, int x, int y, int width, int height, const std::uint8_t* rgba,
                       int pitch = 0) override;
    TextureId createRenderTarget(int width, int height) override;
    void destroyTexture(TextureId tex) override;
    bool textureSize(TextureId tex, int& width, int& height) const override;
    bool resizeTexture(TextureId tex, int width, int height) override;
    void setTextureSmooth(TextureId tex, bool smooth) override;
    void discardTextureArea(TextureId tex, int x, int y, int width, int height) override;

    bool loadImage(const std::string& path, int width, int height, Image& out) override;
    bool imageSize(const std::string& path, int& width, int& height) override;
    bool savePng(const Image& image, const std::string& path) override;

    bool setRenderTarget(TextureId target) override;
    TextureId renderTarget() const override { return target_; }
    Vec2 targetSize() const override;
    void setClipRect(const Rect* clip) override;
    void clear(Color color) override;
    void drawGeometry(TextureId tex, const DeviceVertex* vertices, int vertexCount, const int* indices,
                      int indexCount, BlendMode blend = BlendMode::Alpha) override;
    void present() override;
    bool readPixels(Image& out) override;

    bool renderText(const TextStyle& style, const std::string& utf8, Image& out) override;
    bool measureText(const std::string& fontFile, int pixelSize, const std::string& utf8, int& width,
                     int& height) override;
    int fontLineSkip(const std::string& fontFile, int pixelSize) override;
    int fontAscent(const std::string& fontFile, int pixelSize) override;

    const Stats& stats() const override { return stats_; }
    bool drawsOnCpu() const override { return software_; }
    SoftCompositor* compositor() override { return soft_.get(); }

    SDL_Renderer* renderer() const { return renderer_; }

private:
    struct Tex
    {
        SDL_Texture* texture = nullptr; // none on the software renderer: the compositor holds the pixels
        int width = 0, height = 0;
        int blend = -1; // last SDL blend mode set
    };
    Tex* find(TextureId id);
    const Tex* find(TextureId id) const;
    TTF_Font* font(const std::string& file, int pixelSize, int outline);
    bool drawAsRect(SDL_Texture* t, const DeviceVertex* v, int vertexCount, const int* indices,
                    int indexCount, float targetHeight);
    const std::uint8_t* toDeviceOrder(const std::uint8_t* rgba, int width, int height, int& pitch);
    // Software renderer: the composed frame onto the renderer's output.
    bool flushFrame();

    SDL_Renderer* renderer_;
    int logicalW_, logicalH_;
    TextureId target_ = kNoTexture;
    TextureId nextId_ = 1;
    std::unordered_map<TextureId, Tex> textures_;
    // Records of textures gone, for the next ones: a text redrawn at another size makes a texture
    // in place of its last without allocating.
    std::vector<std::unordered_map<TextureId, Tex>::node_type> spareTextures_;
    static constexpr std::size_t kMostSpareTextures = 32;
    void remember(TextureId id, const Tex& t);
    // Opened faces by file, size and outline; looked up without building a key (text drawn every
    // frame asks for its face each time).
    struct FontEntry
    {
        std::string file;
        int pixelSize = 0, outline = 0;
        TTF_Font* font = nullptr;
    };
    std::vector<FontEntry> fonts_;
    SdlGlyphCache glyphs_;             // lines from glyphs rasterised once, where they come out as SDL_ttf's
    std::vector<SDL_Vertex> vertices_; // scratch
    bool ttfStarted_ = false;
    bool software_ = false;                // SDL's software renderer: the frame is composed on the CPU
    std::unique_ptr<SoftCompositor> soft_; // there
    SDL_Texture* frame_ = nullptr;         // streaming, how the composed frame reaches SDL
    std::vector<std::uint32_t> convert_;   // scratch: pixels in the textures' order
    int customBlend_[2] = {0, 0};          // SDL_BlendMode values for additive and multiply
    Stats stats_;
};

} // namespace platform
