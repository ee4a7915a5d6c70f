#pragma once
// Draws a frame: every enabled camera in increasing depth (its renderers in the culling mask, sorted
// by sorting layer, sorting order, then distance far to near), then the overlay passes (the UI) in
// screen space, then presents. Without a device it does nothing (headless runs without pictures).
#include "platform/engine/DrawContext.h"
#include "platform/engine/Math.h"
#include "platform/engine/RenderDevice.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Camera;
class GameObject;
class Renderer;
class Scene;
class Sprite;
class SpriteLibrary;
class TextCache;

// A texture a camera can draw into, shown by a sprite (or a UI image) through sprite().
class RenderTexture
{
public:
    TextureId texture() const { return texture_; }
    int width() const { return width_; }
    int height() const { return height_; }
    const Sprite* sprite() const { return sprite_; }

private:
    friend class RenderSystem;
    TextureId texture_ = kNoTexture;
    int width_ = 0, height_ = 0;
    const Sprite* sprite_ = nullptr;
};

class RenderSystem
{
public:
    using OverlayPass = std::function<void(DrawContext&)>;

    explicit RenderSystem(RenderDevice* device);
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // Draws and presents one frame of the scene.
    void render(Scene& scene);
    // Draws the last rendered scene again into a texture and writes it as a PNG (the screen's size).
    bool saveScreenshot(const std::string& path);
    // The same picture in memory.
    bool capture(Image& out);

    // What the renderers under `root`, hidden ones included, need before they first draw, so that a
    // pooled score or burst shown in play opens no font and rasterises nothing. Texts: each as the
    // cameras that see it will draw it (TextRenderer::prepare, with `glyphs`); a perspective camera
    // readies a text only where it stands in its view. Every face costs its memory (a few hundred
    // KiB), so ready the texts that show often. Particles: each emitter's sprite.
    void prepareTexts(const GameObject& root, std::string_view glyphs);
    void prepareParticles(const GameObject& root);
    // Sprites: those `object` shows (it may be hidden itself: a pooled instance), at the sizes the
    // cameras that see them will draw them and the steps a shrink passes through
    // (SpriteRenderer::prepare). Sprites are kept by name and size, so one instance of a kind serves.
    void prepareSprites(const GameObject& object);

    RenderDevice* device() const { return device_; }
    SpriteLibrary& sprites() { return *sprites_; }
    TextCache& text() { return *text_; }

    // Screen-space passes drawn after the cameras in increasing order (ties: the order added).
    // Returns an id for removeOverlayPass.
    int addOverlayPass(OverlayPass pass, int order = 0);
    void removeOverlayPass(int id);

    // Colour the screen is cleared to before the first camera.
    void setClearColor(Color c) { clearColor_ = c; }
    Color clearColor() const { return clearColor_; }

    // Render textures live until released or until the render system goes; nullptr without a device.
    RenderTexture* createRenderTexture(int width, int height);
    void releaseRenderTexture(RenderTexture* texture);

    struct FrameStats
    {
        int cameras = 0;
        int renderers = 0; // draw() calls
        std::uint64_t drawCalls = 0;
        std::uint64_t frames = 0;
        double seconds = 0; // wall time of the last render(), present included
    };
    const FrameStats& lastFrame() const { return stats_; }

private:
    struct Pass
    {
        int id;
        int order;
        OverlayPass fn;
    };
    void drawScene(Scene& scene);
    // Pixels per world unit the camera draws the renderer at; false when it does not draw it.
    bool viewScale(const Camera& camera, const Renderer& renderer, float& pixelsPerUnit) const;
    void drawCamera(Camera& camera, TextureId target);

    RenderDevice* device_;
    std::unique_ptr<SpriteLibrary> sprites_;
    std::unique_ptr<TextCache> text_;
    std::unique_ptr<DrawContext> ctx_;
    std::vector<Pass> passes_;
    int nextPassId_ = 1;
    std::vector<std::unique_ptr<RenderTexture>> targets_;
    std::vector<Camera*> cameras_;     // scratch
    std::vector<Renderer*> renderers_; // scratch
    struct SortItem
    {
        Renderer* renderer;
        float distance;
    };
    std::vector<SortItem> sorted_; // scratch
    Scene* lastScene_ = nullptr;
    TextureId screen_ = kNoTexture;        // where screen cameras and passes draw (a texture while capturing)
    TextureId captureTarget_ = kNoTexture; // kept for the next screenshot
    int nextTextureName_ = 1;
    Color clearColor_ = Color::black();
    FrameStats stats_;
};

} // namespace platform
