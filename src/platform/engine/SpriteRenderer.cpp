/*
 * Draws one sprite as a single quad or a nine-slice mesh. resolve() turns the stored name into a
 * natural-size sprite and keeps it; draw() starts from that and, for vector art, swaps in a raster
 * closer to the on-screen size. Both setters drop the kept pointers, so a new name is looked up at
 * the next draw. Pointers kept from the library become invalid when it is cleared.
 */
#include "platform/engine/SpriteRenderer.h"

#include "platform/engine/DrawContext.h"
#include "platform/engine/Sprite.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Rasters come in half-octave steps of the natural size, so a sprite that scales smoothly is
// rasterised a few times in all, never per frame.
constexpr int kMinStep = -8; // 1/16 of the natural size
constexpr int kMaxStep = 4;  // 4x

} // namespace

void SpriteRenderer::setSprite(const std::string& name)
{
    if (name == name_ && explicit_ == nullptr)
        return;
    name_ = name;
    natural_ = nullptr;
    explicit_ = nullptr;
    sprite_ = nullptr;
    rasterStep_ = 0;
}

void SpriteRenderer::setSprite(const Sprite* sprite)
{
    name_.clear();
    natural_ = nullptr;
    explicit_ = sprite;
    sprite_ = sprite;
    rasterStep_ = 0;
}

const Sprite* SpriteRenderer::resolve(SpriteLibrary& library)
{
    if (explicit_ != nullptr)
        return explicit_;
    // A name that is not found leaves natural_ null, so the lookup repeats on the next call.
    if (natural_ == nullptr && !name_.empty())
        natural_ = library.get(name_);
    if (sprite_ == nullptr)
        sprite_ = natural_;
    return natural_;
}

void SpriteRenderer::draw(DrawContext& ctx)
{
    const Sprite* base = resolve(ctx.sprites());
    if (base == nullptr)
        return;
    Mat4 model = transform().localToWorld();
    Vec2 worldSize = (size_.x > 0 && size_.y > 0) ? size_ : base->worldSize();
    const Sprite* s = base;
    if (explicit_ == nullptr && autoResolution_ && base->isVector() && mode_ == SpriteDrawMode::Simple) {
        Vec3 scale = transform().lossyScale();
        float px = worldSize.y * std::fabs(scale.y) * ctx.pixelsPerUnitAt(transform().position());
        float ratio = px / static_cast<float>(std::max(1, base->naturalHeight()));
        // Two steps per doubling, rounded up so the raster is at least as large as its screen size
        // within the clamp: ratio 1.5 gives log2 * 2 = 1.17, step 2, scale 2. The small
        // subtraction stops float noise from pushing an exact size up a step.
        int step = ratio > 0 ? static_cast<int>(std::ceil(std::log2(ratio) * 2 - 1e-3f)) : kMinStep;
        step = std::clamp(step, kMinStep, kMaxStep);
        // The library is asked only when the step changes; otherwise sprite_ is drawn again as it
        // is.
        if (step != rasterStep_ || sprite_ == nullptr) {
            rasterStep_ = step;
            sprite_ = step == 0 ? base : ctx.sprites().getScaled(name_, std::exp2(step * 0.5f));
            if (sprite_ == nullptr)
                sprite_ = base;
        }
        s = sprite_;
    } else {
        sprite_ = base;
    }
    if (grey_)
        s = ctx.sprites().grey(s);

    if (mode_ == SpriteDrawMode::Simple || !s->border().any()) {
        ctx.drawSprite(*s, model, color_, flipX_, flipY_, worldSize, blendMode());
        return;
    }

    // Nine slices: the borders keep their world size, the middle stretches.
    const SpriteBorder& b = s->border();
    // Borders are in natural pixels, so the raster's scale is divided out: 192 px a unit on a 200
    // px raster of a 100 px sprite gives 96.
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
    // Nine cells of two triangles each: 9 * 6 = 54 indices. Vertices run in rows of four, so a + 4
    // lies directly above a.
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
