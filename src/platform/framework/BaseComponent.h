#pragma once
// Frame rate, game speed, the splash flag, the step-routine scheduler, and the framework's passes:
// on wake it takes the engine's frame, fixed-step and background hooks (when an engine exists) and
// runs FrameworkLoop from them.
#include "platform/framework/FrameworkComponent.h"
#include "platform/framework/RoutineScheduler.h"

namespace platform {

class Engine;

class BaseComponent final : public FrameworkComponent
{
public:
    void awake() override;
    void onDestroy() override;
    void Shutdown() override;

    // Hooks the framework's passes into this engine's loop (done on wake when an engine exists).
    void InstallEngineHooks(Engine& engine);

    int FrameRate() const;
    void SetFrameRate(int fps);

    // Game speed scales every scaled clock; 0 stops them. Negative values count as 0.
    float GameSpeed() const;
    void SetGameSpeed(float speed);
    bool IsGamePaused() const { return GameSpeed() <= 0; }
    bool IsNormalGameSpeed() const { return GameSpeed() == 1.0f; }
    // Pause remembers the speed; Resume brings it back. Both do nothing when already in that state.
    void PauseGame();
    void ResumeGame();
    void ResetNormalGameSpeed();

    // Assets are read straight from the assets folder (no packages, no update check).
    bool EditorResourceMode() const { return true; }
    // There is no splash picture; the flag is kept for the start-up sequence.
    void HideSplash() { splashHidden_ = true; }
    bool SplashHidden() const { return splashHidden_; }

    // The step-routine scheduler (see RoutineScheduler.h), ticked at the end of each framework pass.
    RoutineId StartRoutine(Routine routine, ObjectId owner = 0)
    {
        return routines_.Start(std::move(routine), owner);
    }
    RoutineId StartRoutine(RoutineScheduler::StepFn step, ObjectId owner = 0)
    {
        return routines_.Start(std::move(step), owner);
    }
    bool StopRoutine(RoutineId id) { return routines_.Stop(id); }
    void StopRoutines(ObjectId owner) { routines_.StopAll(owner); }
    bool IsRoutineRunning(RoutineId id) const { return routines_.IsRunning(id); }
    RoutineScheduler& Routines() { return routines_; }

    // One framework pass: every registered module in FrameworkLoop order.
    void FrameworkUpdate(float elapseSeconds, float realElapseSeconds);
    void FrameworkFixedUpdate(float step);

private:
    RoutineScheduler routines_;
    Engine* hookedEngine_ = nullptr;
    int frameRate_ = 60;
    float gameSpeed_ = 1;
    float gameSpeedBeforePause_ = 1;
    bool splashHidden_ = false;
};

} // namespace platform
