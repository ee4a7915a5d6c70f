/*
 * Builds, runs and tears down one complete headless game inside a benchmark process. GameRun's
 * constructor copies its options into the process-wide application options and bot configuration,
 * then starts the application; stepUntil() drives the engine frame by frame while game(), state()
 * and inMain() look at the current procedure. That shared state and the save folder belong to the
 * process, so one GameRun has to be gone before the next is built. A folder from busyAssets() goes
 * in through assetsDir and stays the caller's, to be removed after the run is destroyed.
 */
#pragma once
// The whole game for the benchmarks: the application on the headless backend (drawing offscreen
// through the software path when asked), started at a level as --level does, with or without the
// bot. A busy board needs more balls than any shipped level holds, so busyAssets() makes a copy of
// the assets (links, but for two files) whose level 20 is a long serpentine rail carrying as many
// balls as asked, all pushed on at the start.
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
#include "play/BallController.h"
#include "play/SurvivalGame.h"
#include "shell/EntityExtension.h"
#include "shell/GameEntry.h"
#include "shell/TimerComponent.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace bench {

namespace fs = std::filesystem;

// The process id keeps programs running side by side apart. Within one process the same `what`
// gives the same folder, and a second call empties it. A failure to remove is ignored, but a
// failure to create throws.
inline fs::path scratchDir(const std::string& what)
{
    fs::path dir = fs::temp_directory_path() / ("marble-bench-" + what + "-" + std::to_string(::getpid()));
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    return dir;
}

constexpr int kBusyLevel = 20;

// Assets whose level kBusyLevel has `balls` balls (with ice and vine covers when asked) on rail 36,
// made a serpentine of 14 rows over the board (about 155 world units: room for 160 balls).
inline fs::path busyAssets(int balls, bool covers)
{
    const fs::path src = fs::path(MARBLE_SOURCE_ASSETS);
    const fs::path dir = scratchDir("assets-" + std::to_string(balls) + (covers ? "c" : ""));
    fs::create_directories(dir / "GameMain" / "InGameConfig");
    // InGameConfig becomes a real folder of links to single files, so that two of them can be
    // replaced. Links keep the source path as given, so it has to be absolute.
    for (const auto& e : fs::directory_iterator(src / "GameMain"))
        if (e.path().filename() != "InGameConfig")
            fs::create_directory_symlink(e.path(), dir / "GameMain" / e.path().filename());
    for (const auto& e : fs::directory_iterator(src / "GameMain" / "InGameConfig"))
        fs::create_symlink(e.path(), dir / "GameMain" / "InGameConfig" / e.path().filename());
    const fs::path cfg = dir / "GameMain" / "InGameConfig";
    // Both names are links into the source assets at this point. They must go before the streams
    // below open them, or writing would follow the links and overwrite the source files.
    fs::remove(cfg / ("level" + std::to_string(kBusyLevel) + ".json"));
    fs::remove(cfg / "rail36.json");
    {
        std::ofstream level(cfg / ("level" + std::to_string(kBusyLevel) + ".json"));
        level << "{\"_levelId\":" << kBusyLevel << ",\"isDifficult\":false,\"speed\":1,\"num\":" << balls
              << ",\"popNum\":" << balls
              << ",\"ballColors\":[1,1,1,1,1,1],\"ballPRs\":[40,20],\"levelType\":0,\"levelModeArgs\":0,"
                 "\"star1Score\":0,\"star2Score\":0,\"star3Score\":0,\"rule\":[0,0,0],";
        // Integer division: 150 balls give ice counts 15, 15, 18 and cage counts 12, 12, 15.
        if (covers)
            level << "\"iceCounts\":[" << balls / 10 << "," << balls / 10 << "," << balls / 8
                  << "],\"icePRs\":[30],\"iceLayerPRs\":[33,15],\"cageCounts\":[" << balls / 12 << ","
                  << balls / 12 << "," << balls / 10 << "],\"cagePRs\":[25],\"cageLayerPRs\":[29,11],";
        level << "\"railId\":36,\"customLevelBalls\":\"\",\"customShootballs\":\"\"}";
    }
    {
        std::ofstream rail(cfg / "rail36.json");
        rail << "{\"id\":36,\"family\":\"serpentine\",\"rail1\":[";
        constexpr int kRows = 14;
        constexpr float kHalfWidth = 4.6f, kTop = 8.2f, kRowStep = 1.25f, kStep = 0.8f;
        bool first = true;
        auto point = [&](float x, float y) {
            rail << (first ? "" : ",") << "{\"x\":" << x << ",\"y\":" << y << ",\"z\":0}";
            first = false;
        };
        // Even rows run right to left and odd rows left to right, so each row starts at the side
        // where the one before ended. n is 11 (9.2 / 0.8 cut down), so a row has 12 points between
        // x = 4.6 and -4.6, and the rows go from y = 8.2 down to 8.2 - 13 * 1.25 = -8.05.
        for (int r = 0; r < kRows; ++r) {
            const float y = kTop - kRowStep * static_cast<float>(r);
            const float dir = r % 2 == 0 ? -1.0f : 1.0f;
            const int n = static_cast<int>(2 * kHalfWidth / kStep);
            for (int i = 0; i <= n; ++i)
                point(dir * (-kHalfWidth + 2 * kHalfWidth * static_cast<float>(i) / static_cast<float>(n)),
                      y);
            // A half circle of radius 0.625 bulges outwards to join this row to the next. Its ends
            // are the rows' own points, so three inner ones are added; the middle one lies at x =
            // 5.225 or -5.225. The last row has nothing to join.
            if (r + 1 < kRows)
                for (int i = 1; i < 4; ++i) {
                    const float a = 3.14159265f * static_cast<float>(i) / 4;
                    point(dir * (kHalfWidth + std::sin(a) * kRowStep * 0.5f),
                          y - kRowStep * 0.5f + std::cos(a) * kRowStep * 0.5f);
                }
        }
        rail << "],\"rail1PosUnderBridge\":[],\"rail2\":[],\"rail2PosUnderBridge\":[],\"grassDatas\":[],"
                "\"pos\":[{\"x\":0,\"y\":-0.2,\"z\":0}]}";
    }
    return dir;
}

struct GameRunOptions
{
    fs::path assetsDir = MARBLE_SOURCE_ASSETS;
    int level = 1;
    bool autoplay = false;
    bool draw = false; // offscreen through the software path, 540x960
    std::uint32_t seed = 7;
};

// One application from launch; destroying it leaves no process-wide state behind.
class GameRun
{
public:
    explicit GameRun(const GameRunOptions& o) : saveDir_(scratchDir("save"))
    {
        previousSink_ = platform::setLogSink([](const std::string&) {});
        platform::BackendConfig bc;
        bc.audio = false;
        bc.offscreenRender = o.draw;
        platform::EngineConfig ec;
        ec.seed = o.seed;
        engine_ = std::make_unique<platform::Engine>(platform::createHeadlessBackend(bc), ec);
        // Both configurations start from their defaults, so that nothing set by earlier code in
        // the process carries over, and they are filled before the application is built.
        appOptions() = AppOptions{};
        appOptions().startLevel = o.level;
        appOptions().autoplay = o.autoplay;
        AutoplayConfig& config = Autoplay::DefaultConfig();
        config = AutoplayConfig{};
        config.PrintLines = false;
        // The callback holds this object's address; the destructor clears it with the rest of the
        // bot's defaults.
        config.OnLevelEnd = [this](const AutoplayResult& r) { result_ = r; };
        GameApplicationConfig appConfig;
        appConfig.assetsDir = o.assetsDir.string();
        appConfig.saveDir = saveDir_.string();
        app_ = std::make_unique<GameApplication>(*engine_, appConfig);
        app_->Start();
    }
    ~GameRun()
    {
        // The application was built on a reference to the engine, so it goes first. The shared
        // caches are emptied once both are gone, and the log stays silent until they are.
        app_.reset();
        engine_.reset();
        Autoplay::DefaultConfig() = AutoplayConfig{};
        appOptions() = AppOptions{};
        platform::UISystem::get().reset();
        platform::TemplateCache::Clear();
        TimerComponent::Dispose();
        EntityExtension::Reset();
        platform::setLogSink(previousSink_);
        std::error_code ec;
        fs::remove_all(saveDir_, ec);
    }

    platform::Engine& engine() { return *engine_; }
    Autoplay* bot() const { return app_->Root()->getComponent<Autoplay>(); }
    const AutoplayResult& result() const { return result_; }

    SurvivalGame* game() const
    {
        auto* main = dynamic_cast<ProcedureMain*>(GameEntry::Procedure()->CurrentProcedure());
        return main != nullptr ? dynamic_cast<SurvivalGame*>(main->CurrentGame()) : nullptr;
    }
    GameState state() const
    {
        SurvivalGame* g = game();
        return g != nullptr ? g->CurGameState() : GameState::None;
    }
    bool inMain() const { return dynamic_cast<ProcedureMain*>(GameEntry::Procedure()->CurrentProcedure()); }

    // Frames until the predicate holds; false when it never did.
    template <class F> bool stepUntil(F pred, int maxFrames)
    {
        // The predicate is tested before each frame and once more after the last, so one that
        // already holds runs no frame, and one that stays false runs exactly maxFrames.
        for (int i = 0; i < maxFrames; ++i) {
            if (pred())
                return true;
            engine_->runFrame();
        }
        return pred();
    }
    bool toPlay(int maxFrames = 60 * 120)
    {
        return stepUntil([this] { return state() == GameState::Play; }, maxFrames);
    }

private:
    fs::path saveDir_;
    platform::LogSink previousSink_;
    std::unique_ptr<platform::Engine> engine_;
    std::unique_ptr<GameApplication> app_;
    AutoplayResult result_;
};

} // namespace bench
