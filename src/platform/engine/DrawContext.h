#pragma once
// DrawContext: what a renderer or an overlay pass draws with. World drawing goes through the
// current camera; screen drawing is in target pixels (logical screen pixels for overlay passes),
// origin bottom-left. Scratch buffers are kept between frames, so drawing allocates nothing once warm.
#include "platform/engine/Math.h"
#include "platform/engine/RenderDevice.h"
#include "platform/engine/SoftCompositor.h"
#include "platform/engine/SoftRaster.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Camera;
class Sprite;
class SpriteLibrary;
class TextCache;

struct WorldVertex
{
    Vec3 position; // local space of the model matrix passed along
    Color color = Color::white();
    Vec2 uv; // texture coordinates, (0,0) top-left of the texture
};

struct ScreenVertex
{
    Vec2 position; // target pixels, origin bottom-left
    Vec2 uv;       // 0..1 across the sprite, (0,0) its bottom-left
    Color color = Color::white();
};

// One line of text placed on the screen.
struct ScreenText
{
    std::string_view text;
    std::string_view font; // face name ("" default, "bold") or a font file path
    float pixelSize = 24;
    Color color = Color::white();
    float outline = 0; // pixels, 0 for none
    Color outlineColor = Color::black();
    Vec2 position;      // target pixels of the pivot
    Vec2 pivot{0, 0};   // 0..1 of the text box, (0,0) its bottom-left
    float rotation = 0; // degrees, counter-clockwise about the pivot
    float scale = 1;    // drawn size / rasterised size
    // A vertical gradient: color at the bottom of the box, colorTop at its top (outline tinted too).
    bool gradient = false;
    Color colorTop = Color::white();
};

// What a renderer keeps so its geometry can be drawn from one picture while it stays the same (see
// DrawContext::drawWorldMeshCached).
class GeometryCache
{
public:
    GeometryCache() = default;
    ~GeometryCache();
    GeometryCache(const GeometryCache&) = delete;
    GeometryCache& operator=(const GeometryCache&) = delete;
    void release();
    bool ready() const { return texture_ != kNoTexture; }

private:
    friend class DrawContext;
    RenderDevice* device_ = nullptr;
    std::uint64_t key_ = 0;     // what the picture shows
    std::uint64_t pending_ = 0; // what was drawn last frame without a picture
    TextureId texture_ = kNoTexture;
    int x_ = 0, y_ = 0, w_ = 0, h_ = 0; // where it goes: target pixels, y down
};

class DrawContext
{
public:
    DrawContext(RenderDevice& device, SpriteLibrary& sprites, TextCache& text);
    ~DrawContext();
    DrawContext(const DrawContext&) = delete;
    DrawContext& operator=(const DrawContext&) = delete;

    RenderDevice& device() { return device_; }
    SpriteLibrary& sprites() { return sprites_; }
    TextCache& text() { return text_; }
    // The camera drawing now; nullptr in overlay passes.
    const Camera* camera() const { return camera_; }
    Vec2 targetSize() const { return targetSize_; }

    // World space (needs a camera). Triangles behind the camera's near plane are dropped.
    Vec3 worldToTarget(Vec3 world) const;
    // Target pixels per world unit at a world point (sizes rasters and world text).
    float pixelsPerUnitAt(Vec3 world) const;
    void drawWorldMesh(TextureId texture, const WorldVertex* vertices, int vertexCount, const int* indices,
                       int indexCount, const Mat4& localToWorld, BlendMode blend = BlendMode::Alpha);
    // The same, for geometry that rarely changes (a level's rail): where the device draws on the CPU,
    // once it has looked the same two frames running it is drawn into a picture (sprite's pixels,
    // SDL's own rules) and later frames copy that picture until it changes. The sprite is the one the
    // uvs lie on; without one (or another device) this is drawWorldMesh.
    void drawWorldMeshCached(GeometryCache& cache, const Sprite* sprite, const WorldVertex* vertices,
                             int vertexCount, const int* indices, int indexCount, const Mat4& localToWorld,
                             BlendMode blend = BlendMode::Alpha);
    // A sprite quad; size in world units before the matrix ({0,0}: the sprite's own world size). The
    // pivot of the sprite sits at the local origin.
    void drawSprite(const Sprite& sprite, const Mat4& localToWorld, Color tint, bool flipX = false,
                    bool flipY = false, Vec2 size = {}, BlendMode blend = BlendMode::Alpha);

    // The camera-facing side of a sphere of this radius about the local origin, textured as
    // Mesh::buildSphere maps it (u scrolled by uOffset, wrapping), written straight into the target
    // where the device composes on the CPU: there that costs a fraction of the mesh's triangles. False
    // when it does not apply (another device, a view that tilts the sphere, a texture without CPU
    // pixels): draw the mesh.
    bool drawSphere(const Sprite& surface, float radius, const Mat4& localToWorld, float uOffset, Color tint,
                    BlendMode blend = BlendMode::Alpha);

    // Screen space.
    void setClip(const Rect* clip);
    void drawScreenMesh(const ScreenVertex* vertices, int vertexCount, const int* indices, int indexCount,
                        const Sprite* sprite, bool grey = false, BlendMode blend = BlendMode::Alpha);
    void drawScreenGeometry(TextureId texture, const DeviceVertex* vertices, int vertexCount,
                            const int* indices, int indexCount, BlendMode blend = BlendMode::Alpha);
    void fillRect(const Rect& r, Color c);
    // Draws a cached raster of the text (made on first use, kept while it is drawn).
    void drawText(const ScreenText& t);
    // Opens the faces t's font, size and outline take, with their digits, and draws nothing.
    void prepareText(const ScreenText& t);
    // Size in pixels of one line, and the distance between baselines.
    Vec2 measureText(std::string_view font, float pixelSize, std::string_view text);
    float lineHeight(std::string_view font, float pixelSize);

    // Set by the render system around each camera and pass.
    void begin(const Camera* camera, Vec2 targetSize);

private:
    RenderDevice& device_;
    SpriteLibrary& sprites_;
    TextCache& text_;
    const Camera* camera_ = nullptr;
    Mat4 worldToTarget_;
    Vec2 targetSize_{};
    float nearZ_ = 0, farZ_ = 0;
    Mat4 worldToCamera_;
    std::vector<DeviceVertex> vertices_;
    std::vector<int> indices_;
    bool toTarget(const WorldVertex* vertices, int vertexCount, const int* indices, int indexCount,
                  const Mat4& localToWorld, const int*& drawIndices, int& drawCount);
    bool buildCache(GeometryCache& cache, const Sprite& sprite, int vertexCount, const int* indices,
                    int count, BlendMode blend);
    std::vector<RasterVertex> raster_; // scratch for buildCache
    // drawSphere's tables, made once and kept: which texel each cell of the unit disc shows (a table
    // per size, about two cells a pixel, and texture size), and each sphere texture halved level by
    // level so a small marble samples a small picture (the full size is the sprite's own texture).
    struct SphereTable
    {
        int size = 0, texW = 0, texH = 0, pitch = 0;
        std::vector<std::uint64_t> cells;
    };
    struct SphereSkin
    {
        const Sprite* sprite = nullptr;
        TextureId texture = kNoTexture; // where it lay when halved
        int left = 0, top = 0;
        std::vector<SoftImage> halves;
    };
    struct SphereLevel
    {
        const std::uint32_t* pixels = nullptr;
        int width = 0, height = 0, pitch = 0;
    };
    std::vector<SphereTable> sphereTables_;
    std::vector<SphereSkin> sphereSkins_;
    const SphereTable& sphereTable(int size, int texW, int texH, int pitch);
    bool sphereLevel(const Sprite& surface, int height, SphereLevel& out);
};

} // namespace platform
