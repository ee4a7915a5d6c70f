#pragma once
// ParticleEmitter: bursts and streams of sprites with a lifetime, a start speed, gravity, and colour
// and size that run from start to end. The pool has a fixed capacity (settings.maxParticles, taken
// when play() is first called or the settings change), so playing allocates nothing per frame.
#include "platform/engine/DrawContext.h"
#include "platform/engine/Renderer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class Sprite;

struct ParticleSettings
{
    std::string sprite;      // "" for a soft round dot
    int maxParticles = 64;   // pool capacity
    float duration = 1;      // seconds of one cycle of emission
    bool loop = false;       // start a new cycle when one ends
    bool playOnAwake = true; // plays when it is enabled
    float rateOverTime = 0;  // particles per second during a cycle
    int burstCount = 10;     // particles at burstTime into each cycle
    float burstTime = 0;
    float lifetimeMin = 0.5f, lifetimeMax = 1.0f;
    float speedMin = 1, speedMax = 3; // world units per second
    float direction = 90;             // degrees, 0 = +x, 90 = +y (in the emitter's space)
    float spread = 360;               // degrees around direction
    float shapeRadius = 0;            // emit from a disc of this radius
    Vec2 gravity{0, 0};               // world units per second squared
    float drag = 0;                   // fraction of speed lost per second
    Color startColor = Color::white();
    Color endColor{1, 1, 1, 0};
    float startSizeMin = 0.2f, startSizeMax = 0.3f;       // world units
    float endSizeScale = 0.5f;                            // end size = start size * this
    float rotationMin = 0, rotationMax = 0;               // degrees at birth
    float angularVelocityMin = 0, angularVelocityMax = 0; // degrees per second
    bool worldSpace = true;    // particles stay where they were born when the emitter moves
    bool unscaledTime = false; // runs on the real clock (game speed 0 does not stop it)
};

class ParticleEmitter : public Renderer
{
public:
    ParticleEmitter();
    explicit ParticleEmitter(const ParticleSettings& s);

    const ParticleSettings& settings() const { return settings_; }
    // Takes effect at once; the pool is resized here (not per frame).
    void setSettings(const ParticleSettings& s);

    void play();                   // starts a cycle (restarts when playing)
    void stop(bool clear = false); // stops emitting; live particles fade out unless cleared
    void emit(int count);          // adds particles now
    void clear();
    // As when first enabled: no particles, the random stream from its seed, playing if it plays on
    // awake (an emitter used again looks as a new one would).
    void restart();
    bool isPlaying() const { return playing_; }
    // Its sprite looked up and rasterised now, before it first shows (a pooled burst).
    void prepare(SpriteLibrary& library);
    // Emitting, or particles still alive.
    bool isAlive() const { return playing_ || alive_ > 0; }
    int particleCount() const { return alive_; }
    int capacity() const { return static_cast<int>(pool_.size()); }
    void setSeed(std::uint32_t seed) { rng_ = seed_ = seed ? seed : 1; }

    // Advances by dt seconds (update() calls it with the scaled or the real frame time).
    void simulate(float dt);

    void update(float dt) override;
    void onEnable() override;
    void draw(DrawContext& ctx) override;

    struct Particle
    {
        Vec3 position;
        Vec2 velocity;
        float age = 0, lifetime = 1;
        float size = 0.2f;
        float rotation = 0, angularVelocity = 0;
    };
    const std::vector<Particle>& particles() const { return pool_; } // first particleCount() are alive

private:
    float random01();
    float range(float a, float b) { return a + (b - a) * random01(); }
    void spawn(int count);

    ParticleSettings settings_;
    std::vector<Particle> pool_;
    int alive_ = 0;
    bool playing_ = false;
    float cycleTime_ = 0;
    float emitDebt_ = 0;
    bool burstDone_ = false;
    std::uint32_t rng_ = 0x9E3779B9u;
    std::uint32_t seed_ = 0x9E3779B9u;
    const Sprite* sprite_ = nullptr;
    std::string spriteName_;
    std::vector<WorldVertex> vertices_;
    std::vector<int> indices_;
};

} // namespace platform
