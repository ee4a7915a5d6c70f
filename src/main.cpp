// Marble Isles: reads the command line, picks the backend and runs the main loop.
#include "platform/engine/Backend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "shell/CommandLine.h"

#include "shell/AppOptions.h"
#include "shell/GameApplication.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

int main(int argc, char** argv)
{
    CommandLineOptions options = parseCommandLine(argc, argv);
    if (options.exitCode) {
        std::fputs(options.message.c_str(), *options.exitCode == 0 ? stdout : stderr);
        return *options.exitCode;
    }
    try {
        platform::BackendConfig backendConfig;
        backendConfig.width = options.width;
        backendConfig.height = options.height;
        backendConfig.softwareRenderer = options.software;
        backendConfig.audio = !options.noAudio && !options.headless;
        backendConfig.offscreenRender = options.headless && !options.screenshot.empty();
        auto backend = options.headless ? platform::createHeadlessBackend(backendConfig)
                                        : platform::createSdlBackend(backendConfig);
        if (!backend)
            return 1;

        platform::EngineConfig engineConfig;
        engineConfig.maxFrames = options.frames;
        engineConfig.seed = options.seed;
        engineConfig.screenshotPath = options.screenshot;
        engineConfig.version = MARBLE_VERSION;
        const char* logTouches = std::getenv("MARBLE_LOG_TOUCHES");
        engineConfig.logTouches = logTouches != nullptr && *logTouches != '\0' && *logTouches != '0';
        platform::Engine engine(std::move(backend), engineConfig);
        appOptions().languageOverride = options.lang;
        appOptions().startLevel = options.level;
        appOptions().autoplay = options.autoplay;
        GameApplicationConfig appConfig;
        appConfig.assetsDir = options.assetsDir;
        appConfig.saveDir = options.saveDir.empty() ? engine.prefPath() : options.saveDir;
        int exitCode = 0;
        {
            GameApplication app(engine, appConfig);
            app.Start();
            exitCode = engine.run();
        }
        return exitCode;
    } catch (const std::exception& e) {
        platform::logf("fatal: %s", e.what());
        return 1;
    }
}
