#include "platform/engine/DrawContext.h"

#include "platform/engine/Camera.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TextCache.h"

#include <cmath>

namespace platform {

DrawContext::DrawContext(RenderDevice& device, SpriteLibrary& sprites, TextCache& text)
    : device_(device), sprites_(sprites), text_(text)
{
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

void DrawContext::drawWorldMesh(TextureId texture, const WorldVertex* vertices, int vertexCount,
                                const int* indices, int indexCount, const Mat4& localToWorld, BlendMode blend)
{
    if (camera_ == nullptr || vertices == nullptr || vertexCount <= 0 || indices == nullptr || indexCount < 3)
        return;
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
    const int* drawIndices = indices;
    int drawCount = indexCount - indexCount % 3;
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
            return;
        drawIndices = indices_.data();
        drawCount = static_cast<int>(indices_.size());
    }
    device_.drawGeometry(texture, vertices_.data(), vertexCount, drawIndices, drawCount, blend);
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
