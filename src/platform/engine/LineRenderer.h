#pragma once
// LineRenderer: a strip through points, with a width and colour that run from start to end, and a
// texture stretched over the length or tiled along it.
#include "platform/engine/DrawContext.h"
#include "platform/engine/Renderer.h"

#include <string>
#include <vector>

namespace platform {

class Sprite;

enum class LineTextureMode
{
    Stretch, // the texture once over the whole length
    Tile,    // repeats every tileLength world units (0: the texture's aspect times the width)
};

class LineRenderer : public Renderer
{
public:
    void setPositions(const std::vector<Vec3>& points) { points_ = points; }
    void setPositions(const Vec3* points, int count) { points_.assign(points, points + count); }
    const std::vector<Vec3>& positions() const { return points_; }
    int positionCount() const { return static_cast<int>(points_.size()); }
    void setPositionCount(int n) { points_.resize(n > 0 ? static_cast<std::size_t>(n) : 0); }
    void setPosition(int i, Vec3 p) { points_.at(static_cast<std::size_t>(i)) = p; }
    Vec3 position(int i) const { return points_.at(static_cast<std::size_t>(i)); }

    // Points in world space (default) or in the object's local space.
    bool useWorldSpace() const { return worldSpace_; }
    void setUseWorldSpace(bool on) { worldSpace_ = on; }
    // Joins the last point back to the first.
    bool loop() const { return loop_; }
    void setLoop(bool on) { loop_ = on; }

    void setWidth(float w) { startWidth_ = endWidth_ = w; }
    float startWidth() const { return startWidth_; }
    void setStartWidth(float w) { startWidth_ = w; }
    float endWidth() const { return endWidth_; }
    void setEndWidth(float w) { endWidth_ = w; }
    // Multiplied with the renderer's colour.
    Color startColor() const { return startColor_; }
    void setStartColor(Color c) { startColor_ = c; }
    Color endColor() const { return endColor_; }
    void setEndColor(Color c) { endColor_ = c; }

    // Texture: a sprite by name, a sprite, or none (plain colour). u runs along the line, v across.
    void setSprite(const std::string& name);
    void setSprite(const Sprite* sprite);
    const std::string& spriteName() const { return name_; }
    LineTextureMode textureMode() const { return mode_; }
    void setTextureMode(LineTextureMode m) { mode_ = m; }
    float tileLength() const { return tileLength_; }
    void setTileLength(float l) { tileLength_ = l; }
    // Shifts the texture along the line (tiles per unit of offset), for flowing lines.
    float textureOffset() const { return textureOffset_; }
    void setTextureOffset(float o) { textureOffset_ = o; }

    // Length of the strip in world units.
    float length() const;

    // Cuts the strip where a repeat of the texture ends, so tiling needs no wrapping sampler.
    struct Station
    {
        Vec3 position;
        Vec2 normal; // half-width offset direction, miter-scaled
        float distance;
        float u; // along the current tile, 0..1
        bool startsTile;
    };
    void draw(DrawContext& ctx) override;

private:
    std::vector<Vec3> points_;
    std::vector<Vec3> world_;           // scratch: points in world space
    std::vector<float> distance_;       // scratch: length up to each point
    std::vector<WorldVertex> vertices_; // scratch
    std::vector<int> indices_;          // scratch
    std::vector<Station> stations_;     // scratch
    GeometryCache cache_;
    bool worldSpace_ = true;
    bool loop_ = false;
    float startWidth_ = 0.1f, endWidth_ = 0.1f;
    Color startColor_ = Color::white(), endColor_ = Color::white();
    std::string name_;
    const Sprite* sprite_ = nullptr;
    bool byName_ = false;
    LineTextureMode mode_ = LineTextureMode::Stretch;
    float tileLength_ = 0;
    float textureOffset_ = 0;
};

} // namespace platform
