// A whole level played headless by the bot: from the main procedure's start (loading the level,
// roll-in, play) to the victory (or defeat) screen. Start-up and the menu before it are not timed.
// Reported as simulated seconds per wall second: the level ("sim_per_wall") and its play time alone
// over the same wall time ("play_per_wall"). Long bot runs and tests need the game to run far faster
// than real time.
#include "AllocationCounter.h"
#include "GameBenchSupport.h"
#include "shell/UserDataComponent.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

struct Run
{
    double wallSeconds = 0;
    double simSeconds = 0;
    AutoplayResult result;
    bool finished = false;
    std::uint64_t allocations = 0; // in the steady part of play (after its first ten seconds)
    std::uint64_t steadyFrames = 0;
    std::uint64_t allocatingFrames = 0; // of those, the ones that allocated at all
    std::uint64_t savingFrames = 0;     // the ones that wrote the save (a booster spent)
    std::uint64_t savingAllocations = 0;
};

Run playLevel(int level, std::uint32_t seed, bool draw)
{
    Run run;
    bench::GameRunOptions o;
    o.level = level;
    o.autoplay = true;
    o.seed = seed;
    o.draw = draw;
    bench::GameRun game(o);
    if (!game.stepUntil([&] { return game.inMain(); }, 60 * 120))
        return run;
    Autoplay* bot = game.bot();
    const std::uint64_t firstFrame = game.engine().time().frameCount;
    const auto start = std::chrono::steady_clock::now();
    // At most half an hour of game time. Allocations are counted frame by frame once the level has
    // played ten seconds (loading, roll-in and the first shots warm every pool and cache), over the
    // frames of play: the frame that ends play (the result saved, the reward paid) is not one.
    auto inPlay = [&] {
        const GameState s = game.state();
        return s == GameState::Play || s == GameState::InSkill || s == GameState::PreSkill;
    };
    bool counting = false;
    UserDataComponent* userData = GameEntry::UserData();
    std::uint64_t saves = userData != nullptr ? userData->SaveCount() : 0;
    game.stepUntil(
        [&] {
            if (counting) {
                const std::uint64_t frame = bench::stopCountingAllocations();
                counting = false;
                const std::uint64_t savesNow = userData != nullptr ? userData->SaveCount() : 0;
                if (inPlay()) {
                    run.allocations += frame;
                    run.allocatingFrames += frame > 0 ? 1 : 0;
                    ++run.steadyFrames;
                    if (savesNow != saves) {
                        ++run.savingFrames;
                        run.savingAllocations += frame;
                    }
                }
                saves = savesNow;
            }
            if (inPlay() && game.engine().time().frameCount > firstFrame + 600) {
                counting = true;
                bench::startCountingAllocations();
            }
            return bot == nullptr || bot->Done();
        },
        60 * 1800);
    if (counting)
        bench::stopCountingAllocations();
    run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.finished = bot != nullptr && bot->Done() && !bot->Stuck();
    run.simSeconds = static_cast<double>(game.engine().time().frameCount - firstFrame) / 60.0;
    run.result = game.result();
    return run;
}

void playLevels(benchmark::State& state, bool draw)
{
    const int level = static_cast<int>(state.range(0));
    double wall = 0, sim = 0, play = 0;
    int victories = 0, runs = 0;
    std::uint64_t allocations = 0, steadyFrames = 0, allocatingFrames = 0, savingFrames = 0,
                  savingAllocations = 0;
    for (auto _ : state) {
        const Run run = playLevel(level, 1, draw);
        if (!run.finished) {
            state.SkipWithError("the bot did not finish the level");
            break;
        }
        state.SetIterationTime(run.wallSeconds);
        wall += run.wallSeconds;
        sim += run.simSeconds;
        play += run.result.Time;
        victories += run.result.Victory ? 1 : 0;
        allocations += run.allocations;
        steadyFrames += run.steadyFrames;
        allocatingFrames += run.allocatingFrames;
        savingFrames += run.savingFrames;
        savingAllocations += run.savingAllocations;
        ++runs;
    }
    if (wall > 0) {
        state.counters["sim_per_wall"] = sim / wall;
        state.counters["play_per_wall"] = play / wall;
        state.counters["victories"] = runs > 0 ? static_cast<double>(victories) / runs : 0;
        // The game, the platform and the bot, per frame of steady play.
        state.counters["allocs/frame"] =
            bench::allocationCounting() && steadyFrames > 0
                ? static_cast<double>(allocations) / static_cast<double>(steadyFrames)
                : -1;
        state.counters["allocating_frames"] = static_cast<double>(allocatingFrames);
        // The same without the frames that write the save: those allocate in its writer.
        state.counters["saving_frames"] = static_cast<double>(savingFrames);
        state.counters["allocs/frame_not_saving"] =
            bench::allocationCounting() && steadyFrames > savingFrames
                ? static_cast<double>(allocations - savingAllocations) /
                      static_cast<double>(steadyFrames - savingFrames)
                : -1;
    }
}

void BM_LevelInProcess(benchmark::State& state)
{
    playLevels(state, false);
}

// The same drawn every frame through the software compositor offscreen, as a window on a machine
// without a GPU draws: the text, sprite and compositor paths count too.
void BM_LevelInProcessDrawn(benchmark::State& state)
{
    playLevels(state, true);
}

} // namespace

BENCHMARK(BM_LevelInProcessDrawn)
    ->ArgName("level")
    ->Arg(1)
    ->Arg(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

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
