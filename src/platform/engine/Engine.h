#pragma once
// The main loop and the engine's services. One Engine exists at a time; components reach it
// through Engine::instance().
//
// One frame, in order:
//   1. backend events -> Input
//   2. clocks: real delta clamped to 0.25 s; scaled delta = real * timeScale
//   3. fixed steps from the accumulator (at most 5; the rest is dropped):
//        fixed hook -> Scene::fixedUpdate -> physics step -> buffered contact callbacks
//   4. frame hook (the framework: events, procedures, entities, forms, timers)
//   5. Scene::update -> tweens -> Scene::lateUpdate -> end-of-frame destruction
//   6. render and present; the backend ends the frame (frame cap, or simulated 1/60 s)
#include "platform/engine/Backend.h"
#include "platform/engine/Time.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform {

class Scene;
class Input;
class Audio;
class PhysicsWorld;
class TweenManager;
class RenderSystem;
class Random;

struct EngineConfig
{
    int frameRate = 60;
    std::uint64_t maxFrames = 0; // 0: run until quit
    std::uint32_t seed = 0;      // 0: seeded from the clock
    std::string screenshotPath;  // written after the last frame when set
    std::string version = "0.1.0";
    bool logTouches = false; // one log line per touch that begins (checking input by hand)
};

class Engine
{
public:
    using FrameHook = std::function<void(float dt, float realDt)>;
    using FixedHook = std::function<void(float step)>;

    Engine(std::unique_ptr<Backend> backend, EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& instance();
    static bool exists();
    // Wall seconds since the program was loaded (the start-up figure).
    static double secondsSinceLaunch();

    Backend& backend() { return *backend_; }
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Scene& scene() { return *scene_; }
    Input& input() { return *input_; }
    Audio& audio() { return *audio_; }
    PhysicsWorld& physics() { return *physics_; }
    TweenManager& tweens() { return *tweens_; }
    RenderSystem& render() { return *render_; }
    Random& random() { return *random_; }
    const EngineConfig& config() const { return config_; }

    void setFrameHook(FrameHook hook) { frameHook_ = std::move(hook); }
    void setFixedHook(FixedHook hook) { fixedHook_ = std::move(hook); }
    // Called when the app goes to the background and once before quitting (settings are saved here).
    void setBackgroundHook(std::function<void()> hook) { backgroundHook_ = std::move(hook); }

    // Game speed: scales the frame delta and the fixed steps; 0 stops every scaled clock.
    void setTimeScale(float s) { time_.timeScale = s < 0 ? 0 : s; }
    float timeScale() const { return time_.timeScale; }
    void setFrameRate(int fps) { time_.targetFrameRate = fps > 0 ? fps : 60; }
    // Start-up: frames follow one another without waiting for the frame cap (a loader that takes a
    // step a frame is done sooner), drawn at most at the frame rate. Ends by itself after a few
    // seconds, so a load that never finishes does not spin.
    void setStartupFrames(bool on);

    // A system dialog or a full-window advert over the app, as on a phone. While one is up a frame
    // reads input, runs only `update` (real seconds) and draws: no fixed steps, no frame hook, no
    // scene update, no tweens, every game clock stands and the audio is paused. nullptr resumes.
    // Touches still down are cancelled both ways, so a press never completes on the other side.
    void setSuspension(std::function<void(float realDt)> update);
    bool suspended() const { return static_cast<bool>(suspension_); }

    // Runs one frame. `realDelta` < 0 reads the backend clock.
    void runFrame(double realDelta = -1);
    // Runs frames until quit() or config.maxFrames; writes the screenshot; returns the exit code.
    int run();
    void quit(int exitCode = 0)
    {
        quitRequested_ = true;
        exitCode_ = exitCode;
    }
    bool quitRequested() const { return quitRequested_; }
    int exitCode() const { return exitCode_; }

    // App services.
    const std::string& version() const { return config_.version; }
    std::string prefPath() { return backend_->prefPath(); }
    std::string systemLanguage() { return backend_->systemLanguage(); }
    bool openUrl(const std::string& url) { return backend_->openUrl(url); }
    bool saveScreenshot(const std::string& path);

private:
    void handleEvents();
    void runSuspendedFrame(double real);

    std::unique_ptr<Backend> backend_;
    EngineConfig config_;
    Time time_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<RenderSystem> render_;
    std::unique_ptr<Random> random_;
    FrameHook frameHook_;
    FixedHook fixedHook_;
    std::function<void()> backgroundHook_;
    std::function<void(float)> suspension_;
    double lastFrameStart_ = -1;
    double lastDraw_ = -1;
    double uncappedUntil_ = -1;
    bool audioOpened_ = false;
    bool quitRequested_ = false;
    int exitCode_ = 0;
};

} // namespace platform
