/*
 * Ties the engine's main loop to FrameworkLoop and keeps the frame rate and game speed. On wake it
 * registers the routine scheduler as a loop update and hooks the engine if there is one; the hooks
 * then drive the loop's passes. Rate and speed are read from the hooked engine, with local copies
 * answering while none is hooked. The callbacks capture this, so onDestroy has to detach them.
 */
#include "platform/framework/BaseComponent.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/framework/FrameworkLoop.h"

namespace platform {

void BaseComponent::awake()
{
    FrameworkComponent::awake();
    routines_.SetScene(&gameObject().scene());
    // Registered under this as the key, which is how FrameworkLoop::Remove(this) finds it on
    // destroy.
    FrameworkLoop::AddUpdate(this, FrameworkLoop::kOrderRoutine,
                             [this](float e, float r) { routines_.Update(e, r); });
    if (Engine::exists())
        InstallEngineHooks(Engine::instance());
}

void BaseComponent::onDestroy()
{
    FrameworkLoop::Remove(this);
    // The stored pointer is only compared until it proves to be the current engine, so an engine
    // that has gone or been replaced is not touched through it.
    if (hookedEngine_ != nullptr && Engine::exists() && &Engine::instance() == hookedEngine_) {
        hookedEngine_->setFrameHook(nullptr);
        hookedEngine_->setFixedHook(nullptr);
        hookedEngine_->setBackgroundHook(nullptr);
    }
    hookedEngine_ = nullptr;
    FrameworkComponent::onDestroy();
}

void BaseComponent::Shutdown()
{
    routines_.StopAll();
}

void BaseComponent::InstallEngineHooks(Engine& engine)
{
    hookedEngine_ = &engine;
    engine.setFrameHook([this](float dt, float realDt) { FrameworkUpdate(dt, realDt); });
    engine.setFixedHook([this](float step) { FrameworkFixedUpdate(step); });
    engine.setBackgroundHook([] { FrameworkLoop::NotifyBackground(); });
    frameRate_ = engine.time().targetFrameRate;
    gameSpeed_ = engine.timeScale();
}

int BaseComponent::FrameRate() const
{
    return hookedEngine_ ? hookedEngine_->time().targetFrameRate : frameRate_;
}

void BaseComponent::SetFrameRate(int fps)
{
    frameRate_ = fps > 0 ? fps : 60;
    if (hookedEngine_)
        hookedEngine_->setFrameRate(frameRate_);
}

float BaseComponent::GameSpeed() const
{
    return hookedEngine_ ? hookedEngine_->timeScale() : gameSpeed_;
}

void BaseComponent::SetGameSpeed(float speed)
{
    gameSpeed_ = speed >= 0 ? speed : 0;
    if (hookedEngine_)
        hookedEngine_->setTimeScale(gameSpeed_);
}

// The early return protects the remembered speed. At speed 2 the first pause stores 2; a second
// would store 0, and resuming would leave the game stopped.
void BaseComponent::PauseGame()
{
    if (IsGamePaused())
        return;
    gameSpeedBeforePause_ = GameSpeed();
    SetGameSpeed(0);
}

// A speed set to 0 through SetGameSpeed also counts as paused; resuming then brings back the speed
// of the last PauseGame, or 1 if there was none.
void BaseComponent::ResumeGame()
{
    if (!IsGamePaused())
        return;
    SetGameSpeed(gameSpeedBeforePause_);
}

void BaseComponent::ResetNormalGameSpeed()
{
    if (IsNormalGameSpeed())
        return;
    SetGameSpeed(1);
}

void BaseComponent::FrameworkUpdate(float elapseSeconds, float realElapseSeconds)
{
    FrameworkLoop::Update(elapseSeconds, realElapseSeconds);
}

void BaseComponent::FrameworkFixedUpdate(float step)
{
    FrameworkLoop::FixedUpdate(step);
}

} // namespace platform
