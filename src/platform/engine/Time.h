#pragma once
// Clocks of the main loop. Scaled time stops when timeScale is 0; unscaled time never does.
#include <cstdint>

namespace platform {

struct Time
{
    static constexpr float kFixedStep = 1.0f / 60.0f;
    static constexpr float kMaxFrameTime = 0.25f;
    static constexpr int kMaxStepsPerFrame = 5;

    float deltaTime = 0;          // scaled seconds of this frame
    float unscaledDeltaTime = 0;  // real seconds of this frame, clamped to kMaxFrameTime
    float fixedDeltaTime = kFixedStep;
    float timeScale = 1;
    double time = 0;              // scaled seconds since start
    double unscaledTime = 0;      // real seconds since start (clamped per frame)
    double fixedTime = 0;         // scaled seconds consumed by fixed steps
    double accumulator = 0;       // scaled seconds not yet consumed by fixed steps
    std::uint64_t frameCount = 0;
    int stepsThisFrame = 0;
    int targetFrameRate = 60;
};

} // namespace platform
