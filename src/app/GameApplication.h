#pragma once
// Builds the framework and the game's components on one object, fills GameEntry, registers the
// procedures and starts them. Destroying it shuts everything down (settings and the record saved).
#include "platform/services/Services.h"

#include <memory>
#include <string>

namespace platform {
class Engine;
class GameObject;
} // namespace platform

struct GameApplicationConfig
{
    std::string assetsDir; // the folder holding GameMain/
    std::string saveDir;   // where the record and the settings are kept
    // A start-up error ends the run with status 1 (headless runs: nobody is there to read it).
    bool quitOnStartupError = false;
    // Outside services a test brings (scripted fakes); the missing ones are the desktop stand-ins.
    platform::ServiceSet services{};
};

class StartupErrorOverlay;

class GameApplication
{
public:
    GameApplication(platform::Engine& engine, GameApplicationConfig config);
    ~GameApplication();
    GameApplication(const GameApplication&) = delete;
    GameApplication& operator=(const GameApplication&) = delete;

    // Creates the components and enters the first procedure.
    void Start();
    platform::GameObject* Root() const { return _root; }
    // The message shown for a start-up error, or nullptr while there has been none.
    const StartupErrorOverlay* ErrorOverlay() const { return _errorOverlay.get(); }

private:
    void createFrameworkComponents();
    void createGameComponents();
    void configureFramework();
    void registerProcedures();
    void installServices();
    void onStartupError(const std::string& message);

    platform::Engine& _engine;
    GameApplicationConfig _config;
    platform::GameObject* _root = nullptr;
    bool _started = false;
    std::unique_ptr<StartupErrorOverlay> _errorOverlay;
};
