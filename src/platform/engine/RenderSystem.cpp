/*
 * Draws a scene once per active camera, runs the overlay passes on top, and owns the render
 * textures and the sprite and text caches used for it. render() goes through drawScene() and
 * drawCamera(), then presents and ends the frame for both caches. drawScene() treats the target in
 * screen_ as the screen, so capture() can send the same path into a texture and read it back. The
 * prepare methods for texts and sprites work ahead of drawing, with viewScale() giving the pixel
 * scale at which a camera would show a renderer. Without a device, drawing and preparing do
 * nothing.
 */
#include "platform/engine/RenderSystem.h"

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleEmitter.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/TextCache.h"
#include "platform/engine/TextRenderer.h"

#include <algorithm>
#include <chrono>

namespace platform {

RenderSystem::RenderSystem(RenderDevice* device)
    : device_(device), sprites_(std::make_unique<SpriteLibrary>(device)),
      text_(std::make_unique<TextCache>(device))
{
    // ctx_ stays null without a device, so code that uses it must first have passed a device_
    // check, as render() and capture() do.
    if (device_ != nullptr)
        ctx_ = std::make_unique<DrawContext>(*device_, *sprites_, *text_);
}

RenderSystem::~RenderSystem()
{
    // The device is not owned and must outlive this object, because the textures are handed back
    // to it here.
    if (device_ != nullptr) {
        for (auto& t : targets_)
            device_->destroyTexture(t->texture_);
        if (captureTarget_ != kNoTexture)
            device_->destroyTexture(captureTarget_);
    }
    targets_.clear();
    ctx_.reset();
    text_.reset();
    sprites_.reset();
}

int RenderSystem::addOverlayPass(OverlayPass pass, int order)
{
    int id = nextPassId_++;
    // upper_bound puts a new pass after those of equal order, so equals draw in the order they
    // were added. With orders 0, 5, 5 present, a new 5 goes last and a new 3 goes second.
    auto at = std::upper_bound(passes_.begin(), passes_.end(), order,
                               [](int o, const Pass& p) { return o < p.order; });
    passes_.insert(at, Pass{id, order, std::move(pass)});
    return id;
}

void RenderSystem::removeOverlayPass(int id)
{
    // Cleared, not erased: a pass may remove itself while the passes are being drawn.
    for (Pass& p : passes_)
        if (p.id == id)
            p.fn = nullptr;
}

// The returned pointer is owned by targets_ and stays valid until releaseRenderTexture() or the
// destructor; growth of the vector moves only the unique_ptrs. Null means there is no device or
// the target could not be made.
RenderTexture* RenderSystem::createRenderTexture(int width, int height)
{
    if (device_ == nullptr)
        return nullptr;
    TextureId t = device_->createRenderTarget(width, height);
    if (t == kNoTexture)
        return nullptr;
    auto rt = std::make_unique<RenderTexture>();
    rt->texture_ = t;
    rt->width_ = width;
    rt->height_ = height;
    rt->sprite_ =
        sprites_->wrapTexture("RenderTexture" + std::to_string(nextTextureName_++), t, width, height);
    targets_.push_back(std::move(rt));
    return targets_.back().get();
}

void RenderSystem::releaseRenderTexture(RenderTexture* texture)
{
    auto it =
        std::find_if(targets_.begin(), targets_.end(), [&](const auto& p) { return p.get() == texture; });
    // Null, or a texture not made here or already released, is ignored.
    if (it == targets_.end())
        return;
    // Cameras let go of the texture before it is destroyed, since drawScene() follows each
    // camera's targetTexture() pointer. A detached camera draws to the screen from then on.
    for (Camera* c : Camera::allCameras())
        if (c->targetTexture() == texture)
            c->setTargetTexture(nullptr);
    device_->destroyTexture((*it)->texture_);
    targets_.erase(it);
}

void RenderSystem::prepareParticles(const GameObject& root)
{
    if (device_ == nullptr)
        return;
    std::vector<ParticleEmitter*> emitters;
    root.getComponentsInChildren<ParticleEmitter>(emitters, true);
    for (ParticleEmitter* e : emitters)
        e->prepare(*sprites_);
}

// False when the camera would not show the renderer: its layer is masked out, its depth is outside
// the clip planes (tested for perspective cameras only), or the scale is not positive.
// pixelsPerUnit is meaningful only when the result is true.
bool RenderSystem::viewScale(const Camera& camera, const Renderer& renderer, float& pixelsPerUnit) const
{
    if (!camera.seesLayer(renderer.gameObject().layer()))
        return false;
    const float depth = camera.worldToCameraMatrix().transformPoint(renderer.transform().position()).z;
    if (!camera.orthographic() && (depth < camera.nearClipPlane() || depth > camera.farClipPlane()))
        return false;
    pixelsPerUnit = camera.pixelsPerUnit(depth);
    return pixelsPerUnit > 0;
}

void RenderSystem::prepareTexts(const GameObject& root, std::string_view glyphs)
{
    if (device_ == nullptr)
        return;
    std::vector<TextRenderer*> texts;
    root.getComponentsInChildren<TextRenderer>(texts, true);
    // Each text is prepared once per camera that sees it, because two cameras may show it at
    // different pixel scales.
    for (Camera* c : Camera::allCameras()) {
        if (&c->gameObject().scene() != &root.scene() || !c->isActiveAndEnabled())
            continue;
        float ppu = 0;
        for (TextRenderer* t : texts)
            if (viewScale(*c, *t, ppu))
                t->prepare(*device_, *text_, ppu, glyphs);
    }
}

void RenderSystem::prepareSprites(const GameObject& object)
{
    if (device_ == nullptr)
        return;
    std::vector<SpriteRenderer*> found;
    // The object itself may be hidden (pooled); below it only what it shows.
    auto collect = [&](const GameObject& o, auto& self) -> void {
        for (const auto& c : o.components())
            if (auto* r = dynamic_cast<SpriteRenderer*>(c.get());
                r != nullptr && r->enabled() && r->visible())
                found.push_back(r);
        for (const GameObject* child : o.children())
            if (child->activeSelf())
                self(*child, self);
    };
    collect(object, collect);
    for (Camera* c : Camera::allCameras()) {
        if (&c->gameObject().scene() != &object.scene() || !c->isActiveAndEnabled())
            continue;
        float ppu = 0;
        for (SpriteRenderer* r : found)
            if (viewScale(*c, *r, ppu))
                r->prepare(*sprites_, ppu);
    }
}

void RenderSystem::render(Scene& scene)
{
    if (device_ == nullptr)
        return;
    const auto start = std::chrono::steady_clock::now();
    // Kept as a plain pointer for capture(), so the scene must still be alive when a picture is
    // taken.
    lastScene_ = &scene;
    // The device's counter keeps running, so the calls of this frame are the difference. If it
    // read 100 before and 130 after, stats_.drawCalls becomes 30.
    std::uint64_t before = device_->stats().drawCalls;
    screen_ = kNoTexture;
    drawScene(scene);
    device_->present();
    text_->endFrame();
    sprites_->endFrame();
    stats_.drawCalls = device_->stats().drawCalls - before;
    ++stats_.frames;
    stats_.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void RenderSystem::drawScene(Scene& scene)
{
    stats_.cameras = 0;
    stats_.renderers = 0;
    device_->setRenderTarget(screen_);
    device_->setClipRect(nullptr);
    device_->clear(clearColor_);

    cameras_.clear();
    for (Camera* c : Camera::allCameras())
        if (&c->gameObject().scene() == &scene && c->isActiveAndEnabled())
            cameras_.push_back(c);
    // Cameras that draw into textures go first, so screen cameras can show what they drew.
    std::sort(cameras_.begin(), cameras_.end(), [](const Camera* a, const Camera* b) {
        bool at = a->targetTexture() != nullptr, bt = b->targetTexture() != nullptr;
        if (at != bt)
            return at;
        // Among cameras of the same kind a lower depth draws first, so a higher one ends up on
        // top. The object id settles ties, since std::sort does not keep the order of equal
        // elements.
        if (a->depth() != b->depth())
            return a->depth() < b->depth();
        return a->gameObject().id() < b->gameObject().id();
    });
    renderers_.clear();
    // Collected once per scene and shared by the cameras; drawCamera() picks out what each one
    // sees.
    Renderer::collect(scene, renderers_);

    for (Camera* c : cameras_) {
        RenderTexture* rt = c->targetTexture();
        drawCamera(*c, rt != nullptr ? rt->texture() : screen_);
        ++stats_.cameras;
    }

    // The last camera may have left its own texture as the target, so the screen is set again
    // before the overlays. They get a context without a camera, covering the full target.
    device_->setRenderTarget(screen_);
    ctx_->begin(nullptr, device_->targetSize());
    bool removed = false;
    for (std::size_t i = 0; i < passes_.size(); ++i) {
        if (!passes_[i].fn) {
            removed = true;
            continue;
        }
        passes_[i].fn(*ctx_);
        // A clip rectangle set by one pass must not cut off the next.
        device_->setClipRect(nullptr);
    }
    // Removed passes are erased only after the loop, when no index into passes_ is in use.
    if (removed)
        std::erase_if(passes_, [](const Pass& p) { return !p.fn; });
}

void RenderSystem::drawCamera(Camera& camera, TextureId target)
{
    if (!device_->setRenderTarget(target))
        return;
    ctx_->begin(&camera, device_->targetSize());
    Rect r = camera.pixelRect();
    Vec2 size = device_->targetSize();
    // On a 540x960 target a rect of {0, 0, 540, 960} is whole and needs no clip. {0, 480, 540,
    // 480} covers just the upper half, so drawing is clipped to it.
    bool whole = r.x <= 0 && r.y <= 0 && r.x + r.w >= size.x && r.y + r.h >= size.y;
    if (!whole)
        device_->setClipRect(&r);
    if (camera.clearFlags() == CameraClearFlags::SolidColor) {
        if (whole) {
            device_->clear(camera.backgroundColor());
        } else {
            // A camera on part of the target fills its rect with a quad, leaving the pixels of
            // other cameras alone. BlendMode::None overwrites what is there even when the
            // background colour is translucent.
            Color c = camera.backgroundColor();
            DeviceVertex v[4] = {{{r.x, r.y}, c, {}},
                                 {{r.x, r.y + r.h}, c, {}},
                                 {{r.x + r.w, r.y + r.h}, c, {}},
                                 {{r.x + r.w, r.y}, c, {}}};
            static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
            device_->drawGeometry(kNoTexture, v, 4, kQuad, 6, BlendMode::None);
        }
    }

    Mat4 view = camera.worldToCameraMatrix();
    sorted_.clear();
    for (Renderer* rd : renderers_) {
        if (!rd->visible() || !camera.seesLayer(rd->gameObject().layer()))
            continue;
        // The distance is the view-space z of the sort point, so it is worked out again for each
        // camera.
        sorted_.push_back({rd, view.transformPoint(rd->sortPoint()).z});
    }
    // Layer decides first, then order, then distance, so a renderer at distance 2 covers one at 10
    // only when layer and order match. The serial makes the result repeatable for equal distances,
    // which keeps overlapping sprites from flickering.
    std::sort(sorted_.begin(), sorted_.end(), [](const SortItem& a, const SortItem& b) {
        if (a.renderer->sortingLayer() != b.renderer->sortingLayer())
            return a.renderer->sortingLayer() < b.renderer->sortingLayer();
        if (a.renderer->sortingOrder() != b.renderer->sortingOrder())
            return a.renderer->sortingOrder() < b.renderer->sortingOrder();
        if (a.distance != b.distance)
            return a.distance > b.distance; // far first
        return a.renderer->serial() < b.renderer->serial();
    });
    for (const SortItem& item : sorted_) {
        item.renderer->draw(*ctx_);
        ++stats_.renderers;
    }
    device_->setClipRect(nullptr);
}

bool RenderSystem::capture(Image& out)
{
    if (device_ == nullptr || lastScene_ == nullptr)
        return false;
    Vec2 size = device_->outputSize();
    int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    int tw = 0, th = 0;
    // The target is kept between captures and remade only when the output size has changed.
    if (captureTarget_ != kNoTexture &&
        (!device_->textureSize(captureTarget_, tw, th) || tw != w || th != h)) {
        device_->destroyTexture(captureTarget_);
        captureTarget_ = kNoTexture;
    }
    if (captureTarget_ == kNoTexture)
        captureTarget_ = device_->createRenderTarget(w, h);
    if (captureTarget_ == kNoTexture)
        return false;
    // The scene is drawn afresh, overlay passes included, so the picture shows the present state
    // rather than the last presented frame. Nothing is presented and stats_.frames does not
    // advance, but the camera and renderer counts are overwritten.
    screen_ = captureTarget_;
    drawScene(*lastScene_);
    device_->setRenderTarget(captureTarget_);
    bool ok = device_->readPixels(out);
    // screen_ has to go back to the real screen, or a later drawScene() outside render() would
    // still draw into the capture texture.
    screen_ = kNoTexture;
    device_->setRenderTarget(kNoTexture);
    // Captured pictures are opaque like the screen.
    for (std::size_t i = 3; i < out.rgba.size(); i += 4)
        out.rgba[i] = 255;
    return ok;
}

bool RenderSystem::saveScreenshot(const std::string& path)
{
    Image image;
    if (!capture(image))
        return false;
    return device_->savePng(image, path);
}

} // namespace platform
