// A whole level played headless by the bot: from the main procedure's start (loading the level,
// roll-in, play) to the victory (or defeat) screen. Start-up and the menu before it are not timed.
// Reported as simulated seconds per wall second: the level ("sim_per_wall") and its play time alone
// over the same wall time ("play_per_wall"). Long bot runs and tests need the game to run far faster
// than real time.
#include "GameBenchSupport.h"

#include <benchmark/benchmark.h>

#include <chrono>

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
    Run run;
    bench::GameRunOptions o;
    o.level = level;
    o.autoplay = true;
    o.seed = seed;
    bench::GameRun game(o);
    if (!game.stepUntil([&] { return game.inMain(); }, 60 * 120))
        return run;
    Autoplay* bot = game.bot();
    const std::uint64_t firstFrame = game.engine().time().frameCount;
    const auto start = std::chrono::steady_clock::now();
    // At most half an hour of game time.
    game.stepUntil([&] { return bot == nullptr || bot->Done(); }, 60 * 1800);
    run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.finished = bot != nullptr && bot->Done() && !bot->Stuck();
    run.simSeconds = static_cast<double>(game.engine().time().frameCount - firstFrame) / 60.0;
    run.result = game.result();
    return run;
}

void BM_LevelInProcess(benchmark::State& state)
{
    const int level = static_cast<int>(state.range(0));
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
    if (wall > 0) {
        state.counters["sim_per_wall"] = sim / wall;
        state.counters["play_per_wall"] = play / wall;
        state.counters["victories"] = runs > 0 ? static_cast<double>(victories) / runs : 0;
    }
}

} // namespace

BENCHMARK(BM_LevelInProcess)
    ->ArgName("level")
    ->Arg(1)
    ->Arg(20)
    ->Arg(60)
    ->Arg(100)
    ->Arg(140)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
