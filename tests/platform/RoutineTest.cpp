/*
 * Drives the routine scheduler with fixed time steps and compares what ran, and on which frame,
 * with an expected list. Routines come in two forms: coroutines that co_await a wait, and plain
 * callables that return the next wait, or RoutineDone(), each time they are called. Both run to
 * their first wait inside Start(), and after that only when tick() or the framework pass advances
 * the scheduler. Marks carry the frame number, so the lists pin order and timing together.
 */
#include "FrameworkTestSupport.h"

#include "platform/engine/Scene.h"
#include "platform/framework/BaseComponent.h"
#include "platform/framework/RoutineScheduler.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace platform;

namespace {

constexpr float kFrame = 1.0f / 60;

struct Trace
{
    std::vector<std::string> steps;
    int frame = 0;
    void mark(const std::string& s) { steps.push_back(std::to_string(frame) + ":" + s); }
};

// The counter goes up before Update(), so marks made inside Start() carry 0 and those of the first
// update carry 1.
void tick(RoutineScheduler& s, Trace& t, int frames = 1, float dt = kFrame, float realDt = kFrame)
{
    for (int i = 0; i < frames; ++i) {
        ++t.frame;
        s.Update(dt, realDt);
    }
}

// The coroutine keeps the pointer, not the Trace, across its waits, so the Trace must outlive the
// routine.
Routine sequence(Trace* t)
{
    t->mark("start");
    co_await WaitFrame();
    t->mark("next frame");
    // The wait starts on frame 1, so it ends on frame 4.
    co_await WaitSeconds(0.05f); // three frames of 1/60 s
    t->mark("after 0.05 s");
}

Routine child(Trace* t)
{
    t->mark("child");
    co_await WaitFrame();
    t->mark("child done");
}

Routine parent(Trace* t)
{
    co_await child(t);
    t->mark("parent resumes");
    co_await child(t);
}

Routine until(Trace* t, bool* flag)
{
    co_await WaitUntil([flag] { return *flag; });
    t->mark("flag seen");
}

Routine forever(Trace* t)
{
    for (;;) {
        t->mark("tick");
        co_await WaitFrame();
    }
}

// Waits once, so the exception leaves through Update() and not through Start().
Routine throws()
{
    co_await WaitFrame();
    throw std::runtime_error("routine failed");
}

} // namespace

TEST(RoutineTest, RunsToTheFirstWaitAtOnceThenFrameByFrame)
{
    Scene scene;
    RoutineScheduler s(&scene);
    Trace t;
    RoutineId id = s.Start(sequence(&t));
    EXPECT_NE(id, 0u);
    EXPECT_EQ(t.steps, (std::vector<std::string>{"0:start"}));
    tick(s, t, 4);
    EXPECT_EQ(t.steps, (std::vector<std::string>{"0:start", "1:next frame", "4:after 0.05 s"}));
    EXPECT_FALSE(s.IsRunning(id));
    EXPECT_EQ(s.Count(), 0u);
}

TEST(RoutineTest, ScaledWaitsStandStillAtGameSpeedZeroRealWaitsDoNot)
{
    RoutineScheduler s;
    Trace t;
    // The callable is entered anew after each wait; n lives in the mutable lambda and tells the
    // first call, which asks for the wait, from the second.
    s.Start([&t, n = 0]() mutable {
        if (n++ == 0)
            return WaitSeconds(1.0f);
        t.mark("scaled");
        return RoutineDone();
    });
    s.Start([&t, n = 0]() mutable {
        if (n++ == 0)
            return WaitRealSeconds(1.0f);
        t.mark("real");
        return RoutineDone();
    });
    // Scaled time advances by 0 and real time by 1/60 s, so only the real wait ends, on frame 60.
    // The scaled one needs the 60 running frames after frame 120 and ends on 180.
    tick(s, t, 120, 0.0f, kFrame); // paused for two seconds
    EXPECT_EQ(t.steps, (std::vector<std::string>{"60:real"})) << "sixty 1/60 s frames make one second";
    tick(s, t, 60);
    EXPECT_EQ(t.steps.back(), "180:scaled");
}

TEST(RoutineTest, AwaitingARoutineRunsItToItsEndFirst)
{
    RoutineScheduler s;
    Trace t;
    s.Start(parent(&t));
    tick(s, t, 3);
    // A child's end resumes its parent in the same update, so frame 1 also starts the second
    // child.
    EXPECT_EQ(t.steps, (std::vector<std::string>{"0:child", "1:child done", "1:parent resumes", "1:child",
                                                 "2:child done"}));
    EXPECT_EQ(s.Count(), 0u);
}

TEST(RoutineTest, WaitUntilAndStop)
{
    RoutineScheduler s;
    Trace t;
    bool flag = false;
    RoutineId a = s.Start(until(&t, &flag));
    RoutineId b = s.Start(forever(&t));
    tick(s, t, 2);
    flag = true;
    EXPECT_TRUE(s.Stop(b));
    EXPECT_FALSE(s.Stop(b));
    tick(s, t, 2);
    EXPECT_EQ(t.steps, (std::vector<std::string>{"0:tick", "1:tick", "2:tick", "3:flag seen"}));
    EXPECT_FALSE(s.IsRunning(a));
}

TEST(RoutineTest, ARoutineMayStopItselfOrStartOthers)
{
    RoutineScheduler s;
    Trace t;
    RoutineId self = 0;
    // The first call happens inside Start(), before self is assigned. The stop comes on frame 1,
    // when self holds the id, and the WaitFrame() returned after it does not revive the routine.
    self = s.Start([&]() {
        t.mark("self");
        if (t.frame == 1) {
            s.Stop(self);
            s.Start([&, n = 0]() mutable {
                t.mark(n++ == 0 ? "started" : "second run");
                return n < 2 ? WaitFrame() : RoutineDone();
            });
        }
        return WaitFrame();
    });
    tick(s, t, 3);
    EXPECT_EQ(t.steps, (std::vector<std::string>{"0:self", "1:self", "1:started", "2:second run"}));
}

TEST(RoutineTest, OwnedRoutinesEndWithTheirObject)
{
    Scene scene;
    RoutineScheduler s(&scene);
    Trace t;
    GameObject& form = scene.create("Form");
    GameObject& effect = scene.create("Effect");
    s.Start(forever(&t), form.id());
    s.Start(forever(&t), effect.id());
    EXPECT_EQ(s.Count(), 2u);
    form.setActive(false); // a hidden (pooled) form keeps no routine
    scene.destroy(effect);
    tick(s, t);
    EXPECT_EQ(s.Count(), 0u);
    EXPECT_EQ(s.Start(forever(&t), form.id()), 0u) << "nothing starts on an inactive object";
    // Just the two marks made inside Start(): neither routine runs again.
    EXPECT_EQ(t.steps.size(), 2u);
}

TEST(RoutineTest, AnExceptionEndsTheRoutineAndReachesTheCaller)
{
    RoutineScheduler s;
    Trace t;
    s.Start(throws());
    s.Start(forever(&t));
    EXPECT_THROW(tick(s, t), std::runtime_error);
    EXPECT_EQ(s.Count(), 1u);
    tick(s, t);
    EXPECT_EQ(t.steps.back(), "2:tick");
}

TEST(RoutineTest, BaseComponentTicksRoutinesInTheFrameworkPass)
{
    Scene scene;
    auto& base = scene.create("Base").addComponent<BaseComponent>();
    Trace t;
    RoutineId id = base.StartRoutine(sequence(&t));
    EXPECT_TRUE(base.IsRoutineRunning(id));
    frameworktest::pump(4);
    EXPECT_FALSE(base.IsRoutineRunning(id));
    EXPECT_EQ(t.steps.size(), 3u);

    // Game speed without an engine is kept by the component.
    base.PauseGame();
    EXPECT_TRUE(base.IsGamePaused());
    // Negative speeds clamp to 0. Resuming still gives 1, the speed before the pause, although 0
    // was set in between.
    base.SetGameSpeed(-2);
    EXPECT_FLOAT_EQ(base.GameSpeed(), 0.0f);
    base.ResumeGame();
    EXPECT_TRUE(base.IsNormalGameSpeed());
    base.SetGameSpeed(2);
    base.ResetNormalGameSpeed();
    EXPECT_FLOAT_EQ(base.GameSpeed(), 1.0f);
    FrameworkLoop::Clear();
}
