#include "app/GameMain.h"

#include "app/BrowserLoop.h"

#include "app/AppOptions.h"
#include "app/Autoplay.h"
#include "app/CommandLine.h"
#include "app/GameApplication.h"
#include "app/ReplaySession.h"
#include "app/WindowPlacementFile.h"
#include "platform/engine/Backend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {
// The bot plays one level and quits; MARBLE_AUTOPLAY_LEVELS asks it to go on for that many levels,
// MARBLE_AUTOPLAY_REVIVES sets the revives it takes per attempt (default 1), MARBLE_AUTOPLAY_FIRE=0
// keeps it from firing (the level is lost). Weaker bots: MARBLE_AUTOPLAY_SWAP=0 never swaps,
// MARBLE_AUTOPLAY_AIM_ERROR=D aims up to D degrees off, MARBLE_AUTOPLAY_SHOT_MS=M waits M ms between
// shots, MARBLE_AUTOPLAY_DETAIL=1 also prints how near the chain came to the hole.
// MARBLE_AUTOPLAY_BOOSTERS=0 keeps the bot off its boosters; MARBLE_AUTOPLAY_STOCK=N tops each
// booster of its record up to N before it starts (to watch the boosters at work on a fresh record).
int envInt(const char* name, int fallback, int min, int max)
{
    const char* v = std::getenv(name);
    if (v == nullptr || *v == '\0')
        return fallback;
    char* end = nullptr;
    const long n = std::strtol(v, &end, 10);
    if (*end != '\0' || n < min || n > max) {
        std::fprintf(stderr, "%s: expected a number from %d to %d, not '%s'; using %d\n", name, min, max, v,
                     fallback);
        return fallback;
    }
    return static_cast<int>(n);
}

void configureAutoplay(std::uint32_t seed)
{
    AutoplayConfig& config = Autoplay::DefaultConfig();
    config.Levels = envInt("MARBLE_AUTOPLAY_LEVELS", 1, 1, 100000);
    config.RevivesPerLevel = envInt("MARBLE_AUTOPLAY_REVIVES", 1, 0, 1000);
    config.Fire = envInt("MARBLE_AUTOPLAY_FIRE", 1, 0, 1) == 1;
    config.AimSeed = seed;
    config.PrintMargin = envInt("MARBLE_AUTOPLAY_DETAIL", 0, 0, 1) == 1;
    config.Swap = envInt("MARBLE_AUTOPLAY_SWAP", 1, 0, 1) == 1;
    config.UseBoosters = envInt("MARBLE_AUTOPLAY_BOOSTERS", 1, 0, 1) == 1;
    config.BoosterStock = envInt("MARBLE_AUTOPLAY_STOCK", 0, 0, 1000);
    config.AimErrorDegrees = static_cast<float>(envInt("MARBLE_AUTOPLAY_AIM_ERROR", 0, 0, 45));
    config.ShotInterval = static_cast<float>(envInt("MARBLE_AUTOPLAY_SHOT_MS", 50, 50, 10000)) / 1000.0f;
}
} // namespace

int RunGame(const CommandLineOptions& commandLine)
{
    CommandLineOptions options = commandLine;
    std::string replayError;
    std::unique_ptr<ReplaySession> replay = ReplaySession::Create(options, replayError);
    if (!replayError.empty()) {
        std::fprintf(stderr, "replay: %s\n", replayError.c_str());
        return 2;
    }
    try {
        platform::logf("assets: %s", options.assetsDir.c_str());
        platform::BackendConfig backendConfig;
        backendConfig.width = options.width;
        backendConfig.height = options.height;
        backendConfig.softwareRenderer = options.software;
        backendConfig.gpuRenderer = options.gpu;
        backendConfig.fullscreen = options.fullscreen;
        backendConfig.audio = !options.noAudio && !options.headless;
        backendConfig.deferAudio = true;
        backendConfig.offscreenRender = options.headless && !options.screenshot.empty();
        auto backend = options.headless ? platform::createHeadlessBackend(backendConfig)
                                        : platform::createSdlBackend(backendConfig);
        if (!backend)
            return 1;
        if (replay)
            backend = replay->Wrap(std::move(backend));

        platform::EngineConfig engineConfig;
        engineConfig.maxFrames = options.frames;
        engineConfig.seed = options.seed;
        engineConfig.screenshotPath = options.screenshot;
        engineConfig.version = MARBLE_VERSION;
        const char* logTouches = std::getenv("MARBLE_LOG_TOUCHES");
        engineConfig.logTouches = logTouches != nullptr && *logTouches != '\0' && *logTouches != '0';
        auto enginePtr = std::make_unique<platform::Engine>(std::move(backend), engineConfig);
        platform::Engine& engine = *enginePtr;
        options.seed = engine.random().currentSeed(); // the one a replay must use
        appOptions().languageOverride = options.lang;
        appOptions().startLevel = options.level;
        appOptions().autoplay = options.autoplay;
        appOptions().assetsGiven = options.assetsGiven;
        appOptions().preLevelBoosters = options.boosters;
        appOptions().iapMode = options.iap;
        appOptions().adsMode = options.ads;
        if (options.autoplay)
            configureAutoplay(options.seed);
        GameApplicationConfig appConfig;
        appConfig.assetsDir = options.assetsDir;
        appConfig.saveDir = options.saveDir.empty() ? engine.prefPath() : options.saveDir;
        // A window size asked for on the command line wins over the one kept from the last run.
        const bool sizeGiven =
            options.width != CommandLineOptions{}.width || options.height != CommandLineOptions{}.height;
        if (!options.headless && !options.fullscreen && !sizeGiven)
            if (auto placement = readWindowPlacement(appConfig.saveDir))
                engine.backend().setWindowPlacement(*placement);
        appConfig.quitOnStartupError = options.headless;
        if (replay)
            replay->Begin(engine, appConfig.saveDir, options.seed);
        int exitCode = 0;
        {
            auto app = std::make_unique<GameApplication>(engine, appConfig);
            app->Start();
            if (runsInBrowser())
                return handToBrowser(std::move(enginePtr), std::move(app));
            exitCode = engine.run();
            if (replay)
                exitCode = replay->Finish(exitCode);
        }
        if (auto placement = engine.backend().windowPlacement())
            writeWindowPlacement(appConfig.saveDir, *placement);
        return exitCode;
    } catch (const std::exception& e) {
        platform::logf("fatal: %s", e.what());
        return 1;
    }
}
