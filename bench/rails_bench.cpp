// Sampling every shipped rail from its file, and building one level's ball path and chain.
#include "levels/AppExtendHelper.h"
#include "levels/BallPathBuilder.h"
#include "levels/GameBallsGenerator.h"
#include "levels/LevelCatalog.h"
#include "play/Ball.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Times two parts of level loading: turning rail text into points, and building the ball path and
// ball list of level 100. Files are read before the timed loops, so the figures leave out the
// disk. The path is static state of Ball, and the generator's start point and the samples counter
// are read from it once GenerateBallPath has filled it.
const std::string& folder()
{
    static const std::string f =
        (std::filesystem::path(MARBLE_SOURCE_ASSETS) / "GameMain" / "InGameConfig").string();
    return f;
}

std::vector<std::string> railTexts()
{
    std::vector<std::string> texts;
    for (int n = 1; n <= LevelCatalog::DefaultMaxRail; ++n) {
        // A file that does not open still adds an empty string, so rail n stays at index n - 1.
        std::ifstream in(std::filesystem::path(folder()) / LevelCatalog::RailFileName(n));
        std::stringstream s;
        s << in.rdbuf();
        texts.push_back(s.str());
    }
    return texts;
}

void SampleAllRails(benchmark::State& state)
{
    const std::vector<std::string> texts = railTexts();
    for (auto _ : state) {
        size_t points = 0;
        for (const std::string& text : texts) {
            auto rail = AppExtendHelper::ConvertRailJosnConfigData2RailConfig(text);
            // A text that does not convert adds no points. The sum exists to give the parsing a
            // result that DoNotOptimize can keep alive.
            points += rail ? rail->Rail1.size() : 0;
        }
        benchmark::DoNotOptimize(points);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(texts.size()));
}
BENCHMARK(SampleAllRails)->Unit(benchmark::kMillisecond);

void BuildLevelBallPath(benchmark::State& state)
{
    LevelCatalog catalog;
    catalog.LoadFolder(folder(), 140, LevelCatalog::DefaultMaxRail);
    const LevelConfig* level = catalog.FindLevel(100);
    if (!level) {
        // Leaves before the timed loop, since everything below reads the level.
        state.SkipWithError("level 100 did not load");
        return;
    }
    const RailConfig* rail = catalog.GetRailConfig(level->RailId);
    // Seeded once, outside the loop, so later iterations carry on from the state the earlier ones
    // left.
    SeededBallRandomSource engine(1), shared(2);
    for (auto _ : state) {
        Ball::InitBallSpeed(level->generalBalls.BallSpeed);
        Ball::GenerateBallPath(rail->Rail1);
        // A new vector each time, so its growth is part of the measured cost.
        std::vector<BallData> balls;
        GameBallsGenerator::GeneratorBalls(level->generalBalls, balls, engine, shared,
                                           Ball::BallPath.front().Point);
        benchmark::DoNotOptimize(balls.data());
    }
    state.counters["samples"] = static_cast<double>(Ball::BallPath.size());
}
BENCHMARK(BuildLevelBallPath)->Unit(benchmark::kMicrosecond);

} // namespace
