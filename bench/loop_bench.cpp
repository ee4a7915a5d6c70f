// Cost of one frame of the engine loop on the headless backend (no render device): 200 sprites and
// 200 dynamic circles bouncing in a box, plus the physics step and the tween update on their own.
#include "platform/engine/Engine.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Scene.h"
#include "platform/tween/Tween.h"

#include "platform/engine/SpriteRenderer.h"

#include <benchmark/benchmark.h>

#include <random>

using namespace platform;

namespace {

// Builds small scenes and times three loops: whole engine frames, the physics step with its
// contact delivery, and tween updates. The first two fill their scenes through the same helpers
// and the same seed, so both start with the same walls and balls, and both run 120 steps before
// timing starts. The tween case makes its own objects and borrows only the count kSprites.
constexpr int kSprites = 200;
constexpr int kBalls = 200;
constexpr float kHalfWidth = 5, kHalfHeight = 9;

// Stands in for per-object game logic: a little work every frame.
class Spinner : public Component
{
public:
    Spinner() { wantsUpdate_ = true; }
    void update(float dt) override { transform().rotate({0, 0, 90 * dt}); }
};

// Each wall is one unit thick and centred half a unit outside the box, so its inner face lies on
// the limit: the floor is centred at y = -9.5 and its top is at -9. The extra 2 in the lengths
// makes the walls overlap at the corners, which leaves no gap for a ball.
void buildBox(Scene& scene)
{
    struct Wall
    {
        Vec2 pos, size;
    };
    const Wall walls[] = {
        {{0, -kHalfHeight - 0.5f}, {2 * kHalfWidth + 2, 1}},
        {{0, kHalfHeight + 0.5f}, {2 * kHalfWidth + 2, 1}},
        {{-kHalfWidth - 0.5f, 0}, {1, 2 * kHalfHeight + 2}},
        {{kHalfWidth + 0.5f, 0}, {1, 2 * kHalfHeight + 2}},
    };
    for (const Wall& w : walls) {
        GameObject& o = scene.create("Wall");
        o.transform().setPosition({w.pos.x, w.pos.y, 0});
        Collider2DDef def;
        // No friction and full bounce, here and on the balls, so contacts do not slow the balls
        // and the load lasts for the whole run.
        def.friction = 0;
        def.bounciness = 1;
        o.addComponent<BoxCollider2D>(w.size, def);
    }
}

void buildBalls(Scene& scene, std::mt19937& rng)
{
    // Centres stay half a unit from the walls, more than the ball radius of 0.2, so no ball starts
    // inside a wall. Balls may start overlapping each other.
    std::uniform_real_distribution<float> x(-kHalfWidth + 0.5f, kHalfWidth - 0.5f);
    std::uniform_real_distribution<float> y(-kHalfHeight + 0.5f, kHalfHeight - 0.5f);
    std::uniform_real_distribution<float> v(-6, 6);
    for (int i = 0; i < kBalls; ++i) {
        GameObject& o = scene.create("Ball");
        o.transform().setPosition({x(rng), y(rng), 0});
        Collider2DDef def;
        def.tag = "BallCollider";
        def.friction = 0;
        def.bounciness = 1;
        o.addComponent<CircleCollider2D>(0.2f, def);
        auto& rb = o.addComponent<Rigidbody2D>();
        // Braces evaluate left to right, so each ball draws x, y and then its two speeds in a
        // fixed order. Changing the order of the draws changes the layout for a given seed.
        rb.setLinearVelocity({v(rng), v(rng)});
    }
}

void buildSprites(Scene& scene, std::mt19937& rng)
{
    // Used for both coordinates, so the sprites fill a square in the middle of the box. They have
    // no collider and do not disturb the balls.
    std::uniform_real_distribution<float> x(-kHalfWidth, kHalfWidth);
    for (int i = 0; i < kSprites; ++i) {
        GameObject& o = scene.create("Sprite");
        o.transform().setPosition({x(rng), x(rng), 0});
        o.addComponent<SpriteRenderer>();
        o.addComponent<Spinner>();
    }
}

void BM_EngineFrame(benchmark::State& state)
{
    BackendConfig bc;
    bc.audio = false;
    Engine engine(createHeadlessBackend(bc));
    std::mt19937 rng(7);
    buildBox(engine.scene());
    buildBalls(engine.scene(), rng);
    buildSprites(engine.scene(), rng);
    for (int i = 0; i < 120; ++i) // settle and warm every pool
        engine.runFrame(Time::kFixedStep);
    for (auto _ : state)
        engine.runFrame(Time::kFixedStep);
    state.SetItemsProcessed(state.iterations());
    state.counters["bodies"] = engine.physics().stats().bodies;
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStep(benchmark::State& state)
{
    // Declared before the scene, so the scene and its colliders are destroyed while the world
    // still exists.
    PhysicsWorld world;
    Scene scene;
    std::mt19937 rng(7);
    buildBox(scene);
    buildBalls(scene, rng);
    for (int i = 0; i < 120; ++i)
        world.step(Time::kFixedStep);
    for (auto _ : state) {
        world.step(Time::kFixedStep);
        world.deliverContacts();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

void BM_TweenUpdate(benchmark::State& state)
{
    Scene scene;
    TweenManager tweens;
    tweens.setScene(&scene);
    for (int i = 0; i < kSprites; ++i) {
        GameObject& o = scene.create("Tweened");
        // The tweens loop back and forth, so all 200 stay active in every timed update; the item
        // count below relies on that.
        tweens.move(o, {1, 2, 0}, 1).setLoops(-1, LoopType::Yoyo);
    }
    for (auto _ : state)
        tweens.update(Time::kFixedStep, Time::kFixedStep);
    state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(BM_TweenUpdate)->Unit(benchmark::kMicrosecond);

} // namespace
