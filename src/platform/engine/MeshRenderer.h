#pragma once
// MeshRenderer: a textured triangle mesh in the object's local space.
#include "platform/engine/DrawContext.h"
#include "platform/engine/Renderer.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {

class Sprite;

struct Mesh
{
    std::vector<Vec3> positions;
    std::vector<Vec2> uvs;     // 0..1 across the texture, (0,0) its bottom-left; one per position
    std::vector<Color> colors; // optional, one per position (white when empty)
    std::vector<int> indices;  // three per triangle
    // Set by buildSphere (its radius), 0 otherwise: renderers may draw such a mesh as the sphere it
    // stands for. Editing the vertices of a built sphere should clear() first.
    float sphereRadius = 0;

    void clear()
    {
        positions.clear();
        uvs.clear();
        colors.clear();
        indices.clear();
        sphereRadius = 0;
    }
    // The side of a sphere that faces a camera looking along +z, as an orthographic view shows it.
    // Its poles lie on local y. u runs over half the texture's width across the visible side (the
    // texture wraps once around the sphere: use a horizontally tiling picture twice as wide as high),
    // v from the bottom pole (0) to the top (1). Scrolling uvOffset.x turns the sphere about local y;
    // rotate the object about z to roll it in any direction.
    static void buildSphere(Mesh& out, float radius, int segments = 12, int rings = 10);
    // A flat quad of the given size centred on the origin, uv over the whole texture.
    static void buildQuad(Mesh& out, Vec2 size);
};

class MeshRenderer : public Renderer
{
public:
    // A mesh may be shared by many renderers (a level's balls share one sphere): changing it
    // through mesh() first gives this renderer a copy of its own.
    Mesh& mesh();
    const Mesh& mesh() const { return mesh_ ? *mesh_ : emptyMeshValue(); }
    void setMesh(Mesh m);
    void setSharedMesh(std::shared_ptr<Mesh> m);

    // The texture: a sprite by name (looked up when drawn), a sprite, or a raw texture (whole of it).
    void setSprite(const std::string& name);
    void setSprite(const Sprite* sprite);
    void setTexture(TextureId texture);
    const std::string& spriteName() const { return name_; }
    const Sprite* sprite() const { return sprite_; }

    // Applied to the mesh's uvs when drawn: uv * uvScale + uvOffset.
    Vec2 uvOffset() const { return uvOffset_; }
    void setUvOffset(Vec2 o) { uvOffset_ = o; }
    Vec2 uvScale() const { return uvScale_; }
    void setUvScale(Vec2 s) { uvScale_ = s; }
    // u wraps around (0..1 repeats), for sphere scrolling; the mesh's u span plus the scale must stay
    // within one texture width.
    bool wrapU() const { return wrapU_; }
    void setWrapU(bool on) { wrapU_ = on; }

    void draw(DrawContext& ctx) override;

private:
    static const Mesh& emptyMeshValue()
    {
        static const Mesh empty;
        return empty;
    }
    std::shared_ptr<Mesh> mesh_; // none: empty
    bool ownsMesh_ = false;
    std::string name_;
    const Sprite* sprite_ = nullptr;
    const Sprite* tiled_ = nullptr; // the sprite twice side by side, for wrapping
    TextureId texture_ = kNoTexture;
    Vec2 uvOffset_{0, 0};
    Vec2 uvScale_{1, 1};
    bool wrapU_ = false;
    bool byName_ = false;
    std::vector<WorldVertex> scratch_;
};

} // namespace platform
