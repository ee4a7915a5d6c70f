// Cost of one logic frame of the whole game headless (no render device), plus the physics step (200
// dynamic circles bouncing in a box) and the tween update on their own.
#include "platform/engine/Engine.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Scene.h"
#include "platform/tween/Tween.h"

#include "AllocationCounter.h"
#include "GameBenchSupport.h"

#include <benchmark/benchmark.h>

#include <random>

using namespace platform;

namespace {

constexpr int kSprites = 200;
constexpr int kBalls = 200;
constexpr float kHalfWidth = 5, kHalfHeight = 9;

void buildBox(Scene& scene)
{
    struct Wall
    {
        Vec2 pos, size;
    };
    // Walls are one unit thick and centred half a unit outside the box, so their inner faces lie
    // at x = 5 and -5 and y = 9 and -9. The extra 2 in length makes them overlap at the corners
    // and leaves no gap there. Without friction and with full bounciness, the balls keep moving
    // for the whole measurement.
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
        def.friction = 0;
        def.bounciness = 1;
        o.addComponent<BoxCollider2D>(w.size, def);
    }
}

void buildBalls(Scene& scene, std::mt19937& rng)
{
    // Centres stay within 4.5 and 8.5 of the middle, so a ball of radius 0.2 starts at least 0.3
    // clear of the walls. Balls may start over one another. The braces below fix the order of the
    // draws, so a given seed lays out the same board each time.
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
        rb.setLinearVelocity({v(rng), v(rng)});
    }
}

// One frame of the whole application headless (no drawing) in play at level 20 made busy: a chain of
// `balls` balls rolling on a long rail, the shooter, the HUD's forms and every component; nobody
// fires. Also the heap allocations per frame (malloc and new), expected none.
void BM_GameLogicFrame(benchmark::State& state)
{
    const int balls = static_cast<int>(state.range(0));
    const auto assets = bench::busyAssets(balls, false);
    {
        // The run lives in its own block so that the game is destroyed before its assets folder is
        // removed.
        bench::GameRunOptions o;
        o.assetsDir = assets;
        o.level = bench::kBusyLevel;
        bench::GameRun run(o);
        if (!run.toPlay()) {
            state.SkipWithError("the level never reached play");
            return;
        }
        // Roll-in done and every pool warm.
        run.stepUntil([&] { return false; }, 180);
        BallController* chain = run.game() != nullptr ? run.game()->Controller() : nullptr;
        // Reported beside the count at the end, so that a chain that grew or shrank during the
        // measurement shows in the results.
        const int before = chain != nullptr ? chain->CurBallCount() : 0;
        std::uint64_t frames = 0;
        bench::startCountingAllocations();
        for (auto _ : state) {
            run.engine().runFrame();
            ++frames;
        }
        const std::uint64_t allocations = bench::stopCountingAllocations();
        if (run.state() != GameState::Play)
            state.SkipWithError("the level left play while measured");
        state.counters["balls"] = before;
        state.counters["balls_end"] = chain != nullptr ? chain->CurBallCount() : 0;
        // -1 stands for "not counted", to keep it apart from a true zero.
        state.counters["allocs/frame"] =
            bench::allocationCounting()
                ? static_cast<double>(allocations) / static_cast<double>(frames ? frames : 1)
                : -1;
    }
    std::error_code ec;
    std::filesystem::remove_all(assets, ec);
}
// The fixed count makes the library run the costly setup once per argument, without trial runs to
// find a count. It also bounds the measured play to 600 frames, which helps keep the level from
// ending inside the loop.
BENCHMARK(BM_GameLogicFrame)
    ->ArgName("balls")
    ->Arg(60)
    ->Arg(100)
    ->Arg(150)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(600);

void BM_PhysicsStep(benchmark::State& state)
{
    // Declared before the scene, so the scene and its colliders are destroyed first, while the
    // world still exists.
    PhysicsWorld world;
    Scene scene;
    std::mt19937 rng(7);
    buildBox(scene);
    buildBalls(scene, rng);
    // Untimed steps let balls that started overlapping push apart and the contacts settle into
    // ordinary bouncing.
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
        // Endless back-and-forth loops keep all 200 tweens alive, so each update does the same
        // amount of work; tweens that finished would leave the loop measuring an empty manager.
        tweens.move(o, {1, 2, 0}, 1).setLoops(-1, LoopType::Yoyo);
    }
    for (auto _ : state)
        tweens.update(Time::kFixedStep, Time::kFixedStep);
    // Counts single tweens, so the reported rate is tweens per second, not updates.
    state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(BM_TweenUpdate)->Unit(benchmark::kMicrosecond);

} // namespace
