#pragma once
// The framework's per-frame and fixed-step passes. Each module registers its tick with an order;
// BaseComponent runs the passes from the engine's hooks. Modules of other folders (entities, forms,
// data tables) register the same way.
#include <functional>
#include <vector>

namespace platform {

class FrameworkLoop
{
public:
    using UpdateFn = std::function<void(float elapseSeconds, float realElapseSeconds)>;
    using FixedUpdateFn = std::function<void(float step)>;
    using BackgroundFn = std::function<void()>;

    // The modules' places in the per-frame pass, lowest first. Loads are served before the bus
    // delivers, so their reports reach listeners on the same frame they are raised by the loader;
    // procedures run after the bus, so what they raise is delivered on the next frame.
    static constexpr int kOrderObjectPool = 100;
    static constexpr int kOrderResource = 200;
    static constexpr int kOrderScene = 300;
    static constexpr int kOrderDataTable = 350;
    static constexpr int kOrderEvent = 400;
    static constexpr int kOrderFsm = 500;
    static constexpr int kOrderProcedure = 600;
    static constexpr int kOrderEntity = 700;
    static constexpr int kOrderUI = 800;
    static constexpr int kOrderSound = 900;
    static constexpr int kOrderRoutine = 1000;

    // Equal orders run in registration order. A module added during a pass first runs on the next.
    static void AddUpdate(const void* owner, int order, UpdateFn fn);
    static void AddFixedUpdate(const void* owner, int order, FixedUpdateFn fn);
    // Called when the app goes to the background and before it quits (save what must survive).
    static void AddBackgroundListener(const void* owner, BackgroundFn fn);
    // Forgets every tick and listener of the owner; safe during a pass.
    static void Remove(const void* owner);

    static void Update(float elapseSeconds, float realElapseSeconds);
    static void FixedUpdate(float step);
    static void NotifyBackground();
    static std::size_t UpdateCount();
    // Forgets everything (tests).
    static void Clear();
};

} // namespace platform
