/*
 * Runs a fixed pool of particles: spawns them in bursts and at a steady rate, ages and moves them,
 * and draws the living ones as one mesh of quads. Living particles fill the front of the pool, the
 * first alive_ entries, and the rest is free space. update() picks the clock and calls simulate(),
 * which moves old particles before it spawns new ones; draw() then reads the pool without changing
 * it.
 */
#include "platform/engine/ParticleEmitter.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Sprite.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

const char* kDotName = "__particle_dot";

// A soft white disc for emitters without a sprite.
const Sprite* softDot(SpriteLibrary& library)
{
    // The dot is stored in the library under this name, so emitters using the same library share
    // one image.
    if (library.exists(kDotName))
        return library.get(kDotName);
    Image img;
    const int n = 32;
    img.resize(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Measured from pixel centres, scaled to -1..1: with n = 32, x = 0 gives -0.969 and x
            // = 31 gives 0.969.
            float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
            float d = std::sqrt(dx * dx + dy * dy);
            float a = clamp01(1 - d);
            // Smoothstep: the alpha levels off at the centre and at the rim, so no edge shows.
            a = a * a * (3 - 2 * a);
            std::uint8_t* p = img.pixel(x, y);
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<std::uint8_t>(a * 255.0f + 0.5f);
        }
    return library.addImage(kDotName, img);
}

} // namespace

ParticleEmitter::ParticleEmitter()
{
    wantsUpdate_ = true;
    setSettings(settings_);
}

ParticleEmitter::ParticleEmitter(const ParticleSettings& s)
{
    wantsUpdate_ = true;
    setSettings(s);
}

// Shrinking the pool drops the particles past the new capacity. The found sprite is forgotten only
// when the name changes, so other settings can change without a new lookup.
void ParticleEmitter::setSettings(const ParticleSettings& s)
{
    settings_ = s;
    std::size_t cap = static_cast<std::size_t>(std::max(0, s.maxParticles));
    pool_.resize(cap);
    vertices_.reserve(cap * 4);
    indices_.reserve(cap * 6);
    alive_ = std::min(alive_, static_cast<int>(cap));
    if (spriteName_ != s.sprite) {
        spriteName_ = s.sprite;
        sprite_ = nullptr;
    }
}

void ParticleEmitter::onEnable()
{
    Renderer::onEnable();
    if (settings_.playOnAwake)
        play();
}

// Starts the cycle's clock afresh; particles already alive are kept.
void ParticleEmitter::play()
{
    playing_ = true;
    cycleTime_ = 0;
    emitDebt_ = 0;
    burstDone_ = false;
}

void ParticleEmitter::stop(bool clearParticles)
{
    playing_ = false;
    if (clearParticles)
        clear();
}

void ParticleEmitter::clear()
{
    alive_ = 0;
}

// Puts the random stream back to its seed, so the same settings and the same time steps give the
// same particles again.
void ParticleEmitter::restart()
{
    clear();
    rng_ = seed_;
    playing_ = false;
    if (settings_.playOnAwake)
        play();
}

void ParticleEmitter::emit(int count)
{
    spawn(count);
}

// The top 24 bits divided by 2^24 give a value from 0 up to but not including 1, which a float
// holds exactly. The state must not be 0, from which xorshift never leaves; setSeed() turns 0 into
// 1.
float ParticleEmitter::random01()
{
    // xorshift32: the particles' own stream, so effects never disturb the game's random sequence.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return static_cast<float>(rng_ >> 8) / 16777216.0f;
}

// Spawns until the pool is full and drops the rest. In local space the origin and rotation stay
// neutral here, because draw() applies the emitter's matrix instead.
void ParticleEmitter::spawn(int count)
{
    const ParticleSettings& s = settings_;
    Vec3 origin{};
    Quat rot{};
    if (s.worldSpace) {
        origin = transform().position();
        rot = transform().rotation();
    }
    for (int i = 0; i < count && alive_ < capacity(); ++i) {
        Particle& p = pool_[static_cast<std::size_t>(alive_++)];
        float angle = (s.direction + (random01() - 0.5f) * s.spread) * kDeg2Rad;
        Vec3 dir = rot.rotate({std::cos(angle), std::sin(angle), 0});
        Vec3 offset{};
        if (s.shapeRadius > 0) {
            // The square root spreads the points evenly over the disc's area; a plain random
            // radius would crowd them at the centre.
            float a = random01() * 2 * kPi, r = s.shapeRadius * std::sqrt(random01());
            offset = rot.rotate({std::cos(a) * r, std::sin(a) * r, 0});
        }
        p.position = origin + offset;
        p.velocity = dir.xy() * range(s.speedMin, s.speedMax);
        p.age = 0;
        // Keeps the lifetime above zero, since draw() divides by it.
        p.lifetime = std::max(1e-3f, range(s.lifetimeMin, s.lifetimeMax));
        p.size = range(s.startSizeMin, s.startSizeMax);
        p.rotation = range(s.rotationMin, s.rotationMax);
        p.angularVelocity = range(s.angularVelocityMin, s.angularVelocityMax);
    }
}

void ParticleEmitter::simulate(float dt)
{
    if (dt <= 0)
        return;
    const ParticleSettings& s = settings_;
    // With drag 2 and dt 0.1 a particle keeps 0.8 of its speed; the floor at 0 stops a long step
    // from reversing it.
    float damp = std::max(0.0f, 1 - s.drag * dt);
    for (int i = 0; i < alive_;) {
        Particle& p = pool_[static_cast<std::size_t>(i)];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last living particle fills the gap, and i stays put so that this one is advanced
            // in the same pass. The order in the pool is therefore not kept.
            p = pool_[static_cast<std::size_t>(--alive_)];
            continue;
        }
        p.velocity += s.gravity * dt;
        p.velocity *= damp;
        p.position += Vec3{p.velocity.x * dt, p.velocity.y * dt, 0};
        p.rotation += p.angularVelocity * dt;
        ++i;
    }
    // Living particles have moved by now, so a stopped emitter still plays them out.
    if (!playing_)
        return;
    cycleTime_ += dt;
    if (!burstDone_ && cycleTime_ >= s.burstTime) {
        burstDone_ = true;
        spawn(s.burstCount);
    }
    if (s.rateOverTime > 0) {
        // Carries the fraction between steps: at 30 per second and dt 0.02 the debt grows by 0.6,
        // so the second step reaches 1.2, spawns one and keeps 0.2.
        emitDebt_ += s.rateOverTime * dt;
        int n = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(n);
        spawn(n);
    }
    if (cycleTime_ >= s.duration) {
        if (s.loop && s.duration > 0) {
            // Keeps the overshoot, so the cycles do not drift: 1.01 seconds into a cycle of 1
            // starts the next at 0.01.
            cycleTime_ = std::fmod(cycleTime_, s.duration);
            burstDone_ = false;
        } else {
            playing_ = false;
        }
    }
}

void ParticleEmitter::update(float dt)
{
    if (settings_.unscaledTime && Engine::exists())
        dt = Engine::instance().time().unscaledDeltaTime;
    simulate(dt);
}

// Does the lookup and the ready() call that draw() would otherwise make on the first visible
// frame.
void ParticleEmitter::prepare(SpriteLibrary& library)
{
    if (sprite_ == nullptr)
        sprite_ = spriteName_.empty() ? softDot(library) : library.get(spriteName_);
    if (sprite_ != nullptr)
        library.ready(*sprite_);
}

void ParticleEmitter::draw(DrawContext& ctx)
{
    if (alive_ == 0)
        return;
    if (sprite_ == nullptr)
        sprite_ = spriteName_.empty() ? softDot(ctx.sprites()) : ctx.sprites().get(spriteName_);
    if (sprite_ == nullptr || !ctx.sprites().ready(*sprite_))
        return;
    const ParticleSettings& s = settings_;
    Vec2 ws = sprite_->worldSize();
    float aspect = ws.y > 0 ? ws.x / ws.y : 1;
    Vec2 uv00 = sprite_->textureUV({0, 0}), uv11 = sprite_->textureUV({1, 1});
    vertices_.clear();
    indices_.clear();
    for (int i = 0; i < alive_; ++i) {
        const Particle& p = pool_[static_cast<std::size_t>(i)];
        float t = p.age / p.lifetime;
        Color c = Color::lerp(s.startColor, s.endColor, t) * color_;
        // A particle born at size 0.3 with an end scale of 0.5 is 0.225 wide halfway through its
        // life, before the aspect is applied.
        float size = p.size * lerpf(1, s.endSizeScale, t);
        float hx = size * aspect * 0.5f, hy = size * 0.5f;
        float cr = 1, sr = 0;
        if (p.rotation != 0) {
            cr = std::cos(p.rotation * kDeg2Rad);
            sr = std::sin(p.rotation * kDeg2Rad);
        }
        auto corner = [&](float x, float y) {
            return Vec3{p.position.x + x * cr - y * sr, p.position.y + x * sr + y * cr, p.position.z};
        };
        int base = static_cast<int>(vertices_.size());
        vertices_.push_back({corner(-hx, -hy), c, {uv00.x, uv00.y}});
        vertices_.push_back({corner(-hx, hy), c, {uv00.x, uv11.y}});
        vertices_.push_back({corner(hx, hy), c, {uv11.x, uv11.y}});
        vertices_.push_back({corner(hx, -hy), c, {uv11.x, uv00.y}});
        indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    // World-space particles already hold world positions, so the emitter's matrix would move them
    // twice.
    Mat4 model = s.worldSpace ? Mat4::identity() : transform().localToWorld();
    ctx.drawWorldMesh(sprite_->texture(), vertices_.data(), static_cast<int>(vertices_.size()),
                      indices_.data(), static_cast<int>(indices_.size()), model, blendMode());
}

} // namespace platform
