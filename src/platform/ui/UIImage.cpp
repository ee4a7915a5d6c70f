/*
 * Turns an image's settings into a triangle mesh and hands it to the draw target. draw() applies
 * the inherited alpha, resolve() picks the sprite, buildMesh() lays out quads or sectors in local
 * units, and the vertices then go to screen space through localToWorld. A sprite given by pointer
 * takes precedence over a name; a named one is looked up through the target and cached with the
 * scale step it was fetched for. Radial fills cut the rectangle with half-planes, so one sector
 * spans at most 180 degrees and a wider sweep is split in two.
 */
#include "platform/ui/UIImage.h"

#include "platform/engine/Sprite.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <array>
#include <cmath>

namespace platform {

void UIImage::setSprite(const std::string& name)
{
    // Setting the same name again keeps the cached sprite, so callers may do it every frame
    // without forcing a new lookup.
    if (name == spriteName_ && explicit_ == nullptr)
        return;
    spriteName_ = name;
    explicit_ = nullptr;
    sprite_ = nullptr;
    // Zero never equals a step, which is always positive, so the next draw looks the name up.
    resolvedScale_ = 0;
}

void UIImage::setSprite(const Sprite* sprite)
{
    // The pointer is stored without ownership, so the sprite has to outlive its use here. Passing
    // null leaves the image with no sprite at all.
    spriteName_.clear();
    explicit_ = sprite;
    sprite_ = sprite;
}

void UIImage::setNativeSize(SpriteLibrary& library)
{
    // Works before the first draw, since it asks the library itself instead of relying on sprite_.
    // With no sprite found the size stays as it was.
    const Sprite* s = explicit_ ? explicit_ : (spriteName_.empty() ? nullptr : library.get(spriteName_));
    if (s == nullptr)
        return;
    RectTransform& rt = rectTransform();
    rt.setSizeWithCurrentAnchors(0, static_cast<float>(s->naturalWidth()));
    rt.setSizeWithCurrentAnchors(1, static_cast<float>(s->naturalHeight()));
}

const Sprite* UIImage::resolve(UIDrawTarget& target, float scale)
{
    if (explicit_ != nullptr)
        return explicit_;
    if (spriteName_.empty())
        return nullptr;
    // Vector sprites are rasterised for the canvas scale, in steps so a changing scale does not
    // rasterise every frame.
    float step = std::round(scale * 20) / 20;
    // A scale of 1.23 becomes 24.6, rounds to 25 and gives 1.25. Scales under 0.025 round to zero
    // and fall back to 1.
    if (step <= 0)
        step = 1;
    // A failed lookup leaves sprite_ null, so it is tried again on the next draw.
    if (sprite_ == nullptr || step != resolvedScale_) {
        SpriteLibrary* lib = target.sprites();
        sprite_ = lib ? lib->getScaled(spriteName_, step) : nullptr;
        resolvedScale_ = step;
    }
    return sprite_;
}

namespace {

float cross(Vec2 a, Vec2 b)
{
    return a.x * b.y - a.y * b.x;
}

Vec2 dir(float degrees)
{
    return {std::cos(degrees * kDeg2Rad), std::sin(degrees * kDeg2Rad)};
}

// Keeps the part of a convex polygon where sign * cross(d, p - c) >= 0.
void clip(std::vector<Vec2>& poly, Vec2 c, Vec2 d, float sign, std::vector<Vec2>& scratch)
{
    scratch.clear();
    std::size_t n = poly.size();
    // Goes round the edges, keeping start points on the wanted side and adding a point where an
    // edge crosses the line. A convex input gains at most one vertex per cut.
    for (std::size_t i = 0; i < n; ++i) {
        Vec2 a = poly[i], b = poly[(i + 1) % n];
        float fa = sign * cross(d, a - c), fb = sign * cross(d, b - c);
        if (fa >= 0)
            scratch.push_back(a);
        // The distances have different signs here, so the divisor cannot be zero. With fa 3 and fb
        // -1 the crossing lies 0.75 of the way from a to b.
        if ((fa >= 0) != (fb >= 0))
            scratch.push_back(a + (b - a) * (fa / (fa - fb)));
    }
    poly.swap(scratch);
}

void emitPolygon(UIMesh& out, const std::vector<Vec2>& poly, const Rect& r, Color color)
{
    if (poly.size() < 3)
        return;
    // A rectangle cut twice has at most six corners, well within this array.
    std::array<UIVertex, 16> v{};
    int count = 0;
    for (Vec2 p : poly) {
        if (count == static_cast<int>(v.size()))
            break;
        // Texture coordinates follow the position within the rectangle, so a sector uncovers its
        // part of the sprite without distorting it.
        Vec2 uv{r.w != 0 ? (p.x - r.x) / r.w : 0, r.h != 0 ? (p.y - r.y) / r.h : 0};
        v[static_cast<std::size_t>(count++)] = UIVertex{p, uv, color};
    }
    out.addPolygon(v.data(), count);
}

void emitRect(UIMesh& out, float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
              Color c)
{
    out.addQuad(UIVertex{{x0, y0}, {u0, v0}, c}, UIVertex{{x0, y1}, {u0, v1}, c},
                UIVertex{{x1, y1}, {u1, v1}, c}, UIVertex{{x1, y0}, {u1, v0}, c});
}

// The sector from angle a0 sweeping `sweep` degrees (either way, at most 180) about c, cut from the
// rectangle.
void emitSector(UIMesh& out, const Rect& r, Vec2 c, float a0, float sweep, Color color)
{
    if (std::fabs(sweep) < 1e-4f)
        return;
    // Kept between calls: a clock sweep drawn every frame allocates nothing (main thread only).
    static std::vector<Vec2> poly, scratch;
    poly.assign({{r.x, r.y}, {r.x, r.y + r.h}, {r.x + r.w, r.y + r.h}, {r.x + r.w, r.y}});
    // A counter-clockwise sweep keeps what lies to the left of the start direction, a clockwise
    // one what lies to the right; the second cut uses the opposite sign.
    float sign = sweep > 0 ? 1.0f : -1.0f;
    clip(poly, c, dir(a0), sign, scratch);
    // The far edge: points on the near side of the end direction.
    clip(poly, c, dir(a0 + sweep), -sign, scratch);
    emitPolygon(out, poly, r, color);
}

} // namespace

void UIImage::buildMesh(UIMesh& out, const Rect& rectIn, Vec2 pivot, Color color, ImageType type,
                        FillMethod method, int origin, float amount, bool clockwise, bool fillCenter,
                        bool preserveAspect, Vec2 spriteSize, const float border[4])
{
    out.clear();
    Rect r = rectIn;
    if (r.w <= 0 || r.h <= 0)
        return;
    // The spare room is shared out by the pivot: a square sprite in a 200 by 100 rectangle becomes
    // 100 wide and, with pivot 0.5, moves right by 50. Sliced images skip this, as their borders
    // absorb the stretch.
    if (preserveAspect && type != ImageType::Sliced && spriteSize.x > 0 && spriteSize.y > 0) {
        float spriteRatio = spriteSize.x / spriteSize.y;
        float rectRatio = r.w / r.h;
        if (rectRatio > spriteRatio) {
            float w = r.h * spriteRatio;
            r.x += (r.w - w) * pivot.x;
            r.w = w;
        } else {
            float h = r.w / spriteRatio;
            r.y += (r.h - h) * pivot.y;
            r.h = h;
        }
    }
    float x0 = r.x, y0 = r.y, x1 = r.x + r.w, y1 = r.y + r.h;

    if (type == ImageType::Sliced && spriteSize.x > 0 && spriteSize.y > 0 &&
        (border[0] > 0 || border[1] > 0 || border[2] > 0 || border[3] > 0)) {
        float L = border[0], B = border[1], R = border[2], T = border[3];
        // Borders wider than the rectangle shrink together.
        if (L + R > r.w && L + R > 0) {
            // Borders of 30 and 20 in a width of 25 are halved to 15 and 10, so they meet without
            // overlapping.
            float s = r.w / (L + R);
            L *= s;
            R *= s;
        }
        if (B + T > r.h && B + T > 0) {
            float s = r.h / (B + T);
            B *= s;
            T *= s;
        }
        float xs[4] = {x0, x0 + L, x1 - R, x1};
        float ys[4] = {y0, y0 + B, y1 - T, y1};
        // Taken from the unshrunk borders, so a shrunk corner still shows its whole part of the
        // sprite, squeezed rather than cropped.
        float us[4] = {0, border[0] / spriteSize.x, 1 - border[2] / spriteSize.x, 1};
        float vs[4] = {0, border[1] / spriteSize.y, 1 - border[3] / spriteSize.y, 1};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                if (i == 1 && j == 1 && !fillCenter)
                    continue;
                // A border of zero, or borders that use up the whole rectangle, leave cells
                // without area.
                if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0)
                    continue;
                emitRect(out, xs[i], ys[j], xs[i + 1], ys[j + 1], us[i], vs[j], us[i + 1], vs[j + 1], color);
            }
        return;
    }

    if (type != ImageType::Filled || amount >= 1) {
        emitRect(out, x0, y0, x1, y1, 0, 0, 1, 1, color);
        return;
    }
    if (amount <= 0)
        return;
    switch (method) {
    case FillMethod::Horizontal: {
        // Position and texture range shrink together, so the sprite is cropped, not squeezed: 0.25
        // from the right shows u from 0.75 to 1.
        float w = r.w * amount;
        if (origin == 1)
            emitRect(out, x1 - w, y0, x1, y1, 1 - amount, 0, 1, 1, color);
        else
            emitRect(out, x0, y0, x0 + w, y1, 0, 0, amount, 1, color);
        return;
    }
    case FillMethod::Vertical: {
        float h = r.h * amount;
        if (origin == 1)
            emitRect(out, x0, y1 - h, x1, y1, 0, 1 - amount, 1, 1, color);
        else
            emitRect(out, x0, y0, x1, y0 + h, 0, 0, 1, amount, color);
        return;
    }
    case FillMethod::Radial90:
    case FillMethod::Radial180: {
        // Turning about a corner (90) or an edge's middle (180), by the origin.
        static const Vec2 corner[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        static const Vec2 mid[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        // Each start angle makes the range cover the inside of the rectangle: from the top-left
        // corner, 270 to 360 degrees runs from straight down to straight right.
        static const float start[4] = {0, 270, 180, 90}; // the range's counter-clockwise start
        bool half = method == FillMethod::Radial180;
        float range = half ? 180.0f : 90.0f;
        // Wraps any origin into 0 to 3, negative ones too: -1 becomes 3.
        int o = ((origin % 4) + 4) % 4;
        // This pivot is the turning point as a fraction of the rectangle and hides the parameter
        // of the same name.
        Vec2 pivot = half ? mid[o] : corner[o];
        Vec2 c{x0 + r.w * pivot.x, y0 + r.h * pivot.y};
        float sweep = range * amount;
        // A clockwise fill starts at the far end of the same range and runs back, so both
        // directions cover the same area at full amount.
        if (clockwise)
            emitSector(out, r, c, start[o] + range, -sweep, color);
        else
            emitSector(out, r, c, start[o], sweep, color);
        return;
    }
    case FillMethod::Radial360: {
        static const float start[4] = {270, 0, 90, 180}; // toward bottom, right, top, left
        int o = ((origin % 4) + 4) % 4;
        Vec2 c{x0 + r.w * 0.5f, y0 + r.h * 0.5f};
        float sweep = 360 * amount * (clockwise ? -1.0f : 1.0f);
        // At 0.75 clockwise from the top the sweep is -270: the first sector takes -180 from 90
        // degrees, the second the remaining -90 from -90.
        float first = std::fabs(sweep) > 180 ? (sweep > 0 ? 180.0f : -180.0f) : sweep;
        emitSector(out, r, c, start[o], first, color);
        if (first != sweep)
            emitSector(out, r, c, start[o] + first, sweep - first, color);
        return;
    }
    }
}

void UIImage::draw(UIDrawTarget& target, const UIDrawState& state)
{
    Color c = drawColor();
    c.a *= state.alpha;
    if (c.a <= 0)
        return;
    const Sprite* s = resolve(target, canvasScaleOf(gameObject()));
    // Without this check a failed lookup would be drawn as a plain coloured rectangle, the look
    // meant for images that have no sprite.
    if (s == nullptr && hasSprite())
        return; // a missing sprite draws nothing (the library reports it)
    RectTransform& rt = rectTransform();
    Vec2 size{};
    float border[4] = {0, 0, 0, 0};
    if (s != nullptr) {
        size = {static_cast<float>(s->naturalWidth()), static_cast<float>(s->naturalHeight())};
        const SpriteBorder& b = s->border();
        border[0] = b.left;
        border[1] = b.bottom;
        border[2] = b.right;
        border[3] = b.top;
    }
    // Without a sprite, size and borders stay zero, so aspect and slicing are skipped and the
    // colour alone takes the shape.
    buildMesh(mesh_, rt.rect(), rt.pivot(), c, type_, fillMethod_, fillOrigin_, fillAmount_, fillClockwise_,
              fillCenter_, preserveAspect_, size, border);
    if (mesh_.empty())
        return;
    Mat4 m = gameObject().transform().localToWorld();
    // The vertices are changed in place, which works because buildMesh() clears mesh_ at the start
    // of the next draw.
    for (auto& v : mesh_.vertices)
        v.position = m.transformPoint({v.position, 0}).xy();
    target.drawMesh(mesh_, s, grey_);
}

} // namespace platform
