/*
 * Owns the backend and the services built on it, and drives them one frame at a time on the
 * calling thread. run() repeats runFrame() until a quit is requested or the frame limit is
 * reached. A frame measures its time, takes in events, advances the clocks, runs zero or more
 * fixed steps, updates the scene and tweens, then draws and lets the backend pace it. While a
 * suspension function is set, that function replaces the clocks, steps and scene updates. A
 * file-level pointer holds the one engine that may exist, so it must be destroyed before another
 * is built.
 */
#include "platform/engine/Engine.h"

#include "platform/engine/Audio.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Random.h"
#include "platform/engine/RenderSystem.h"
#include "platform/engine/Scene.h"
#include "platform/tween/Tween.h"

#include <chrono>
#include <cmath>
#include <stdexcept>

namespace platform {

namespace {

Engine* g_instance = nullptr;

// A frame this close to the target counts as exactly one frame, so a steady frame rate gets one
// fixed step per frame instead of 0 or 2 now and then.
constexpr double kFrameSnapSeconds = 0.002;

} // namespace

Engine::Engine(std::unique_ptr<Backend> backend, EngineConfig config)
    : backend_(std::move(backend)), config_(std::move(config))
{
    // Both checks run before the pointer is claimed, so a refused second engine leaves the first
    // one registered.
    if (g_instance != nullptr)
        throw std::logic_error("only one Engine may exist at a time");
    if (!backend_)
        throw std::invalid_argument("Engine needs a backend");
    g_instance = this;
    // A constructor that throws gets no destructor call, so the pointer has to be cleared here or
    // no later engine could be built.
    try {
        time_.targetFrameRate = config_.frameRate > 0 ? config_.frameRate : 60;
        scene_ = std::make_unique<Scene>();
        input_ = std::make_unique<Input>();
        input_->setScreenSize(backend_->screenSize());
        audio_ = std::make_unique<Audio>(backend_->audioDevice());
        physics_ = std::make_unique<PhysicsWorld>();
        tweens_ = std::make_unique<TweenManager>();
        tweens_->setScene(scene_.get());
        render_ = std::make_unique<RenderSystem>(backend_->renderDevice());
        random_ = std::make_unique<Random>(config_.seed);
    } catch (...) {
        g_instance = nullptr;
        throw;
    }
    logf("engine: %s backend, seed %u", backend_->name(), random_->currentSeed());
}

Engine::~Engine()
{
    // Objects go first, while every service they may call in onDestroy still exists.
    scene_->clear();
    // The backend goes last because audio and rendering were built on devices obtained from it.
    tweens_.reset();
    scene_.reset();
    physics_.reset();
    render_.reset();
    audio_.reset();
    input_.reset();
    random_.reset();
    backend_.reset();
    g_instance = nullptr;
}

Engine& Engine::instance()
{
    if (g_instance == nullptr)
        throw std::logic_error("no Engine exists");
    return *g_instance;
}

bool Engine::exists()
{
    return g_instance != nullptr;
}

namespace {
// Set during static initialisation, so the count includes time spent before any engine is built;
// the steady clock ignores changes to the system time.
const auto g_launch = std::chrono::steady_clock::now();
}

double Engine::secondsSinceLaunch()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - g_launch).count();
}

void Engine::handleEvents()
{
    input_->setScreenSize(backend_->screenSize());
    PlatformEvent e;
    while (backend_->pollEvent(e)) {
        switch (e.type) {
        case PlatformEventType::Quit:
            quit(0);
            break;
        case PlatformEventType::WillEnterBackground:
            // Touches are dropped before the hook runs, so the hook already sees input without
            // them.
            input_->cancelAllTouches();
            if (backgroundHook_)
                backgroundHook_();
            break;
        default:
            input_->handleEvent(e);
            break;
        }
    }
}

void Engine::runFrame(double realDelta)
{
    const double frameStart = backend_->nowSeconds();
    const double target = 1.0 / time_.targetFrameRate;
    double real = realDelta;
    // A negative delta asks for measured time; the first frame has no predecessor and counts as
    // one target frame. At 60 frames per second the target is about 0.0167 s, so a measured 0.018
    // s is off by 0.0013 s and snaps to it, while 0.020 s stays as measured.
    if (real < 0) {
        real = lastFrameStart_ < 0 ? target : frameStart - lastFrameStart_;
        if (std::fabs(real - target) < kFrameSnapSeconds)
            real = target;
    }
    lastFrameStart_ = frameStart;

    input_->beginFrame(time_.unscaledTime);
    handleEvents();
    if (config_.logTouches)
        for (const Touch& t : input_->touches())
            if (t.phase == TouchPhase::Began)
                logf("input: touch %d began at (%.0f, %.0f)", t.fingerId, t.position.x, t.position.y);

    // Tested after the events, so the suspended update works with this frame's input. Returning
    // here leaves the game clocks and the accumulator untouched.
    if (suspension_) {
        runSuspendedFrame(real < 0 ? 0 : (real > Time::kMaxFrameTime ? Time::kMaxFrameTime : real));
        backend_->endFrame(frameStart, time_.targetFrameRate);
        return;
    }

    // Clocks. Float deltas go into the double accumulator unchanged, so 1/60 frames consume it exactly.
    if (real < 0)
        real = 0;
    if (real > Time::kMaxFrameTime)
        real = Time::kMaxFrameTime;
    time_.unscaledDeltaTime = static_cast<float>(real);
    time_.deltaTime = time_.unscaledDeltaTime * time_.timeScale;
    time_.unscaledTime += time_.unscaledDeltaTime;
    time_.time += time_.deltaTime;
    time_.accumulator += time_.deltaTime;
    ++time_.frameCount;

    // Fixed steps.
    const float step = time_.fixedDeltaTime;
    int steps = 0;
    // With a step of 0.02 and 0.05 accumulated, two steps run and 0.01 carries over to the next
    // frame. Contacts are delivered after each physics step, before the next fixed update.
    while (step > 0 && time_.accumulator >= step && steps < Time::kMaxStepsPerFrame) {
        if (fixedHook_)
            fixedHook_(step);
        scene_->fixedUpdate(step);
        physics_->step(step);
        physics_->deliverContacts();
        time_.accumulator -= step;
        time_.fixedTime += step;
        ++steps;
    }
    if (time_.accumulator >= step)
        time_.accumulator = 0; // too far behind: drop the rest rather than spiral
    time_.stepsThisFrame = steps;

    // Frame.
    if (frameHook_)
        frameHook_(time_.deltaTime, time_.unscaledDeltaTime);
    scene_->update(time_.deltaTime);
    tweens_->update(time_.deltaTime, time_.unscaledDeltaTime);
    scene_->lateUpdate(time_.deltaTime);
    scene_->flushDestroyed();
    audio_->update();

    const bool uncapped = frameStart < uncappedUntil_;
    // During start-up frames updates run unpaced, but drawing still waits for 90% of a target
    // frame, 0.015 s at 60 frames per second.
    if (!uncapped || lastDraw_ < 0 || frameStart - lastDraw_ >= target * 0.9) {
        render_->render(*scene_);
        lastDraw_ = frameStart;
    }
    // A deferred audio device opens once the start-up frames are over (or after ten seconds
    // without them), between two frames on this thread.
    if (!audioOpened_ && !uncapped && (uncappedUntil_ < 0 || time_.frameCount > 600)) {
        audioOpened_ = true;
        audio_->attachDevice(backend_->openDeferredAudio());
    }
    backend_->endFrame(frameStart, uncapped ? 0 : time_.targetFrameRate);
}

void Engine::setStartupFrames(bool on)
{
    uncappedUntil_ = on ? backend_->nowSeconds() + 5.0 : -1;
}

void Engine::setSuspension(std::function<void(float realDt)> update)
{
    const bool was = suspended();
    suspension_ = std::move(update);
    // Swapping one suspension function for another changes no state, so audio and touches are left
    // alone.
    if (was == suspended())
        return;
    audio_->setPaused(suspended());
    // A press that began on one side never completes on the other.
    input_->cancelAllTouches();
}

void Engine::runSuspendedFrame(double real)
{
    // Suspended frames still count, so a frame limit also ends a run that stays suspended.
    ++time_.frameCount;
    time_.stepsThisFrame = 0;
    // Copied: the update may resume the game and drop the function it runs in.
    auto update = suspension_;
    update(static_cast<float>(real));
    scene_->flushDestroyed();
    render_->render(*scene_);
}

int Engine::run()
{
    while (!quitRequested_) {
        runFrame();
        if (config_.maxFrames != 0 && time_.frameCount >= config_.maxFrames)
            break;
    }
    // A failed screenshot turns a successful exit code into 1 but never hides an earlier failure
    // code.
    if (!config_.screenshotPath.empty() && !saveScreenshot(config_.screenshotPath) && exitCode_ == 0)
        exitCode_ = 1;
    // Leaving the loop runs the same hook as entering the background, so it can be called more
    // than once in a run.
    if (backgroundHook_)
        backgroundHook_();
    return exitCode_;
}

bool Engine::saveScreenshot(const std::string& path)
{
    if (render_->saveScreenshot(path)) {
        logf("screenshot: %s", path.c_str());
        return true;
    }
    logf("screenshot: cannot write %s", path.c_str());
    return false;
}

} // namespace platform
