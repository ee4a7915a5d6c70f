#include "platform/engine/DrawContext.h"

#include "platform/engine/Camera.h"
#include "platform/engine/SoftRaster.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TextCache.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace platform {

namespace {

// Where each point of the unit disc (y up) lies on a sphere's texture as Mesh::buildSphere maps it:
// u in the high half (a 16-bit fraction of a turn, 0..0.5 across the visible side) and the texture
// row from the top in the low half (a 16-bit fraction). Cells outside the disc take its rim.
constexpr int kSphereLut = 256;

const std::vector<std::uint32_t>& sphereLut()
{
    static const std::vector<std::uint32_t> lut = [] {
        std::vector<std::uint32_t> t(static_cast<std::size_t>(kSphereLut) * kSphereLut);
        for (int j = 0; j < kSphereLut; ++j)
            for (int i = 0; i < kSphereLut; ++i) {
                float x = (static_cast<float>(i) + 0.5f) / kSphereLut * 2 - 1;
                float y = (static_cast<float>(j) + 0.5f) / kSphereLut * 2 - 1;
                float r = std::sqrt(x * x + y * y);
                if (r > 1) {
                    x /= r;
                    y /= r;
                }
                float lat = std::asin(std::clamp(y, -1.0f, 1.0f));
                float ring = std::sqrt(std::max(0.0f, 1 - y * y));
                float lon = ring > 1e-6f ? std::asin(std::clamp(x / ring, -1.0f, 1.0f)) : 0.0f;
                float u = lon / (2 * kPi) + 0.25f;
                float row = 0.5f - lat / kPi;
                auto u16 = static_cast<std::uint32_t>(std::clamp(u * 65536.0f, 0.0f, 65535.0f));
                auto v16 = static_cast<std::uint32_t>(std::clamp(row * 65536.0f, 0.0f, 65535.0f));
                t[static_cast<std::size_t>(j) * kSphereLut + static_cast<std::size_t>(i)] = u16 << 16 | v16;
            }
        return t;
    }();
    return lut;
}

std::uint8_t toByte(float v)
{
    return static_cast<std::uint8_t>(clamp01(v) * 255.0f + 0.5f);
}

} // namespace

DrawContext::DrawContext(RenderDevice& device, SpriteLibrary& sprites, TextCache& text)
    : device_(device), sprites_(sprites), text_(text)
{
}

DrawContext::~DrawContext()
{
    if (imageTexture_ != kNoTexture)
        device_.destroyTexture(imageTexture_);
}

void DrawContext::begin(const Camera* camera, Vec2 targetSize)
{
    camera_ = camera;
    targetSize_ = targetSize;
    device_.setClipRect(nullptr);
    if (camera == nullptr) {
        worldToCamera_ = Mat4::identity();
        worldToTarget_ = Mat4::identity();
        return;
    }
    worldToCamera_ = camera->worldToCameraMatrix();
    nearZ_ = camera->nearClipPlane();
    farZ_ = camera->farClipPlane();
    Rect r = camera->pixelRect();
    Mat4 viewport;
    viewport.at(0, 0) = r.w * 0.5f;
    viewport.at(1, 1) = r.h * 0.5f;
    viewport.at(0, 3) = r.x + r.w * 0.5f;
    viewport.at(1, 3) = r.y + r.h * 0.5f;
    worldToTarget_ = viewport * camera->projectionMatrix() * worldToCamera_;
}

Vec3 DrawContext::worldToTarget(Vec3 world) const
{
    Vec3 p = worldToTarget_.transformPoint(world);
    p.z = worldToCamera_.transformPoint(world).z;
    return p;
}

float DrawContext::pixelsPerUnitAt(Vec3 world) const
{
    if (camera_ == nullptr)
        return 1;
    return camera_->pixelsPerUnit(worldToCamera_.transformPoint(world).z);
}

bool DrawContext::toTarget(const WorldVertex* vertices, int vertexCount, const int* indices, int indexCount,
                           const Mat4& localToWorld, const int*& drawIndices, int& drawCount)
{
    if (camera_ == nullptr || vertices == nullptr || vertexCount <= 0 || indices == nullptr || indexCount < 3)
        return false;
    Mat4 toTarget = worldToTarget_ * localToWorld;
    Mat4 toCamera = worldToCamera_ * localToWorld;
    vertices_.resize(static_cast<std::size_t>(vertexCount));
    bool anyOut = false;
    for (int i = 0; i < vertexCount; ++i) {
        const WorldVertex& v = vertices[i];
        const Vec3& p = v.position;
        float cz =
            toCamera.at(2, 0) * p.x + toCamera.at(2, 1) * p.y + toCamera.at(2, 2) * p.z + toCamera.at(2, 3);
        DeviceVertex& o = vertices_[static_cast<std::size_t>(i)];
        if (cz < nearZ_ || cz > farZ_) {
            anyOut = true;
            o.color.a = -1; // marks the vertex as clipped
            continue;
        }
        Vec3 t = toTarget.transformPoint(p);
        o.position = {t.x, t.y};
        o.color = v.color;
        o.uv = v.uv;
    }
    drawIndices = indices;
    drawCount = indexCount - indexCount % 3;
    if (anyOut) {
        // Triangles that reach outside the near..far range are dropped whole.
        indices_.clear();
        for (int i = 0; i + 2 < indexCount; i += 3) {
            int a = indices[i], b = indices[i + 1], c = indices[i + 2];
            if (vertices_[static_cast<std::size_t>(a)].color.a < 0 ||
                vertices_[static_cast<std::size_t>(b)].color.a < 0 ||
                vertices_[static_cast<std::size_t>(c)].color.a < 0)
                continue;
            indices_.push_back(a);
            indices_.push_back(b);
            indices_.push_back(c);
        }
        if (indices_.empty())
            return false;
        drawIndices = indices_.data();
        drawCount = static_cast<int>(indices_.size());
    }
    return true;
}

void DrawContext::drawWorldMesh(TextureId texture, const WorldVertex* vertices, int vertexCount,
                                const int* indices, int indexCount, const Mat4& localToWorld, BlendMode blend)
{
    const int* drawIndices = nullptr;
    int drawCount = 0;
    if (toTarget(vertices, vertexCount, indices, indexCount, localToWorld, drawIndices, drawCount))
        device_.drawGeometry(texture, vertices_.data(), vertexCount, drawIndices, drawCount, blend);
}

GeometryCache::~GeometryCache()
{
    release();
}

void GeometryCache::release()
{
    if (device_ != nullptr && texture_ != kNoTexture)
        device_->destroyTexture(texture_);
    texture_ = kNoTexture;
    key_ = pending_ = 0;
}

namespace {

// 64-bit FNV-1a over words: enough to tell one frame's geometry from another's.
struct Hasher
{
    std::uint64_t h = 1469598103934665603ull;
    void add(const void* data, std::size_t bytes)
    {
        const auto* p = static_cast<const unsigned char*>(data);
        std::size_t i = 0;
        for (; i + 8 <= bytes; i += 8) {
            std::uint64_t w = 0;
            std::memcpy(&w, p + i, 8);
            h = (h ^ w) * 1099511628211ull;
        }
        for (; i < bytes; ++i)
            h = (h ^ p[i]) * 1099511628211ull;
    }
};

std::uint32_t packRgba(const Color& c)
{
    // RGBA bytes read as a little-endian word: alpha on top, as SoftRaster wants.
    return static_cast<std::uint32_t>(toByte(c.a)) << 24 | static_cast<std::uint32_t>(toByte(c.b)) << 16 |
           static_cast<std::uint32_t>(toByte(c.g)) << 8 | static_cast<std::uint32_t>(toByte(c.r));
}

} // namespace

void DrawContext::drawWorldMeshCached(GeometryCache& cache, const Sprite* sprite, const WorldVertex* vertices,
                                      int vertexCount, const int* indices, int indexCount,
                                      const Mat4& localToWorld, BlendMode blend)
{
    const TextureId texture = sprite != nullptr ? sprite->texture() : kNoTexture;
    if (sprite == nullptr || !device_.drawsOnCpu() ||
        (blend != BlendMode::Alpha && blend != BlendMode::Additive)) {
        cache.release();
        drawWorldMesh(texture, vertices, vertexCount, indices, indexCount, localToWorld, blend);
        return;
    }
    const int* drawIndices = nullptr;
    int drawCount = 0;
    if (!toTarget(vertices, vertexCount, indices, indexCount, localToWorld, drawIndices, drawCount))
        return;
    Hasher hash;
    hash.add(vertices_.data(), vertices_.size() * sizeof(DeviceVertex));
    hash.add(drawIndices, static_cast<std::size_t>(drawCount) * sizeof(int));
    // The picture is in target pixels: any target of the same size can show it.
    const std::uint64_t state[3] = {texture, static_cast<std::uint64_t>(blend),
                                    static_cast<std::uint64_t>(targetSize_.x) << 32 |
                                        static_cast<std::uint64_t>(targetSize_.y)};
    hash.add(state, sizeof state);
    const std::uint64_t key = hash.h | 1; // never 0, the "nothing" key

    if (!(cache.ready() && cache.key_ == key)) {
        if (cache.pending_ != key ||
            !buildCache(cache, *sprite, vertexCount, drawIndices, drawCount, blend)) {
            cache.pending_ = key;
            device_.drawGeometry(texture, vertices_.data(), vertexCount, drawIndices, drawCount, blend);
            return;
        }
        cache.key_ = key;
    }
    if (cache.w_ <= 0 || cache.h_ <= 0)
        return;
    const float h = targetSize_.y;
    const float x0 = static_cast<float>(cache.x_), x1 = static_cast<float>(cache.x_ + cache.w_);
    const float y0 = h - static_cast<float>(cache.y_ + cache.h_), y1 = h - static_cast<float>(cache.y_);
    const Color white = Color::white();
    DeviceVertex quad[4] = {{{x0, y0}, white, {0, 1}},
                            {{x0, y1}, white, {0, 0}},
                            {{x1, y1}, white, {1, 0}},
                            {{x1, y0}, white, {1, 1}}};
    static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
    device_.drawGeometry(cache.texture_, quad, 4, kQuad, 6, blend);
}

// Draws the geometry in vertices_ into a picture of its bounds, the way the device would have drawn it.
bool DrawContext::buildCache(GeometryCache& cache, const Sprite& sprite, int vertexCount, const int* indices,
                             int count, BlendMode blend)
{
    const Image* texels = sprites_.pixels(&sprite);
    if (texels == nullptr || texels->empty() || sprite.uv().w <= 0 || sprite.uv().h <= 0)
        return false;
    const int targetW = static_cast<int>(targetSize_.x), targetH = static_cast<int>(targetSize_.y);
    // The uvs lie on the sprite's page; texel positions are taken there and moved onto the sprite.
    const float pageW = static_cast<float>(sprite.width()) / sprite.uv().w;
    const float pageH = static_cast<float>(sprite.height()) / sprite.uv().h;
    const float originU = std::round(sprite.uv().x * pageW), originV = std::round(sprite.uv().y * pageH);
    raster_.resize(static_cast<std::size_t>(vertexCount));
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (int k = 0; k < count; ++k) {
        const DeviceVertex& v = vertices_[static_cast<std::size_t>(indices[k])];
        float y = static_cast<float>(targetH) - v.position.y;
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    for (int i = 0; i < vertexCount; ++i) {
        const DeviceVertex& v = vertices_[static_cast<std::size_t>(i)];
        raster_[static_cast<std::size_t>(i)] = {v.position.x, static_cast<float>(targetH) - v.position.y,
                                                packRgba(v.color), v.uv.x * pageW - originU,
                                                v.uv.y * pageH - originV};
    }
    const int x0 = std::max(0, static_cast<int>(std::floor(minX)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(minY)) - 1);
    const int x1 = std::min(targetW - 1, static_cast<int>(std::ceil(maxX)) + 1);
    const int y1 = std::min(targetH - 1, static_cast<int>(std::ceil(maxY)) + 1);
    cache.release();
    cache.device_ = &device_;
    cache.x_ = x0;
    cache.y_ = y0;
    cache.w_ = x1 - x0 + 1;
    cache.h_ = y1 - y0 + 1;
    if (cache.w_ <= 0 || cache.h_ <= 0) {
        cache.w_ = cache.h_ = 0;
        return true; // off the target: nothing to keep
    }
    // Words to sample and to draw into; both are RGBA bytes in memory, alpha in the top byte.
    std::vector<std::uint32_t> source(static_cast<std::size_t>(texels->width) * texels->height);
    std::memcpy(source.data(), texels->rgba.data(), source.size() * 4);
    std::vector<std::uint32_t> picture(static_cast<std::size_t>(cache.w_) * cache.h_, 0);
    RasterLayer layer{picture.data(), cache.w_, cache.w_, cache.h_, x0, y0};
    RasterTexture tex{source.data(), texels->width, texels->width, texels->height};
    SoftRaster::drawList(layer, tex, raster_.data(), indices, count,
                         blend == BlendMode::Additive ? RasterBlend::Add : RasterBlend::Over);
    cache.texture_ =
        device_.createTexture(cache.w_, cache.h_, reinterpret_cast<const std::uint8_t*>(picture.data()));
    return cache.texture_ != kNoTexture;
}

void DrawContext::drawSprite(const Sprite& sprite, const Mat4& localToWorld, Color tint, bool flipX,
                             bool flipY, Vec2 size, BlendMode blend)
{
    Vec2 s = (size.x > 0 && size.y > 0) ? size : sprite.worldSize();
    float x0 = -sprite.pivot().x * s.x, y0 = -sprite.pivot().y * s.y;
    float x1 = x0 + s.x, y1 = y0 + s.y;
    float u0 = flipX ? 1.0f : 0.0f, u1 = 1 - u0;
    float v0 = flipY ? 1.0f : 0.0f, v1 = 1 - v0;
    WorldVertex quad[4] = {
        {{x0, y0, 0}, tint, sprite.textureUV({u0, v0})},
        {{x0, y1, 0}, tint, sprite.textureUV({u0, v1})},
        {{x1, y1, 0}, tint, sprite.textureUV({u1, v1})},
        {{x1, y0, 0}, tint, sprite.textureUV({u1, v0})},
    };
    static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
    drawWorldMesh(sprite.texture(), quad, 4, kQuad, 6, localToWorld, blend);
}

bool DrawContext::drawSphere(const Sprite& surface, float radius, const Mat4& localToWorld, float uOffset,
                             Color tint, BlendMode blend)
{
    if (camera_ == nullptr || !device_.drawsOnCpu() || radius <= 0 ||
        (blend != BlendMode::Alpha && blend != BlendMode::Additive))
        return false;
    const Mat4 m = worldToTarget_ * localToWorld;
    // Only a view straight down the sphere's axis keeps its outline a disc and its depth out of x and y.
    const float scale =
        std::fabs(m.at(0, 0)) + std::fabs(m.at(0, 1)) + std::fabs(m.at(1, 0)) + std::fabs(m.at(1, 1));
    if (std::fabs(m.at(0, 2)) > 1e-4f * scale || std::fabs(m.at(1, 2)) > 1e-4f * scale || m.at(3, 0) != 0 ||
        m.at(3, 1) != 0 || m.at(3, 2) != 0 || m.at(3, 3) != 1)
        return false;
    const float depth = (worldToCamera_ * localToWorld).transformPoint({0, 0, 0}).z;
    if (depth < nearZ_ || depth > farZ_)
        return false; // the mesh path drops what lies outside the depth range
    const Image* texels = sprites_.pixels(&surface);
    if (texels == nullptr || texels->empty())
        return false;
    if (tint.a <= 0)
        return true;
    const float a = m.at(0, 0), b = m.at(0, 1), c = m.at(1, 0), d = m.at(1, 1), tx = m.at(0, 3),
                ty = m.at(1, 3);
    const float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f)
        return true; // squashed flat: nothing to see

    // SDL's software renderer truncates a mesh's corners to whole pixels, which moves what each pixel
    // shows by about half a pixel: sampling at the pixel's lower-right corner (y down) draws the same.
    const int targetW = static_cast<int>(targetSize_.x), targetH = static_cast<int>(targetSize_.y);
    const float ex = radius * std::sqrt(a * a + b * b), ey = radius * std::sqrt(c * c + d * d);
    const int i0 = std::max(0, static_cast<int>(std::floor(tx - ex)) - 1);
    const int i1 = std::min(targetW - 1, static_cast<int>(std::ceil(tx + ex)));
    const int j0 = std::max(0, targetH - 1 - static_cast<int>(std::ceil(ty + ey)));
    const int j1 = std::min(targetH - 1, targetH - static_cast<int>(std::floor(ty - ey)));
    if (i0 > i1 || j0 > j1)
        return true;
    const int w = i1 - i0 + 1, h = j1 - j0 + 1;

    const std::vector<std::uint32_t>& lut = sphereLut();
    const float inv = 1 / (det * radius);
    const std::uint32_t offset =
        static_cast<std::uint32_t>((uOffset - std::floor(uOffset)) * 65536.0f) & 0xFFFF;
    const std::uint32_t tr = toByte(tint.r), tg = toByte(tint.g), tb = toByte(tint.b), ta = toByte(tint.a);
    const bool white = tr == 255 && tg == 255 && tb == 255 && ta == 255;
    const std::uint32_t texW = static_cast<std::uint32_t>(texels->width);
    const std::uint32_t texH = static_cast<std::uint32_t>(texels->height);
    const float half = kSphereLut * 0.5f;
    // Only the pixels inside the disc are shaded: per row the span where |p + i*step| <= 1.
    image_.width = w;
    image_.height = h;
    image_.rgba.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    const float stepX = d * inv, stepY = -c * inv;
    const float stepSq = stepX * stepX + stepY * stepY;
    constexpr float kFix = 65536.0f;
    const auto stepLi = static_cast<std::int32_t>(stepX * half * kFix);
    const auto stepLj = static_cast<std::int32_t>(stepY * half * kFix);
    // Locals, so the byte stores below cannot make the compiler reload them.
    const std::uint32_t* const cells = lut.data();
    const std::uint8_t* const source = texels->rgba.data();
    std::uint8_t* const picture = image_.rgba.data();
    const std::size_t rowBytes = static_cast<std::size_t>(w) * 4;
    for (int j = 0; j < h; ++j) {
        // The disc's own coordinates (radius 1) of this row's first sample.
        const float X = static_cast<float>(i0 + 1) - tx, Y = static_cast<float>(targetH - (j0 + j) - 1) - ty;
        const float nx = (d * X - b * Y) * inv, ny = (a * Y - c * X) * inv;
        std::uint8_t* const out = picture + static_cast<std::size_t>(j) * rowBytes;
        int lo = w, hi = -1;
        const float pb = nx * stepX + ny * stepY, pc = nx * nx + ny * ny - 1;
        const float disc = pb * pb - stepSq * pc;
        if (stepSq > 0 && disc >= 0) {
            const float root = std::sqrt(disc);
            lo = std::max(0, static_cast<int>(std::ceil((-pb - root) / stepSq)));
            hi = std::min(w - 1, static_cast<int>(std::floor((-pb + root) / stepSq)));
        }
        if (lo > hi) {
            std::memset(out, 0, rowBytes);
            continue;
        }
        std::memset(out, 0, static_cast<std::size_t>(lo) * 4);
        std::memset(out + static_cast<std::ptrdiff_t>(hi + 1) * 4, 0,
                    static_cast<std::size_t>(w - 1 - hi) * 4);
        auto li = static_cast<std::int32_t>((nx + static_cast<float>(lo) * stepX + 1) * half * kFix);
        auto lj = static_cast<std::int32_t>((ny + static_cast<float>(lo) * stepY + 1) * half * kFix);
        std::uint8_t* o = out + static_cast<std::ptrdiff_t>(lo) * 4;
        for (int i = lo; i <= hi; ++i, li += stepLi, lj += stepLj, o += 4) {
            const int ci = std::clamp(li >> 16, 0, kSphereLut - 1),
                      cj = std::clamp(lj >> 16, 0, kSphereLut - 1);
            const std::uint32_t cell = cells[cj * kSphereLut + ci];
            const std::uint32_t u = ((cell >> 16) + offset) & 0xFFFF;
            const std::uint32_t col = (u * texW) >> 16, row = ((cell & 0xFFFF) * texH) >> 16;
            const std::uint8_t* t = source + (static_cast<std::size_t>(row) * texW + col) * 4;
            if (white) {
                std::memcpy(o, t, 4);
            } else {
                o[0] = static_cast<std::uint8_t>(t[0] * tr / 255);
                o[1] = static_cast<std::uint8_t>(t[1] * tg / 255);
                o[2] = static_cast<std::uint8_t>(t[2] * tb / 255);
                o[3] = static_cast<std::uint8_t>(t[3] * ta / 255);
            }
        }
    }

    if (imageTexture_ == kNoTexture || w > imageTextureW_ || h > imageTextureH_) {
        if (imageTexture_ != kNoTexture)
            device_.destroyTexture(imageTexture_);
        imageTextureW_ = std::max({imageTextureW_, w, 128});
        imageTextureH_ = std::max({imageTextureH_, h, 128});
        imageTexture_ = device_.createTexture(imageTextureW_, imageTextureH_, nullptr);
        if (imageTexture_ == kNoTexture)
            return false;
    }
    device_.updateTexture(imageTexture_, 0, 0, w, h, image_.rgba.data());
    const float x0 = static_cast<float>(i0), x1 = static_cast<float>(i0 + w);
    const float y0 = static_cast<float>(targetH - j0 - h), y1 = static_cast<float>(targetH - j0);
    const float u1 = static_cast<float>(w) / static_cast<float>(imageTextureW_);
    const float v1 = static_cast<float>(h) / static_cast<float>(imageTextureH_);
    const Color white4 = Color::white();
    DeviceVertex quad[4] = {{{x0, y0}, white4, {0, v1}},
                            {{x0, y1}, white4, {0, 0}},
                            {{x1, y1}, white4, {u1, 0}},
                            {{x1, y0}, white4, {u1, v1}}};
    static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
    device_.drawGeometry(imageTexture_, quad, 4, kQuad, 6, blend);
    return true;
}

void DrawContext::setClip(const Rect* clip)
{
    device_.setClipRect(clip);
}

void DrawContext::drawScreenMesh(const ScreenVertex* vertices, int vertexCount, const int* indices,
                                 int indexCount, const Sprite* sprite, bool grey, BlendMode blend)
{
    if (vertices == nullptr || vertexCount <= 0)
        return;
    if (sprite != nullptr && grey)
        sprite = sprites_.grey(sprite);
    vertices_.resize(static_cast<std::size_t>(vertexCount));
    for (int i = 0; i < vertexCount; ++i) {
        const ScreenVertex& v = vertices[i];
        DeviceVertex& o = vertices_[static_cast<std::size_t>(i)];
        o.position = v.position;
        o.color = v.color;
        o.uv = sprite != nullptr ? sprite->textureUV(v.uv) : v.uv;
    }
    device_.drawGeometry(sprite != nullptr ? sprite->texture() : kNoTexture, vertices_.data(), vertexCount,
                         indices, indexCount, blend);
}

void DrawContext::drawScreenGeometry(TextureId texture, const DeviceVertex* vertices, int vertexCount,
                                     const int* indices, int indexCount, BlendMode blend)
{
    device_.drawGeometry(texture, vertices, vertexCount, indices, indexCount, blend);
}

void DrawContext::fillRect(const Rect& r, Color c)
{
    DeviceVertex v[4] = {
        {{r.x, r.y}, c, {0, 0}},
        {{r.x, r.y + r.h}, c, {0, 0}},
        {{r.x + r.w, r.y + r.h}, c, {0, 0}},
        {{r.x + r.w, r.y}, c, {0, 0}},
    };
    static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
    device_.drawGeometry(kNoTexture, v, 4, kQuad, 6, BlendMode::Alpha);
}

void DrawContext::drawText(const ScreenText& t)
{
    if (t.text.empty() || t.pixelSize <= 0 || t.color.a <= 0)
        return;
    int px = static_cast<int>(std::lround(t.pixelSize));
    int outline = static_cast<int>(std::lround(t.outline));
    // Plain text is rasterised white and tinted; outlined text keeps its colours in the raster. Alpha is
    // always a tint, so fades never rasterise again.
    Color fill = outline > 0 ? Color{t.color.r, t.color.g, t.color.b, 1} : Color::white();
    Color tint = outline > 0 ? Color{1, 1, 1, t.color.a} : t.color;
    Color outlineColor{t.outlineColor.r, t.outlineColor.g, t.outlineColor.b, t.outlineColor.a};
    const TextRaster* r = text_.get(t.font, px, t.text, fill, outline, outlineColor);
    if (r == nullptr)
        return;
    float k = t.scale * (t.pixelSize / static_cast<float>(px));
    float w = r->width * k, h = r->height * k;
    float x0 = -t.pivot.x * w, y0 = -t.pivot.y * h;
    float c = 1, s = 0;
    if (t.rotation != 0) {
        c = std::cos(t.rotation * kDeg2Rad);
        s = std::sin(t.rotation * kDeg2Rad);
    }
    auto at = [&](float x, float y) {
        return Vec2{t.position.x + x * c - y * s, t.position.y + x * s + y * c};
    };
    DeviceVertex v[4] = {
        {at(x0, y0), tint, {0, 1}},
        {at(x0, y0 + h), tint, {0, 0}},
        {at(x0 + w, y0 + h), tint, {1, 0}},
        {at(x0 + w, y0), tint, {1, 1}},
    };
    static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
    device_.drawGeometry(r->texture, v, 4, kQuad, 6, BlendMode::Alpha);
}

Vec2 DrawContext::measureText(std::string_view font, float pixelSize, std::string_view text)
{
    return text_.measure(font, pixelSize, text);
}

float DrawContext::lineHeight(std::string_view font, float pixelSize)
{
    return text_.lineHeight(font, pixelSize);
}

} // namespace platform
