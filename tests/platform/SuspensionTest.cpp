// A system window over the app: while the engine is suspended nothing of the game runs, its clocks
// stand and its sound is paused; only the window's update runs.
#include "platform/engine/Audio.h"
#include "platform/engine/Backend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

#include <gtest/gtest.h>

namespace {
struct Counter : platform::Component
{
    // wantsUpdate_ is set at construction, so the request for updates is in place before the first
    // frame runs.
    Counter() { wantsUpdate_ = true; }
    void update(float) override { ++updates; }
    int updates = 0;
};
} // namespace

TEST(EngineSuspension, OnlyTheWindowRunsAndTheClocksStand)
{
    platform::BackendConfig config;
    config.audio = false;
    platform::Engine engine(platform::createHeadlessBackend(config));
    int hooks = 0, fixed = 0, window = 0;
    engine.setFrameHook([&](float, float) { ++hooks; });
    engine.setFixedHook([&](float) { ++fixed; });
    auto& counter = engine.scene().create("Counter").addComponent<Counter>();
    // One ordinary frame gives a baseline. Later checks compare against these saved counts, so it
    // does not matter how many fixed steps this frame ran.
    engine.runFrame();
    const int hooksBefore = hooks, fixedBefore = fixed, updatesBefore = counter.updates;
    const double time = engine.time().time;

    engine.setSuspension([&](float realDt) {
        EXPECT_GT(realDt, 0.0f);
        ++window;
    });
    // Audio must already be paused when setSuspension returns, before any suspended frame has run.
    EXPECT_TRUE(engine.audio().paused());
    for (int i = 0; i < 10; ++i)
        engine.runFrame();
    EXPECT_EQ(window, 10);
    EXPECT_EQ(hooks, hooksBefore);
    EXPECT_EQ(fixed, fixedBefore);
    EXPECT_EQ(counter.updates, updatesBefore);
    // Exact equality on a double is meant here: even a tiny step per frame would show after ten
    // frames.
    EXPECT_EQ(engine.time().time, time);

    // A null callback ends the suspension. One frame must then add exactly one hook call and one
    // update, so the ten suspended frames are not made up for.
    engine.setSuspension(nullptr);
    EXPECT_FALSE(engine.audio().paused());
    engine.runFrame();
    EXPECT_EQ(hooks, hooksBefore + 1);
    EXPECT_EQ(counter.updates, updatesBefore + 1);
    EXPECT_GT(engine.time().time, time);
}
