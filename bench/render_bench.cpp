// Frame cost of the whole game drawn through the software path at 540x960 (where the device composes
// the frame on the CPU itself), and the heap allocations per frame once warm (expected: none).
#include "AllocationCounter.h"
#include "GameBenchSupport.h"

#include "app/ProcedureMenu.h"
#include "meta/MapComponent.h"
#include "platform/engine/Camera.h"
#include "platform/engine/RenderSystem.h"
#include "platform/engine/SoftCompositor.h"
#include "platform/engine/Sprite.h"
#include "play/ScoreComponent.h"
#include "shell/SharedTypes.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The whole game's frame drawn on the software path at 540x960: level 20 made busy (background,
// the rail, 150 balls with ice and vine covers), about 20 clear effects alive at once, the HUD with a
// score that changes every frame, and the shooter. Timed: the draw and present alone (the render
// system's own clock); the logic of the frame runs untimed around it. allocs/frame counts the whole
// frame. RENDER_BENCH_SHOTS=<folder> saves the warm frame there, to look at what is measured.
void BM_GameFrameDraw(benchmark::State& state)
{
    const int balls = static_cast<int>(state.range(0));
    const int effects = static_cast<int>(state.range(1));
    const auto assets = bench::busyAssets(balls, true);
    {
        bench::GameRunOptions o;
        o.assetsDir = assets;
        o.level = bench::kBusyLevel;
        o.draw = true;
        bench::GameRun run(o);
        if (!run.toPlay()) {
            state.SkipWithError("the level never reached play");
            return;
        }
        // Effects live kEffectFrames; one goes off every kEffectFrames / effects frames along the board.
        constexpr int kEffectFrames = 40;
        int frame = 0;
        auto drive = [&] {
            if (effects > 0 && frame % std::max(1, kEffectFrames / effects) == 0) {
                const float t = static_cast<float>((frame * 7) % 97) / 97.0f;
                const auto kind = static_cast<EffectType>(1 + frame % 6);
                EntityExtension::ShowEffect(*GameEntry::Entity(), kind,
                                            {-4.0f + 8.0f * t, 7.5f - 15.0f * std::fmod(t * 3.7f, 1.0f), 0},
                                            kEffectFrames / 60.0f);
            }
            GameEntry::Score()->AddScore(ScoreType::NormalBall, {0, 0, 0}, 1);
            ++frame;
            run.engine().runFrame();
        };
        // Ten seconds of play, as the level figures count: the roll-in, every raster, text and pool
        // warm, and the text lines of the first scores let go and serving again.
        for (int i = 0; i < 600; ++i)
            drive();
        if (const char* shots = std::getenv("RENDER_BENCH_SHOTS"))
            run.engine().render().saveScreenshot(std::string(shots) + "/game_frame_" + std::to_string(balls) +
                                                 "_" + std::to_string(effects) + ".png");
        BallController* chain = run.game() != nullptr ? run.game()->Controller() : nullptr;
        std::uint64_t frames = 0;
        bench::startCountingAllocations();
        for (auto _ : state) {
            drive();
            state.SetIterationTime(run.engine().render().lastFrame().seconds);
            ++frames;
        }
        const std::uint64_t allocations = bench::stopCountingAllocations();
        if (run.state() != GameState::Play)
            state.SkipWithError("the level left play while measured");
        state.counters["balls"] = chain != nullptr ? chain->CurBallCount() : 0;
        state.counters["drawCalls"] = static_cast<double>(run.engine().render().lastFrame().drawCalls);
        // What the pictures hold once play has gone on a while (rasters of the roll-in's zoom and of
        // the menu let go by then): atlas pages counted whole, own textures, kept stretches.
        const platform::SpriteLibrary::Residency held = run.engine().render().sprites().residency();
        platform::RenderDevice* device = run.engine().render().device();
        const platform::SoftCompositor* soft = device != nullptr ? device->compositor() : nullptr;
        state.counters["rasterMiB"] = static_cast<double>(held.bytes) / (1024.0 * 1024.0);
        state.counters["rasters"] = held.resident;
        state.counters["stretchMiB"] =
            soft != nullptr ? static_cast<double>(soft->stretchedPixels()) * 4 / (1024.0 * 1024.0) : 0;
        state.counters["allocs/frame"] =
            bench::allocationCounting()
                ? static_cast<double>(allocations) / static_cast<double>(frames ? frames : 1)
                : -1;
    }
    std::error_code ec;
    std::filesystem::remove_all(assets, ec);
}
BENCHMARK(BM_GameFrameDraw)
    ->ArgNames({"balls", "effects"})
    ->Args({150, 20})
    ->Args({60, 0})
    ->UseManualTime()
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);

// The menu's frame on the software path at 540x960: the map camera drawing the island column into
// its texture while the camera glides between islands, then the home page over it. map=0 switches
// the map camera off, so the difference of the two is what the map itself costs.
void BM_MenuFrameDraw(benchmark::State& state)
{
    const bool map = state.range(0) != 0;
    bench::GameRunOptions o;
    o.level = 0;
    o.draw = true;
    bench::GameRun run(o);
    if (!run.stepUntil(
            [] { return dynamic_cast<ProcedureMenu*>(GameEntry::Procedure()->CurrentProcedure()); }, 600)) {
        state.SkipWithError("the menu never opened");
        return;
    }
    MapComponent* component = GameEntry::Map();
    platform::Camera* camera = component->CurCamera();
    if (camera == nullptr) {
        state.SkipWithError("no map camera");
        return;
    }
    for (int i = 0; i < 60; ++i)
        run.engine().runFrame();
    camera->setEnabled(map);
    int frame = 0;
    for (auto _ : state) {
        // A new island every second keeps the camera moving.
        if (frame++ % 60 == 0)
            component->SetMoveToArea((frame / 60) % 6);
        run.engine().runFrame();
        state.SetIterationTime(run.engine().render().lastFrame().seconds);
    }
}
BENCHMARK(BM_MenuFrameDraw)
    ->ArgName("map")
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);

} // namespace
