// A whole level played headless by the bot: from the main procedure's start (loading the level,
// roll-in, play) to the victory (or defeat) screen. Start-up and the menu before it are not timed.
// Reported as simulated seconds per wall second: the level ("sim_per_wall") and its play time alone
// over the same wall time ("play_per_wall"). Long bot runs and tests need the game to run far faster
// than real time.
#include "app/AppOptions.h"
#include "app/Autoplay.h"
#include "app/GameApplication.h"
#include "app/ProcedureMain.h"
#include "platform/engine/Backend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/framework/ProcedureComponent.h"
#include "platform/framework/Template.h"
#include "platform/ui/UISystem.h"
#include "shell/EntityExtension.h"
#include "shell/GameEntry.h"
#include "shell/TimerComponent.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct Run
{
    double wallSeconds = 0;
    double simSeconds = 0;
    AutoplayResult result;
    bool finished = false;
};

Run playLevel(int level, std::uint32_t seed)
{
    const fs::path saveDir = fs::temp_directory_path() / ("marble-level-bench-" + std::to_string(::getpid()));
    std::error_code ec;
    fs::remove_all(saveDir, ec);
    fs::create_directories(saveDir);

    Run run;
    platform::BackendConfig backendConfig;
    backendConfig.audio = false;
    platform::EngineConfig engineConfig;
    engineConfig.seed = seed;
    platform::Engine engine(platform::createHeadlessBackend(backendConfig), engineConfig);
    appOptions() = AppOptions{};
    appOptions().startLevel = level;
    appOptions().autoplay = true;
    AutoplayConfig& config = Autoplay::DefaultConfig();
    config = AutoplayConfig{};
    config.PrintLines = false;
    config.OnLevelEnd = [&run](const AutoplayResult& r) { run.result = r; };
    {
        GameApplicationConfig appConfig;
        appConfig.assetsDir = MARBLE_SOURCE_ASSETS;
        appConfig.saveDir = saveDir.string();
        GameApplication app(engine, appConfig);
        app.Start();
        auto* bot = app.Root()->getComponent<Autoplay>();
        auto* procedures = GameEntry::Procedure();
        for (int frame = 0; frame < 60 * 120; ++frame) {
            if (dynamic_cast<ProcedureMain*>(procedures->CurrentProcedure()) != nullptr)
                break;
            engine.runFrame();
        }
        const std::uint64_t firstFrame = engine.time().frameCount;
        const auto start = std::chrono::steady_clock::now();
        // At most half an hour of game time.
        for (int frame = 0; frame < 60 * 1800 && bot != nullptr && !bot->Done(); ++frame)
            engine.runFrame();
        run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        run.finished = bot != nullptr && bot->Done() && !bot->Stuck();
        run.simSeconds = static_cast<double>(engine.time().frameCount - firstFrame) / 60.0;
    }
    // What a run leaves behind in process-wide state.
    config = AutoplayConfig{};
    appOptions() = AppOptions{};
    platform::UISystem::get().reset();
    platform::TemplateCache::Clear();
    TimerComponent::Dispose();
    EntityExtension::Reset();
    fs::remove_all(saveDir, ec);
    return run;
}

void BM_AutoplayLevel(benchmark::State& state)
{
    const int level = static_cast<int>(state.range(0));
    auto previous = platform::setLogSink([](const std::string&) {});
    double wall = 0, sim = 0, play = 0;
    int victories = 0, runs = 0;
    for (auto _ : state) {
        const Run run = playLevel(level, 1);
        if (!run.finished) {
            state.SkipWithError("the bot did not finish the level");
            break;
        }
        state.SetIterationTime(run.wallSeconds);
        wall += run.wallSeconds;
        sim += run.simSeconds;
        play += run.result.Time;
        victories += run.result.Victory ? 1 : 0;
        ++runs;
    }
    platform::setLogSink(previous);
    if (wall > 0) {
        state.counters["sim_per_wall"] = sim / wall;
        state.counters["play_per_wall"] = play / wall;
        state.counters["victories"] = runs > 0 ? static_cast<double>(victories) / runs : 0;
    }
}

} // namespace

BENCHMARK(BM_AutoplayLevel)
    ->Arg(1)
    ->Arg(15)
    ->Arg(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
