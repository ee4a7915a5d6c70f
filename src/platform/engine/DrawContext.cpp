/*
 * Turns world and screen geometry into vertices in target pixels and hands them to the render
 * device. A pass starts with begin, which fixes the camera matrices that the world draws rely on;
 * screen draws take target pixels as they come. World meshes pass through toTarget, which fills
 * the scratch arrays vertices_ and indices_, so its results last only until the next draw reuses
 * them. On a device that draws on the CPU there are two shortcuts: geometry that repeats is kept
 * as a picture and redrawn as one quad, and a sphere is shaded straight into the compositor's
 * pixels from a precomputed table.
 */
#include "platform/engine/DrawContext.h"

#include "platform/engine/Camera.h"
#include "platform/engine/SoftCompositor.h"
#include "platform/engine/SoftRaster.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TextCache.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace platform {

namespace {

// Where each point of the unit disc (y up) lies on a sphere's texture as Mesh::buildSphere maps it,
// for a texture of texW x texH (rows pitch texels apart): the column in 1/256 texels in the high half
// (u is 0..0.5 across the visible side, before the roll) and the offset of the texel row in the low
// half. The table has a border of one cell round the disc's square; cells outside the disc take its rim.
void buildSphereTable(int size, int texW, int texH, int pitch, std::vector<std::uint64_t>& t)
{
    // One extra cell on both sides makes the border: a size of 32 gives a table 34 cells wide.
    const int side = size + 2;
    t.resize(static_cast<std::size_t>(side) * static_cast<std::size_t>(side));
    for (int j = 0; j < side; ++j)
        for (int i = 0; i < side; ++i) {
            // Cell centres run over -1..1, with cell 1 as the first inside the square. For size
            // 32, i = 1 gives -0.96875 and the border cell i = 0 gives -1.03125.
            float x = (static_cast<float>(i - 1) + 0.5f) / static_cast<float>(size) * 2 - 1;
            float y = (static_cast<float>(j - 1) + 0.5f) / static_cast<float>(size) * 2 - 1;
            float r = std::sqrt(x * x + y * y);
            // Pulled back to the rim along its own radius, so a sample that lands slightly outside
            // the disc still finds an edge texel.
            if (r > 1) {
                x /= r;
                y /= r;
            }
            float lat = std::asin(std::clamp(y, -1.0f, 1.0f));
            // The radius of the sphere's horizontal circle at height y. x divided by it is the
            // sine of the longitude; at the poles it shrinks to 0, where longitude 0 avoids the
            // division.
            float ring = std::sqrt(std::max(0.0f, 1 - y * y));
            float lon = ring > 1e-6f ? std::asin(std::clamp(x / ring, -1.0f, 1.0f)) : 0.0f;
            // The visible longitudes -pi/2..pi/2 become 0..0.5, with the disc's centre at 0.25.
            float u = lon / (2 * kPi) + 0.25f;
            // Row 0 is the north pole (y = 1) and 1 the south pole, since texture rows run
            // downwards.
            float row = 0.5f - lat / kPi;
            // As 16-bit fractions first, so the texels chosen are those a 16-bit lookup would take.
            auto u16 = static_cast<std::uint64_t>(std::clamp(u * 65536.0f, 0.0f, 65535.0f));
            // The clamp to 65535 keeps the bottom row in range: 65535 * texH >> 16 is at most texH
            // - 1.
            auto v16 = static_cast<std::uint64_t>(std::clamp(row * 65536.0f, 0.0f, 65535.0f));
            // For a texture 256 wide, the centre's u of 0.25 is 16384 as a fraction and gives
            // 16384 here, which is texel 64 in 1/256 steps.
            const std::uint64_t column = (u16 * static_cast<std::uint64_t>(texW)) >> 8; // 1/256 texels
            const std::uint64_t texRow = (v16 * static_cast<std::uint64_t>(texH)) >> 16;
            // The row is stored already multiplied by the pitch, so the shading loop needs one
            // addition per texel. This ties a table to one pitch as well as one texture size.
            t[static_cast<std::size_t>(j) * static_cast<std::size_t>(side) + static_cast<std::size_t>(i)] =
                column << 32 | texRow * static_cast<std::uint64_t>(pitch);
        }
}

// What stays the same over all rows of one sphere. It borrows the table and the texels, so both
// must outlive the drawing.
struct SphereSpan
{
    const std::uint64_t* cells;
    int side;             // of the table, border included
    // Must be below wrap, because the shading loop takes off at most one turn.
    std::uint32_t offset; // the roll, in 1/256 texels
    std::uint32_t wrap;   // a turn, in 1/256 texels
    const std::uint32_t* texels;
    std::uint32_t tint;
    RasterBlend mode;
};

// One row of a marble: table cell (16.16 position in the table, stepped), texel, onto the target.
// Plain: untinted and blended, where opaque texels are simply stored. Safe: positions already
// known to stay within the table's border.
template <bool Plain, bool Safe>
void shadeSphereRow(const SphereSpan& s, std::uint32_t* out, int n, std::int32_t li, std::int32_t lj,
                    std::int32_t stepLi, std::int32_t stepLj)
{
    // Copied to locals because out points at words of the same type as some of these fields;
    // otherwise they would have to be read again after each stored pixel.
    const std::uint64_t* const cells = s.cells;
    const std::uint32_t* const texels = s.texels;
    const int side = s.side, last = s.side - 1;
    const std::uint32_t offset = s.offset, wrap = s.wrap;
    // Position 0 is the edge of the disc's square, which is cell 1 of the table, so both
    // coordinates move on by one whole cell.
    li += 65536; // the border
    lj += 65536;
#pragma GCC unroll 4
    for (int k = 0; k < n; ++k, li += stepLi, lj += stepLj) {
        // The shift rounds down for negative positions too, so a position just below 0 becomes
        // cell -1 and not cell 0.
        int ci = li >> 16, cj = lj >> 16;
        if constexpr (!Safe) {
            ci = std::clamp(ci, 0, last);
            cj = std::clamp(cj, 0, last);
        }
        const std::uint64_t cell = cells[cj * side + ci];
        // The table's column is at most half a turn and the roll less than one, so a single
        // subtraction brings the sum back. With a turn of 65536, 30000 + 50000 = 80000 becomes
        // 14464, which is texel 56.
        std::uint32_t column = static_cast<std::uint32_t>(cell >> 32) + offset;
        if (column >= wrap)
            column -= wrap;
        // The cast keeps the low half of the cell, the row's offset; the column loses its 1/256
        // part here.
        const std::uint32_t t = texels[static_cast<std::uint32_t>(cell) + (column >> 8)];
        if constexpr (Plain) {
            // An opaque texel replaces what is below it, so the target need not be read.
            if (t >> 24 == 255)
                out[k] = t;
            else
                SoftRaster::blend(out[k], t, RasterBlend::Blend);
        } else {
            SoftRaster::blend(out[k], SoftRaster::modulate(t, s.tint), s.mode);
        }
    }
}

} // namespace

DrawContext::DrawContext(RenderDevice& device, SpriteLibrary& sprites, TextCache& text)
    : device_(device), sprites_(sprites), text_(text)
{
}

DrawContext::~DrawContext() {}

// Call before any world drawing of a pass. Without a camera the matrices are identity and toTarget
// refuses world meshes, while screen drawing still works. The clip is reset first, so one set
// through setClip does not carry over from the previous pass.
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
    // Maps the normalised -1..1 onto the camera's pixel rectangle. With x = 0 and a width of 540,
    // -1 goes to 0, 0 to 270 and 1 to 540.
    Mat4 viewport;
    viewport.at(0, 0) = r.w * 0.5f;
    viewport.at(1, 1) = r.h * 0.5f;
    viewport.at(0, 3) = r.x + r.w * 0.5f;
    viewport.at(1, 3) = r.y + r.h * 0.5f;
    // Applied from right to left: world to camera, camera to normalised, normalised to pixels.
    worldToTarget_ = viewport * camera->projectionMatrix() * worldToCamera_;
}

// x and y are target pixels, but z is replaced by the distance along the camera's forward axis, in
// world units, instead of the projected z.
Vec3 DrawContext::worldToTarget(Vec3 world) const
{
    Vec3 p = worldToTarget_.transformPoint(world);
    p.z = worldToCamera_.transformPoint(world).z;
    return p;
}

// Measured at the point's own distance from the camera, which matters in perspective. Without a
// camera one unit counts as one pixel.
float DrawContext::pixelsPerUnitAt(Vec3 world) const
{
    if (camera_ == nullptr)
        return 1;
    return camera_->pixelsPerUnit(worldToCamera_.transformPoint(world).z);
}

// Fills vertices_ with the mesh in target pixels and says which indices to draw; false means there
// is nothing to draw. drawIndices ends up pointing either at the caller's array or at indices_, so
// use it before the next call. The indices themselves are not checked and must lie within the
// vertices.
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
        // Only the camera's z row is worked out, as this depth is needed for nothing but the range
        // test.
        float cz =
            toCamera.at(2, 0) * p.x + toCamera.at(2, 1) * p.y + toCamera.at(2, 2) * p.z + toCamera.at(2, 3);
        DeviceVertex& o = vertices_[static_cast<std::size_t>(i)];
        if (cz < nearZ_ || cz > farZ_) {
            anyOut = true;
            // The position and uv of a clipped vertex keep whatever an earlier draw left there, so
            // nothing may read them; the filter below removes the triangles that would.
            o.color.a = -1; // marks the vertex as clipped
            continue;
        }
        Vec3 t = toTarget.transformPoint(p);
        o.position = {t.x, t.y};
        o.color = v.color;
        o.uv = v.uv;
    }
    drawIndices = indices;
    // Leaves out an incomplete last triangle: 8 indices draw as 6.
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
        // The filtered list replaces the caller's. The vertices stay where they are, so the
        // indices need no renumbering.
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

// The device that made the texture must still exist at this point.
GeometryCache::~GeometryCache()
{
    release();
}

// Frees the picture and forgets both keys. Real keys have their lowest bit set, so 0 matches none
// of them and the next picture has to be built anew.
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
    // Each step feeds on the result so far, so the order of the calls counts as well as the bytes.
    // 20 bytes go in as two words and then four single bytes.
    void add(const void* data, std::size_t bytes)
    {
        const auto* p = static_cast<const unsigned char*>(data);
        std::size_t i = 0;
        for (; i + 8 <= bytes; i += 8) {
            std::uint64_t w = 0;
            // Copied rather than read through a cast pointer, since the data need not be aligned
            // for a 64-bit word.
            std::memcpy(&w, p + i, 8);
            h = (h ^ w) * 1099511628211ull;
        }
        for (; i < bytes; ++i)
            h = (h ^ p[i]) * 1099511628211ull;
    }
};

} // namespace

// Geometry earns its picture by repeating. The first call with a given key draws directly and
// notes the key as pending; the second in a row builds the picture and shows it; later ones only
// draw the quad. A mesh that changes every frame therefore never pays for a picture.
void DrawContext::drawWorldMeshCached(GeometryCache& cache, const Sprite* sprite, const WorldVertex* vertices,
                                      int vertexCount, const int* indices, int indexCount,
                                      const Mat4& localToWorld, BlendMode blend)
{
    if (sprite != nullptr && !sprites_.ready(*sprite))
        return;
    const TextureId texture = sprite != nullptr ? sprite->texture() : kNoTexture;
    // Cases the picture does not cover are drawn directly, and a picture from earlier is freed
    // rather than kept unused.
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
    // The positions are already in target pixels, so a move of the camera or of the object changes
    // the key just as a change of the mesh does.
    hash.add(vertices_.data(), vertices_.size() * sizeof(DeviceVertex));
    hash.add(drawIndices, static_cast<std::size_t>(drawCount) * sizeof(int));
    // The picture is in target pixels: any target of the same size can show it.
    const std::uint64_t state[3] = {texture, static_cast<std::uint64_t>(blend),
                                    static_cast<std::uint64_t>(targetSize_.x) << 32 |
                                        static_cast<std::uint64_t>(targetSize_.y)};
    // Adds what the vertices do not carry: the texture, the blend and the target's size, packed as
    // width in the high half and height in the low half.
    hash.add(state, sizeof state);
    const std::uint64_t key = hash.h | 1; // never 0, the "nothing" key

    if (!(cache.ready() && cache.key_ == key)) {
        // The order matters: buildCache is tried only when the key was already pending from the
        // previous call.
        if (cache.pending_ != key ||
            !buildCache(cache, *sprite, vertexCount, drawIndices, drawCount, blend)) {
            // Set again even after a failed build, because release clears it on the way; the next
            // call with this key then tries once more.
            cache.pending_ = key;
            device_.drawGeometry(texture, vertices_.data(), vertexCount, drawIndices, drawCount, blend);
            return;
        }
        cache.key_ = key;
    }
    // The geometry lay wholly off the target, so there is no picture to show.
    if (cache.w_ <= 0 || cache.h_ <= 0)
        return;
    // The picture's place counts rows from the top, the vertices from the bottom. With a target
    // 960 high, y_ = 100 and h_ = 50 the quad spans 810 to 860.
    const float h = targetSize_.y;
    const float x0 = static_cast<float>(cache.x_), x1 = static_cast<float>(cache.x_ + cache.w_);
    const float y0 = h - static_cast<float>(cache.y_ + cache.h_), y1 = h - static_cast<float>(cache.y_);
    const Color white = Color::white();
    // White, because the vertex colours are already in the picture. Its first row is the top one,
    // so v is 0 at the upper corners.
    DeviceVertex quad[4] = {{{x0, y0}, white, {0, 1}},
                            {{x0, y1}, white, {0, 0}},
                            {{x1, y1}, white, {1, 0}},
                            {{x1, y0}, white, {1, 1}}};
    static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
    device_.drawGeometry(cache.texture_, quad, 4, kQuad, 6, blend);
}

// Draws the geometry in vertices_ into a picture of its bounds, the way the device would have drawn it,
// sampling the sprite where it lies on its texture (ready this frame).
bool DrawContext::buildCache(GeometryCache& cache, const Sprite& sprite, int vertexCount, const int* indices,
                             int count, BlendMode blend)
{
    // Needs the sprite's texels in memory. On false the caller draws the geometry directly.
    SoftCompositor* soft = device_.compositor();
    const SoftImage* page = soft != nullptr ? soft->find(sprite.texture()) : nullptr;
    if (page == nullptr || sprite.uv().w <= 0 || sprite.uv().h <= 0)
        return false;
    const int targetW = static_cast<int>(targetSize_.x), targetH = static_cast<int>(targetSize_.y);
    // The uvs lie on the sprite's page; texel positions are taken there and moved onto the sprite.
    const float pageW = static_cast<float>(sprite.width()) / sprite.uv().w;
    // The page's size follows from the sprite's share of it: 64 texels at a uv height of 0.125
    // make a page of 512.
    const float pageH = static_cast<float>(sprite.height()) / sprite.uv().h;
    // Rounded because the product may come out slightly below a whole texel, and the cast alone
    // would then pick the one before.
    const float originU = std::round(sprite.uv().x * pageW), originV = std::round(sprite.uv().y * pageH);
    const int left = static_cast<int>(originU), top = static_cast<int>(originV);
    // Keeps the sprite's rectangle inside the page, as the rasteriser is given a bare pointer into
    // it.
    if (left < 0 || top < 0 || left + sprite.width() > page->width || top + sprite.height() > page->height)
        return false;
    raster_.resize(static_cast<std::size_t>(vertexCount));
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (int k = 0; k < count; ++k) {
        // The bounds go through the indices and not over all vertices, since clipped vertices hold
        // stale positions that would stretch the picture.
        const DeviceVertex& v = vertices_[static_cast<std::size_t>(indices[k])];
        float y = static_cast<float>(targetH) - v.position.y;
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    // The page's words are 0xAARRGGBB: the colours go in the same order (channels never mix).
    for (int i = 0; i < vertexCount; ++i) {
        const DeviceVertex& v = vertices_[static_cast<std::size_t>(i)];
        // y is turned to count from the top, and the uv becomes a texel position relative to the
        // sprite's own corner.
        raster_[static_cast<std::size_t>(i)] = {v.position.x, static_cast<float>(targetH) - v.position.y,
                                                SoftCompositor::argb(v.color), v.uv.x * pageW - originU,
                                                v.uv.y * pageH - originV};
    }
    // One pixel of margin on each side, cut to the target. Bounds of 10.4 to 20.2 give columns 9
    // to 22, a width of 14.
    const int x0 = std::max(0, static_cast<int>(std::floor(minX)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(minY)) - 1);
    const int x1 = std::min(targetW - 1, static_cast<int>(std::ceil(maxX)) + 1);
    const int y1 = std::min(targetH - 1, static_cast<int>(std::ceil(maxY)) + 1);
    // Must come before device_ is set, since the old texture belongs to the device recorded until
    // now.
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
    // Starts fully transparent, so pixels that no triangle touches stay empty.
    std::vector<std::uint32_t> picture(static_cast<std::size_t>(cache.w_) * cache.h_, 0);
    RasterLayer layer{picture.data(), cache.w_, cache.w_, cache.h_, x0, y0};
    // The sprite's first texel within the page. Its rows are still a page width apart, which is
    // why the page's width is passed as the pitch.
    const std::uint32_t* first = page->data() + static_cast<std::size_t>(top) * page->width + left;
    RasterTexture tex{first, page->width, sprite.width(), sprite.height()};
    // Here the triangles are combined only with one another; blending with the target happens when
    // the finished quad is drawn.
    SoftRaster::drawList(layer, tex, raster_.data(), indices, count,
                         blend == BlendMode::Additive ? RasterBlend::Add : RasterBlend::Over);
    for (std::uint32_t& w : picture)
        w = swapRedBlue(w); // RGBA bytes for the device
    cache.texture_ =
        device_.createTexture(cache.w_, cache.h_, reinterpret_cast<const std::uint8_t*>(picture.data()));
    return cache.texture_ != kNoTexture;
}

void DrawContext::drawSprite(const Sprite& sprite, const Mat4& localToWorld, Color tint, bool flipX,
                             bool flipY, Vec2 size, BlendMode blend)
{
    if (!sprites_.ready(sprite))
        return;
    // A given size counts only when both sides are positive; otherwise the sprite keeps its
    // natural one.
    Vec2 s = (size.x > 0 && size.y > 0) ? size : sprite.worldSize();
    // The pivot is a fraction of the size and lands on the local origin: (0.5, 0.5) with a size of
    // 2 x 1 puts the lower left corner at (-1, -0.5).
    float x0 = -sprite.pivot().x * s.x, y0 = -sprite.pivot().y * s.y;
    float x1 = x0 + s.x, y1 = y0 + s.y;
    // A flip swaps the ends of the texture and leaves the corners alone, so the outline stays put
    // even with an off-centre pivot.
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

// Finds a table for this exact size and texture layout, or builds one. Use the reference before
// the next call, which may clear the list.
const DrawContext::SphereTable& DrawContext::sphereTable(int size, int texW, int texH, int pitch)
{
    for (const SphereTable& t : sphereTables_)
        if (t.size == size && t.texW == texW && t.texH == texH && t.pitch == pitch)
            return t;
    // A bound on memory: when 64 tables are kept, all are dropped and those still needed are built
    // again.
    if (sphereTables_.size() >= 64)
        sphereTables_.clear();
    SphereTable& t = sphereTables_.emplace_back();
    t.size = size;
    t.texW = texW;
    t.texH = texH;
    t.pitch = pitch;
    buildSphereTable(size, texW, texH, pitch, t.cells);
    return t;
}

// The sphere's texture at the first level no taller than needed (but not below height): level 0 is the
// sprite where it lies on its texture (the target's order already), each next one a 2x2 average of
// the last, made on first use and kept while the sprite stays where it is.
bool DrawContext::sphereLevel(const Sprite& surface, int height, SphereLevel& out)
{
    // Reads the texels where the compositor keeps them; without them there is no level to give and
    // drawSphere leaves the work to the mesh.
    SoftCompositor* soft = device_.compositor();
    const SoftImage* page = soft != nullptr ? soft->find(surface.texture()) : nullptr;
    if (page == nullptr || surface.width() <= 0 || surface.height() <= 0)
        return false;
    const int left = static_cast<int>(std::lround(surface.uv().x * static_cast<float>(page->width)));
    const int top = static_cast<int>(std::lround(surface.uv().y * static_cast<float>(page->height)));
    if (left < 0 || top < 0 || left + surface.width() > page->width || top + surface.height() > page->height)
        return false;
    SphereSkin* skin = nullptr;
    // Skins are found by the sprite's address, so the same surface object has to be passed each
    // time to profit from the kept levels.
    for (SphereSkin& s : sphereSkins_)
        if (s.sprite == &surface) {
            skin = &s;
            break;
        }
    if (skin == nullptr) {
        if (sphereSkins_.size() >= 64)
            sphereSkins_.clear();
        skin = &sphereSkins_.emplace_back();
        skin->sprite = &surface;
    }
    // The sprite now lies elsewhere, so the halved levels made from its old place are thrown away.
    if (skin->texture != surface.texture() || skin->left != left || skin->top != top) {
        skin->texture = surface.texture();
        skin->left = left;
        skin->top = top;
        skin->halves.clear();
    }
    // Level 0 is not a copy: it points into the page and steps by the page's width.
    SphereLevel level{page->data() + static_cast<std::size_t>(top) * page->width + left, surface.width(),
                      surface.height(), page->width};
    auto halve = [](const SphereLevel& from, SoftImage& next) {
        // An odd last column or row is left out: 5 texels across become 2.
        next.width = from.width / 2;
        next.height = from.height / 2;
        next.pixels.resize(static_cast<std::size_t>(next.width) * static_cast<std::size_t>(next.height));
        for (int y = 0; y < next.height; ++y)
            for (int x = 0; x < next.width; ++x) {
                const std::uint32_t* p = from.pixels + static_cast<std::size_t>(2 * y) * from.pitch + 2 * x;
                const std::uint32_t q[4] = {p[0], p[1], p[from.pitch], p[from.pitch + 1]};
                std::uint32_t v = 0;
                for (int shift = 0; shift < 32; shift += 8) {
                    // Starting at 2 rounds to the nearest instead of down: 1, 2, 2, 2 sum to 9
                    // with it and give 2. Each byte is averaged alone, so the channel order does
                    // not matter.
                    std::uint32_t sum = 2;
                    for (std::uint32_t w : q)
                        sum += (w >> shift) & 0xFF;
                    v |= (sum / 4) << shift;
                }
                next.pixels[static_cast<std::size_t>(y) * next.width + x] = v;
            }
    };
    for (std::size_t k = 0;; ++k) {
        // Stops when the next half would be too short. For 256 rows and a needed height of 50 it
        // goes to 128 and 64, and stops there because 32 is too few.
        if (level.height / 2 < height || level.height / 2 < 1 || level.width < 2)
            break;
        if (k == skin->halves.size())
            halve(level, skin->halves.emplace_back());
        const SoftImage& next = skin->halves[k];
        level = {next.data(), next.width, next.height, next.width};
    }
    // The level borrows its pixels from the page or from the skin's halves, so use it before
    // another call can drop them.
    out = level;
    return true;
}

// True means the sphere is dealt with, even if nothing was visible; false asks the caller to draw
// the mesh instead. For each row of the target it solves which pixels fall inside the disc, then
// steps through the sphere table along that span.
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
    // The tolerance grows with the scale, as rounding does. A bottom row other than 0, 0, 0, 1
    // means perspective, where the outline is no longer the plain image of a disc.
    if (std::fabs(m.at(0, 2)) > 1e-4f * scale || std::fabs(m.at(1, 2)) > 1e-4f * scale || m.at(3, 0) != 0 ||
        m.at(3, 1) != 0 || m.at(3, 2) != 0 || m.at(3, 3) != 1)
        return false;
    const Mat4 toCamera = worldToCamera_ * localToWorld;
    const float depth = toCamera.transformPoint({0, 0, 0}).z;
    if (depth < nearZ_ || depth > farZ_) {
        // Wholly outside the depth range (a parked ball) the mesh would draw nothing either.
        const float reach =
            1.01f * radius *
            std::sqrt(toCamera.at(2, 0) * toCamera.at(2, 0) + toCamera.at(2, 1) * toCamera.at(2, 1) +
                      toCamera.at(2, 2) * toCamera.at(2, 2));
        // The reach is the radius times the stretch along the view axis, plus a little margin. A
        // sphere that straddles a limit gives false, so the mesh can drop single triangles. Radius
        // 0.5 at depth -5 reaches to -4.495, still short of a near plane at 0.3, and gives true.
        return depth + reach < nearZ_ || depth - reach > farZ_;
    }
    if (!sprites_.ready(surface))
        return false;
    if (tint.a <= 0)
        return true;
    const float a = m.at(0, 0), b = m.at(0, 1), c = m.at(1, 0), d = m.at(1, 1), tx = m.at(0, 3),
                ty = m.at(1, 3);
    // The 2x2 part is inverted below to get from pixels back to the disc, which needs a
    // determinant clear of 0.
    const float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f)
        return true; // squashed flat: nothing to see

    SoftCompositor* soft = device_.compositor();
    RasterLayer layer;
    if (soft == nullptr || !soft->drawable(layer))
        return soft != nullptr; // another CPU device draws the mesh; nothing to touch is nothing to do
    // SDL's software renderer truncates a mesh's corners to whole pixels, which moves what each pixel
    // shows by about half a pixel: sampling at the pixel's lower-right corner (y down) draws the same.
    const int targetH = soft->target().height;
    // Half the outline's width and height in pixels: the radius times the length of the matrix
    // row, which holds under rotation too. A row of 30 and 40 with radius 0.5 gives 25.
    const float ex = radius * std::sqrt(a * a + b * b), ey = radius * std::sqrt(c * c + d * d);
    // Column i is sampled at i + 1, so the first one that can touch the disc lies one further
    // left. The bounds are then cut to the layer, outside which nothing may be written.
    const int i0 = std::max(layer.originX, static_cast<int>(std::floor(tx - ex)) - 1);
    const int i1 = std::min(layer.originX + layer.width - 1, static_cast<int>(std::ceil(tx + ex)));
    const int j0 = std::max(layer.originY, targetH - 1 - static_cast<int>(std::ceil(ty + ey)));
    const int j1 =
        std::min(layer.originY + layer.height - 1, targetH - static_cast<int>(std::floor(ty - ey)));
    if (i0 > i1 || j0 > j1)
        return true;
    const int w = i1 - i0 + 1;

    // About two table cells and one or two texels a pixel: both stay in the cache.
    const float across = 2 * std::max(ex, ey);
    // Rounded up to a multiple of 16 so that spheres of nearly the same size share a table: 50
    // pixels across ask for 100 cells and get 112.
    const int tableSize = std::clamp((static_cast<int>(2 * across) + 15) / 16 * 16, 32, 256);
    SphereLevel level;
    if (!sphereLevel(surface, static_cast<int>(std::ceil(across)), level))
        return false;
    const SphereTable& table = sphereTable(tableSize, level.width, level.height, level.pitch);
    // Holds both the inverse's 1 / det and the division by the radius, so the disc's coordinates
    // come out with radius 1.
    const float inv = 1 / (det * radius);
    const auto texW = static_cast<std::uint32_t>(level.width);
    // The roll's fraction of a turn, also for negative values: -0.25 becomes 0.75, which is 192
    // texels of 256. The mask turns a fraction that rounded up to a whole turn into 0, which keeps
    // the offset below wrap.
    const std::uint32_t offset = static_cast<std::uint32_t>(
        ((static_cast<std::uint64_t>((uOffset - std::floor(uOffset)) * 65536.0f) & 0xFFFF) * texW) >> 8);
    const std::uint32_t tintArgb = SoftCompositor::argb(tint);
    const bool white = tintArgb == 0xFFFFFFFFu;
    const RasterBlend mode = SoftCompositor::mode(blend);
    const float half = static_cast<float>(tableSize) * 0.5f;
    // Only the pixels inside the disc are shaded: per row the span where |p + i*step| <= 1.
    const float stepX = d * inv, stepY = -c * inv;
    const float stepSq = stepX * stepX + stepY * stepY;
    constexpr float kFix = 65536.0f;
    // In cells of the table, 16.16 fixed point. With 112 cells and a radius of 25 pixels, a step
    // of 0.04 times 56 is 2.24 cells.
    const auto stepLi = static_cast<std::int32_t>(stepX * half * kFix);
    const auto stepLj = static_cast<std::int32_t>(stepY * half * kFix);
    const SphereSpan span{table.cells.data(), tableSize + 2, offset, texW << 8, level.pixels, tintArgb, mode};
    // The range in which the border absorbs any overshoot: after shadeSphereRow adds its one cell,
    // these limits fall in cell 0 and in the table's last cell.
    const std::int64_t lowest = -65536, highest = static_cast<std::int64_t>(tableSize + 1) * 65536 - 1;
    auto within = [&](std::int64_t v) { return v >= lowest && v <= highest; };
    for (int y = j0; y <= j1; ++y) {
        // The disc's own coordinates (radius 1) of this row's first sample.
        const float X = static_cast<float>(i0 + 1) - tx, Y = static_cast<float>(targetH - y - 1) - ty;
        const float nx = (d * X - b * Y) * inv, ny = (a * Y - c * X) * inv;
        // Half the linear term and the constant term of |p + i*step|^2 = 1, taken as a quadratic
        // in i.
        const float pb = nx * stepX + ny * stepY, pc = nx * nx + ny * ny - 1;
        const float disc = pb * pb - stepSq * pc;
        // A negative value means the row misses the disc; the test on stepSq guards the divisions
        // below.
        if (stepSq <= 0 || disc < 0)
            continue;
        const float root = std::sqrt(disc);
        // Rounded inwards, so that only samples within the disc count, then cut to the columns in
        // use. In the middle row of a disc of radius 25 centred on a whole pixel, nx = -1 and a
        // step of 0.04 give 0 to 50.
        const int lo = std::max(0, ceilInt((-pb - root) / stepSq));
        const int hi = std::min(w - 1, floorInt((-pb + root) / stepSq));
        if (lo > hi)
            continue;
        // Adding 1 moves the disc's -1..1 to 0..2, and half the table's size turns that into
        // cells.
        auto li = static_cast<std::int32_t>((nx + static_cast<float>(lo) * stepX + 1) * half * kFix);
        auto lj = static_cast<std::int32_t>((ny + static_cast<float>(lo) * stepY + 1) * half * kFix);
        std::uint32_t* out = layer.pixels + static_cast<std::ptrdiff_t>(y - layer.originY) * layer.pitch +
                             (i0 - layer.originX) + lo;
        const int n = hi - lo + 1;
        // In 64 bits, since the product of a long row and its step could outgrow 32.
        const std::int64_t endI = li + static_cast<std::int64_t>(n - 1) * stepLi;
        const std::int64_t endJ = lj + static_cast<std::int64_t>(n - 1) * stepLj;
        // Positions change evenly along the row, so if both ends lie within the border, all
        // between them do and the clamp for each pixel can be left out.
        const bool safe = within(li) && within(lj) && within(endI) && within(endJ);
        const bool plain = white && mode == RasterBlend::Blend;
        if (plain && safe)
            shadeSphereRow<true, true>(span, out, n, li, lj, stepLi, stepLj);
        else if (plain)
            shadeSphereRow<true, false>(span, out, n, li, lj, stepLi, stepLj);
        else
            shadeSphereRow<false, false>(span, out, n, li, lj, stepLi, stepLj);
    }
    return true;
}

// Stays in force until the next setClip or begin.
void DrawContext::setClip(const Rect* clip)
{
    device_.setClipRect(clip);
}

// Takes positions in target pixels and uvs relative to the sprite, which are moved onto its
// texture here.
void DrawContext::drawScreenMesh(const ScreenVertex* vertices, int vertexCount, const int* indices,
                                 int indexCount, const Sprite* sprite, bool grey, BlendMode blend)
{
    if (vertices == nullptr || vertexCount <= 0)
        return;
    // Swapped before the readiness test, so that the test applies to the grey version that will be
    // drawn.
    if (sprite != nullptr && grey)
        sprite = sprites_.grey(sprite);
    if (sprite != nullptr && !sprites_.ready(*sprite))
        return;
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

// Passes everything on untouched: the uvs must already be those of the texture, and whoever calls
// has to make sure that it is ready.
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
    // Text is rasterised at whole pixel sizes; what the rounding loses is made up by the quad's
    // scale below.
    int px = static_cast<int>(std::lround(t.pixelSize));
    int outline = static_cast<int>(std::lround(t.outline));
    // Plain text is rasterised white and tinted; outlined text keeps its colours in the raster. Alpha is
    // always a tint, so fades never rasterise again.
    Color fill = outline > 0 && !t.gradient ? Color{t.color.r, t.color.g, t.color.b, 1} : Color::white();
    Color tint = outline > 0 && !t.gradient ? Color{1, 1, 1, t.color.a} : t.color;
    // With a gradient the letters are white in the raster and the corners colour them, colorTop
    // above and color below; otherwise both ends have the same tint.
    Color tintTop = t.gradient ? t.colorTop : tint;
    Color outlineColor{t.outlineColor.r, t.outlineColor.g, t.outlineColor.b, t.outlineColor.a};
    const TextRaster* r = text_.get(t.font, px, t.text, fill, outline, outlineColor);
    if (r == nullptr)
        return;
    // A size of 30.4 is rasterised at 30 and stretched by about 1.013, so text can grow smoothly
    // without a raster for every step.
    float k = t.scale * (t.pixelSize / static_cast<float>(px));
    float w = r->width * k, h = r->height * k;
    float x0 = -t.pivot.x * w, y0 = -t.pivot.y * h;
    float c = 1, s = 0;
    // Upright text keeps c = 1 and s = 0 and skips the trigonometry. The rotation turns about the
    // pivot, which lies at t.position.
    if (t.rotation != 0) {
        c = std::cos(t.rotation * kDeg2Rad);
        s = std::sin(t.rotation * kDeg2Rad);
    }
    auto at = [&](float x, float y) {
        return Vec2{t.position.x + x * c - y * s, t.position.y + x * s + y * c};
    };
    // The raster's first row is its top, so the upper corners take v = 0.
    DeviceVertex v[4] = {
        {at(x0, y0), tint, {0, 1}},
        {at(x0, y0 + h), tintTop, {0, 0}},
        {at(x0 + w, y0 + h), tintTop, {1, 0}},
        {at(x0 + w, y0), tint, {1, 1}},
    };
    static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
    device_.drawGeometry(r->texture, v, 4, kQuad, 6, BlendMode::Alpha);
}

// Rounds the size and the outline just as drawText does, so that what is prepared matches what
// will be asked for.
void DrawContext::prepareText(const ScreenText& t)
{
    if (t.pixelSize > 0)
        text_.prepare(t.font, static_cast<int>(std::lround(t.pixelSize)),
                      static_cast<int>(std::lround(t.outline)));
}

// The size is passed on unrounded, unlike in drawText.
Vec2 DrawContext::measureText(std::string_view font, float pixelSize, std::string_view text)
{
    return text_.measure(font, pixelSize, text);
}

float DrawContext::lineHeight(std::string_view font, float pixelSize)
{
    return text_.lineHeight(font, pixelSize);
}

} // namespace platform
