/*
 * Keeps a triangle mesh that may be shared between renderers, builds half-sphere and quad meshes,
 * and turns mesh, texture and uv settings into one draw call. The setters only record what to
 * show; draw() looks a named sprite up when it first needs it and keeps the result until a setter
 * clears it. A wrapping sprite is replaced by a picture twice as wide, so scrolling needs no
 * repeating sampler.
 */
#include "platform/engine/MeshRenderer.h"

#include "platform/engine/Sprite.h"

#include <cmath>

namespace platform {

// Copies on first write: a shared or absent mesh is replaced by one of this renderer's own, so
// edits never reach the other holders. Later calls return that same mesh without copying.
Mesh& MeshRenderer::mesh()
{
    if (!ownsMesh_) {
        mesh_ = std::make_shared<Mesh>(mesh_ ? *mesh_ : Mesh{});
        ownsMesh_ = true;
    }
    return *mesh_;
}

void MeshRenderer::setMesh(Mesh m)
{
    mesh_ = std::make_shared<Mesh>(std::move(m));
    ownsMesh_ = true;
}

// The mesh counts as shared even if nobody else holds it, so the next mesh() call copies it.
void MeshRenderer::setSharedMesh(std::shared_ptr<Mesh> m)
{
    mesh_ = std::move(m);
    ownsMesh_ = false;
}

void Mesh::buildSphere(Mesh& out, float radius, int segments, int rings)
{
    out.clear();
    segments = segments < 3 ? 3 : segments;
    rings = rings < 2 ? 2 : rings;
    // Sized once: every ball builds one.
    const auto vertices = static_cast<std::size_t>((rings + 1) * (segments + 1));
    // With the default 12 segments and 10 rings that is 11 * 13 = 143 vertices and 720 indices.
    out.positions.reserve(vertices);
    out.uvs.reserve(vertices);
    out.indices.reserve(static_cast<std::size_t>(rings * segments * 6));
    for (int j = 0; j <= rings; ++j) {
        float lat = -90.0f + 180.0f * static_cast<float>(j) / static_cast<float>(rings);
        float cl = std::cos(lat * kDeg2Rad), sl = std::sin(lat * kDeg2Rad);
        for (int i = 0; i <= segments; ++i) {
            // The visible half: longitudes -90..90 around local y, facing -z (the camera).
            float lon = -90.0f + 180.0f * static_cast<float>(i) / static_cast<float>(segments);
            float so = std::sin(lon * kDeg2Rad), co = std::cos(lon * kDeg2Rad);
            out.positions.push_back({radius * cl * so, radius * sl, -radius * cl * co});
            out.uvs.push_back({(lon + 90.0f) / 360.0f, (lat + 90.0f) / 180.0f});
        }
    }
    int row = segments + 1;
    for (int j = 0; j < rings; ++j)
        for (int i = 0; i < segments; ++i) {
            // Vertex a + row lies one ring above a; the two triangles share the diagonal from a to
            // a + row + 1.
            int a = j * row + i;
            out.indices.insert(out.indices.end(), {a, a + row, a + row + 1, a, a + row + 1, a + 1});
        }
    // Set last, because clear() above resets it to 0.
    out.sphereRadius = radius;
}

void Mesh::buildQuad(Mesh& out, Vec2 size)
{
    out.clear();
    float hx = size.x * 0.5f, hy = size.y * 0.5f;
    out.positions = {{-hx, -hy, 0}, {-hx, hy, 0}, {hx, hy, 0}, {hx, -hy, 0}};
    out.uvs = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    out.indices = {0, 1, 2, 0, 2, 3};
}

void MeshRenderer::setSprite(const std::string& name)
{
    name_ = name;
    byName_ = !name.empty();
    // Dropping the found sprite makes draw() look the new name up.
    sprite_ = nullptr;
    tiled_ = nullptr;
    texture_ = kNoTexture;
}

void MeshRenderer::setSprite(const Sprite* sprite)
{
    name_.clear();
    byName_ = false;
    sprite_ = sprite;
    tiled_ = nullptr;
    texture_ = kNoTexture;
}

void MeshRenderer::setTexture(TextureId texture)
{
    name_.clear();
    byName_ = false;
    sprite_ = nullptr;
    tiled_ = nullptr;
    texture_ = texture;
}

void MeshRenderer::draw(DrawContext& ctx)
{
    if (!mesh_)
        return;
    const std::size_t n = mesh_->positions.size();
    if (n == 0 || mesh_->indices.size() < 3)
        return;
    if (byName_ && sprite_ == nullptr)
        sprite_ = ctx.sprites().get(name_);
    if (byName_ && sprite_ == nullptr)
        return; // missing texture: draw nothing rather than a flat shape
    float offsetU = uvOffset_.x;
    // Keeps only the fraction: -0.25 becomes 0.75. A sphere's u of 0 to 0.5 then stays below 1.5,
    // inside the doubled picture's two widths.
    if (wrapU_)
        offsetU -= std::floor(offsetU);
    // A marble: one image of the sphere where the device draws on the CPU (which needs no doubled
    // picture, so none is made).
    if (mesh_->sphereRadius > 0 && wrapU_ && sprite_ != nullptr && mesh_->colors.empty() && uvScale_.x == 1 &&
        uvScale_.y == 1 && uvOffset_.y == 0 &&
        ctx.drawSphere(*sprite_, mesh_->sphereRadius, transform().localToWorld(), offsetU, color_,
                       blendMode()))
        return;
    const Sprite* s = sprite_;
    if (s != nullptr && wrapU_) {
        if (tiled_ == nullptr)
            tiled_ = ctx.sprites().doubledX(s);
        s = tiled_;
    }
    if (byName_ && s == nullptr)
        return;
    if (s != nullptr && !ctx.sprites().ready(*s))
        return;
    scratch_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        WorldVertex& v = scratch_[i];
        v.position = mesh_->positions[i];
        // A vertex without a colour of its own takes the renderer's colour alone.
        v.color = i < mesh_->colors.size() ? mesh_->colors[i] * color_ : color_;
        Vec2 uv = i < mesh_->uvs.size() ? mesh_->uvs[i] : Vec2{};
        uv = {uv.x * uvScale_.x + offsetU, uv.y * uvScale_.y + uvOffset_.y};
        if (wrapU_)
            uv.x *= 0.5f; // on the doubled picture
        v.uv = s != nullptr ? s->textureUV(uv) : Vec2{uv.x, 1 - uv.y};
    }
    TextureId tex = s != nullptr ? s->texture() : texture_;
    ctx.drawWorldMesh(tex, scratch_.data(), static_cast<int>(n), mesh_->indices.data(),
                      static_cast<int>(mesh_->indices.size()), transform().localToWorld(), blendMode());
}

} // namespace platform
