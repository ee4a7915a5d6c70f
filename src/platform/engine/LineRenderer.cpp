/*
 * Draws a line through points as a flat ribbon of triangles, with width and color blended from
 * start to end. Each draw brings the points into world space, measures the distance along them,
 * places stations at the points and at texture tile borders, then turns each station into a left
 * and a right vertex. The working arrays are members, refilled on each draw.
 */
#include "platform/engine/LineRenderer.h"

#include "platform/engine/Sprite.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Unit normal to the left of the direction from a to b, ignoring z: a segment along (1, 0) gives
// (0, 1).
Vec2 perpendicular(Vec3 a, Vec3 b)
{
    Vec2 d = (b - a).xy().normalized();
    return {-d.y, d.x};
}

} // namespace

void LineRenderer::setSprite(const std::string& name)
{
    name_ = name;
    byName_ = !name.empty();
    // Cleared so that the next draw looks the new name up. An empty name means a plain line
    // without a texture.
    sprite_ = nullptr;
}

void LineRenderer::setSprite(const Sprite* sprite)
{
    name_.clear();
    byName_ = false;
    sprite_ = sprite;
}

float LineRenderer::length() const
{
    float total = 0;
    for (std::size_t i = 1; i < points_.size(); ++i)
        total += Vec3::distance(points_[i - 1], points_[i]);
    if (loop_ && points_.size() > 2)
        total += Vec3::distance(points_.back(), points_.front());
    if (!worldSpace_ && !points_.empty()) {
        // Local points: measure after the transform's scale.
        Vec3 s = transform().lossyScale();
        // Uses the mean of the x and y scale: (2, 4) multiplies by 3. draw measures the
        // transformed points instead, so the two agree only for an even scale.
        total *= (std::fabs(s.x) + std::fabs(s.y)) * 0.5f;
    }
    return total;
}

void LineRenderer::draw(DrawContext& ctx)
{
    if (points_.size() < 2)
        return;
    if (byName_ && sprite_ == nullptr)
        sprite_ = ctx.sprites().get(name_);
    // A named sprite that is not found draws nothing, unlike a line with no sprite set.
    if (byName_ && sprite_ == nullptr)
        return;

    world_.clear();
    if (worldSpace_) {
        world_.insert(world_.end(), points_.begin(), points_.end());
    } else {
        Mat4 m = transform().localToWorld();
        for (const Vec3& p : points_)
            world_.push_back(m.transformPoint(p));
    }
    // Repeating the first point makes the closing segment an ordinary one: 4 points give n = 5.
    if (loop_ && world_.size() > 2)
        world_.push_back(world_.front());
    const std::size_t n = world_.size();
    distance_.resize(n);
    distance_[0] = 0;
    for (std::size_t i = 1; i < n; ++i)
        distance_[i] = distance_[i - 1] + Vec3::distance(world_[i - 1], world_[i]);
    float total = distance_[n - 1];
    // Also keeps the divisions by total and tile below away from zero.
    if (total <= 1e-6f)
        return;

    float tile = total;
    if (sprite_ != nullptr && mode_ == LineTextureMode::Tile) {
        Vec2 ws = sprite_->worldSize();
        float w = std::max(startWidth_, endWidth_);
        tile = tileLength_ > 0 ? tileLength_ : (ws.y > 0 ? ws.x / ws.y * w : total);
        if (tile <= 1e-4f)
            tile = total;
    }

    // Miter normals at the points.
    auto normalAt = [&](std::size_t i) -> Vec2 {
        // The last point equals the first, so the neighbor before point 0 is n - 2. Both ends of
        // the loop then get the same normal and meet without a gap.
        bool closed = loop_ && n > 3;
        Vec2 prev = i > 0 ? perpendicular(world_[i - 1], world_[i])
                          : (closed ? perpendicular(world_[n - 2], world_[0]) : Vec2{});
        Vec2 next = i + 1 < n ? perpendicular(world_[i], world_[i + 1])
                              : (closed ? perpendicular(world_[0], world_[1]) : Vec2{});
        if (prev.sqrLength() == 0)
            return next;
        if (next.sqrLength() == 0)
            return prev;
        Vec2 m = (prev + next).normalized();
        // c is the cosine of half the turn, and dividing by it keeps the ribbon's width through
        // the corner: a 90 degree turn stretches the normal to about 1.41. Below 0.5, a turn of
        // more than 120 degrees, the miter is dropped.
        float c = Vec2::dot(m, next);
        if (m.sqrLength() == 0 || c < 0.5f)
            return next; // very sharp turn: no miter spike
        return m / c;
    };

    stations_.clear();
    float offset = mode_ == LineTextureMode::Tile ? textureOffset_ : 0;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        float u0 = distance_[i] / tile + offset, u1 = distance_[i + 1] / tile + offset;
        float tileIndex = std::floor(u0);
        if (i == 0)
            stations_.push_back({world_[0], normalAt(0), distance_[0], u0 - tileIndex, true});
        Vec2 segNormal = perpendicular(world_[i], world_[i + 1]);
        // Cuts the segment at whole tile numbers. From u 0.25 to 2.5 the cuts are at 1 and 2, each
        // with two stations at the same spot: one ends a tile at u = 1, the other starts the next
        // at 0.
        for (float k = tileIndex + 1; k < u1 - 1e-5f; k += 1) {
            float t = (k - u0) / (u1 - u0);
            Vec3 p = Vec3::lerp(world_[i], world_[i + 1], t);
            float d = lerpf(distance_[i], distance_[i + 1], t);
            stations_.push_back({p, segNormal, d, 1, false});
            stations_.push_back({p, segNormal, d, 0, true});
            tileIndex = k;
        }
        stations_.push_back({world_[i + 1], normalAt(i + 1), distance_[i + 1], u1 - tileIndex, false});
    }

    if (sprite_ != nullptr && !ctx.sprites().ready(*sprite_))
        return;
    vertices_.clear();
    indices_.clear();
    for (std::size_t i = 0; i < stations_.size(); ++i) {
        const Station& s = stations_[i];
        float t = s.distance / total;
        float half = lerpf(startWidth_, endWidth_, t) * 0.5f;
        Color c = Color::lerp(startColor_, endColor_, t) * color_;
        float u = mode_ == LineTextureMode::Stretch || sprite_ == nullptr ? t : s.u;
        Vec3 off{s.normal.x * half, s.normal.y * half, 0};
        Vec2 uvL = sprite_ != nullptr ? sprite_->textureUV({u, 1}) : Vec2{};
        Vec2 uvR = sprite_ != nullptr ? sprite_->textureUV({u, 0}) : Vec2{};
        vertices_.push_back({s.position + off, c, uvL});
        vertices_.push_back({s.position - off, c, uvR});
        // A station that starts a tile lies on the one before it, so no quad joins them. Otherwise
        // station 1 adds the triangles 0, 2, 3 and 0, 3, 1.
        if (i > 0 && !s.startsTile) {
            int a = static_cast<int>(i - 1) * 2, b = static_cast<int>(i) * 2;
            indices_.insert(indices_.end(), {a, b, b + 1, a, b + 1, a + 1});
        }
    }
    // A rail stays put for a whole level: drawn from one picture while nothing about it changes.
    ctx.drawWorldMeshCached(cache_, sprite_, vertices_.data(), static_cast<int>(vertices_.size()),
                            indices_.data(), static_cast<int>(indices_.size()), Mat4::identity(),
                            blendMode());
}

} // namespace platform
