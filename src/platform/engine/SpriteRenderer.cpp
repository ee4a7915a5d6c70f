#include "platform/engine/SpriteRenderer.h"

#include "platform/engine/DrawContext.h"
#include "platform/engine/Sprite.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// While the covered size keeps changing, rasters come in half-octave steps of the natural size, so a
// sprite that scales smoothly is rasterised a few times in all, never per frame.
constexpr int kMinStep = -8; // 1/16 of the natural size
constexpr int kMaxStep = 4;  // 4x
// Frames a covered size must hold before it gets a raster of its own, and the most sizes of one name.
constexpr int kSteadyFrames = 12;
constexpr int kMaxSizes = 16;

} // namespace

void SpriteRenderer::setSprite(const std::string& name)
{
    if (name == name_ && explicit_ == nullptr)
        return;
    name_ = name;
    natural_ = nullptr;
    explicit_ = nullptr;
    sprite_ = nullptr;
    described_ = false;
    lastWidth_ = lastHeight_ = 0;
    steadyFrames_ = 0;
}

void SpriteRenderer::setSprite(const Sprite* sprite)
{
    // A vector sprite of the library is drawn by its name, so it too is rasterised at the size
    // it covers (made pictures, grey variants and render textures are drawn as given).
    if (sprite != nullptr && sprite->isVector() && !sprite->isGrey() && !sprite->name().empty()) {
        if (sprite->name() != name_ || explicit_ != nullptr) {
            name_ = sprite->name();
            natural_ = nullptr;
            explicit_ = nullptr;
            described_ = false;
            lastWidth_ = lastHeight_ = 0;
            steadyFrames_ = 0;
        }
        sprite_ = sprite;
        return;
    }
    name_.clear();
    natural_ = nullptr;
    explicit_ = sprite;
    sprite_ = sprite;
    described_ = false;
    lastWidth_ = lastHeight_ = 0;
    steadyFrames_ = 0;
}

const Sprite* SpriteRenderer::resolve(SpriteLibrary& library)
{
    if (explicit_ != nullptr)
        return explicit_;
    if (natural_ == nullptr && !name_.empty())
        natural_ = library.get(name_);
    return natural_;
}

int SpriteRenderer::stepOf(int height, int naturalHeight)
{
    const float ratio = static_cast<float>(height) / static_cast<float>(std::max(1, naturalHeight));
    const int step = static_cast<int>(std::ceil(std::log2(ratio) * 2 - 1e-3f));
    return std::clamp(step, kMinStep, kMaxStep);
}

void SpriteRenderer::stepSize(int step, int& width, int& height) const
{
    const float stepScale = std::exp2(static_cast<float>(step) * 0.5f);
    width = std::max(1, static_cast<int>(std::lround(info_.naturalWidth * stepScale)));
    height = std::max(1, static_cast<int>(std::lround(info_.naturalHeight * stepScale)));
}

const Sprite* SpriteRenderer::stepRaster(SpriteLibrary& library, int step)
{
    int sw = 0, sh = 0;
    stepSize(step, sw, sh);
    return library.get(name_, sw, sh);
}

bool SpriteRenderer::describedVector(SpriteLibrary& library)
{
    if (!described_) {
        described_ = true;
        if (!library.describe(name_, info_))
            info_ = SpriteInfo{};
    }
    return info_.vector;
}

void SpriteRenderer::coveredPixels(Vec2 worldSize, float pixelsPerUnit, int& width, int& height) const
{
    const Vec3 scale = transform().lossyScale();
    width = std::max(1, static_cast<int>(std::lround(worldSize.x * std::fabs(scale.x) * pixelsPerUnit)));
    height = std::max(1, static_cast<int>(std::lround(worldSize.y * std::fabs(scale.y) * pixelsPerUnit)));
}

void SpriteRenderer::prepare(SpriteLibrary& library, float pixelsPerUnit)
{
    if (explicit_ != nullptr || name_.empty() || !autoResolution_ || mode_ != SpriteDrawMode::Simple ||
        pixelsPerUnit <= 0)
        return;
    if (!describedVector(library))
        return;
    int w = 0, h = 0;
    coveredPixels(size_.x > 0 && size_.y > 0 ? size_ : info_.worldSize, pixelsPerUnit, w, h);
    // Made resident too: a size made before and let go would otherwise be made again when drawn.
    auto keep = [&](const Sprite* s) {
        if (s != nullptr)
            library.ready(*s);
    };
    keep(library.get(name_, w, h));
    for (int step = stepOf(h, info_.naturalHeight); step >= kMinStep; --step)
        keep(stepRaster(library, step));
}

void SpriteRenderer::draw(DrawContext& ctx)
{
    const Sprite* s = nullptr;
    Vec2 worldSize = size_;
    if (explicit_ == nullptr && !name_.empty() && autoResolution_ && mode_ == SpriteDrawMode::Simple) {
        SpriteLibrary& library = ctx.sprites();
        if (describedVector(library)) {
            if (!(worldSize.x > 0 && worldSize.y > 0))
                worldSize = info_.worldSize;
            // The pixels it covers; a size held for a few frames is rasterised exactly, so the
            // compositor copies it 1:1 instead of filtering it.
            int w = 0, h = 0;
            coveredPixels(worldSize, ctx.pixelsPerUnitAt(transform().position()), w, h);
            if (w == lastWidth_ && h == lastHeight_)
                steadyFrames_ = std::min(steadyFrames_ + 1, kSteadyFrames);
            else
                steadyFrames_ = lastWidth_ == 0 ? kSteadyFrames : 0;
            lastWidth_ = w;
            lastHeight_ = h;
            // A size held for a while is worth its own raster; a slow tween is not, nor a sprite
            // that has settled at many sizes already.
            const bool steady = steadyFrames_ >= kSteadyFrames && library.sizeCount(name_) < kMaxSizes;
            if (sprite_ == nullptr || sprite_->requestedWidth() != w || sprite_->requestedHeight() != h) {
                const Sprite* next = nullptr;
                // While the size changes, the raster in hand serves while it is within half as much
                // again (a zoom or a pulse costs no raster of its own); else the nearest half-octave step.
                const bool close =
                    sprite_ != nullptr && 2 * h <= 3 * sprite_->height() && 2 * sprite_->height() <= 3 * h;
                if (steady) {
                    next = library.get(name_, w, h);
                } else if (close) {
                    next = sprite_;
                } else {
                    const int step = stepOf(h, info_.naturalHeight);
                    int sw = 0, sh = 0;
                    stepSize(step, sw, sh);
                    if (sprite_ == nullptr || sprite_->requestedWidth() != sw ||
                        sprite_->requestedHeight() != sh)
                        next = stepRaster(library, step);
                    else
                        next = sprite_;
                }
                if (next != nullptr)
                    sprite_ = next;
            }
            s = sprite_;
        }
    }
    if (s == nullptr) {
        s = resolve(ctx.sprites());
        if (s == nullptr)
            return;
        sprite_ = s;
        if (!(worldSize.x > 0 && worldSize.y > 0))
            worldSize = s->worldSize();
    }
    const Mat4& model = transform().localToWorld();
    if (grey_)
        s = ctx.sprites().grey(s);

    if (mode_ == SpriteDrawMode::Simple || !s->border().any()) {
        ctx.drawSprite(*s, model, color_, flipX_, flipY_, worldSize, blendMode());
        return;
    }

    // Nine slices: the borders keep their world size, the middle stretches.
    if (!ctx.sprites().ready(*s))
        return;
    const SpriteBorder& b = s->border();
    float ppu = s->pixelsPerUnit() * static_cast<float>(s->naturalWidth()) / static_cast<float>(s->width());
    float x0 = -s->pivot().x * worldSize.x, y0 = -s->pivot().y * worldSize.y;
    float xs[4] = {x0, x0 + b.left / ppu, x0 + worldSize.x - b.right / ppu, x0 + worldSize.x};
    float ys[4] = {y0, y0 + b.bottom / ppu, y0 + worldSize.y - b.top / ppu, y0 + worldSize.y};
    float nw = static_cast<float>(s->naturalWidth()), nh = static_cast<float>(s->naturalHeight());
    float us[4] = {0, b.left / nw, 1 - b.right / nw, 1};
    float vs[4] = {0, b.bottom / nh, 1 - b.top / nh, 1};
    if (flipX_)
        for (float& u : us)
            u = 1 - u;
    if (flipY_)
        for (float& v : vs)
            v = 1 - v;
    WorldVertex verts[16];
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i)
            verts[j * 4 + i] = {{xs[i], ys[j], 0}, color_, s->textureUV({us[i], vs[j]})};
    int idx[54];
    int n = 0;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            int a = j * 4 + i;
            int quad[6] = {a, a + 4, a + 5, a, a + 5, a + 1};
            for (int q : quad)
                idx[n++] = q;
        }
    ctx.drawWorldMesh(s->texture(), verts, 16, idx, n, model, blendMode());
}

} // namespace platform
