/*
 * Runs the engine on the headless backend, mostly one runFrame at a time, and checks how frame
 * time turns into fixed steps, in what order the hooks and components are called, and how run
 * ends. A frame's time is clamped, scaled by the game speed and added to an accumulator, from
 * which whole fixed steps are taken. The later tests push platform events through the backend and
 * check quitting, background saves, input and screenshots.
 */
#include "platform/backend/HeadlessBackend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Scene.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <string>
#include <vector>

using namespace platform;

namespace {

// Writes each engine callback into a log owned by the test. In the fixture that log is a local and
// dies before the engine does, so this class must not log while being destroyed.
class Recorder : public Component
{
public:
    explicit Recorder(std::vector<std::string>& log) : log_(log)
    {
        // Opts in to all three per-frame callbacks; the contact callback has no such flag here.
        wantsUpdate_ = wantsLateUpdate_ = wantsFixedUpdate_ = true;
    }
    void fixedUpdate(float) override { log_.push_back("scene.fixed"); }
    void update(float) override { log_.push_back("update"); }
    void lateUpdate(float) override { log_.push_back("late"); }
    void onTriggerEnter2D(Collider2D&) override { log_.push_back("contact"); }

private:
    std::vector<std::string>& log_;
};

// Gives each test a fresh engine with default settings. The engine outlives the test body, so
// hooks that capture locals by reference must not be called after it, which means no frames may
// run by then.
class LoopTest : public ::testing::Test
{
protected:
    LoopTest() : engine(createHeadlessBackend({}), EngineConfig{}) {}
    Engine engine;
};

} // namespace

TEST_F(LoopTest, LongFrameIsClampedAndAtMostFiveStepsRunWithTheRestDropped)
{
    int fixed = 0;
    engine.setFixedHook([&](float step) {
        EXPECT_FLOAT_EQ(step, Time::kFixedStep);
        ++fixed;
    });
    // One second is first cut to 0.25, which at 60 steps a second is 15 steps. Five run and the
    // other ten are thrown away, leaving less than one step in the accumulator.
    engine.runFrame(1.0);
    EXPECT_FLOAT_EQ(engine.time().unscaledDeltaTime, 0.25f);
    EXPECT_FLOAT_EQ(engine.time().deltaTime, 0.25f);
    EXPECT_EQ(fixed, 5); // 15 steps are owed, only 5 run
    EXPECT_EQ(engine.time().stepsThisFrame, 5);
    EXPECT_LT(engine.time().accumulator, Time::kFixedStep);

    // The dropped steps do not come back later.
    fixed = 0;
    engine.runFrame(Time::kFixedStep);
    EXPECT_EQ(fixed, 1);

    // A frame of two and a half steps runs two and keeps the half.
    fixed = 0;
    engine.runFrame(2.5 * Time::kFixedStep);
    EXPECT_EQ(fixed, 2);
    // The half step kept from before plus 0.6 makes 1.1, enough for the third step. Using 0.6 and
    // not 0.5 keeps the result clear of rounding.
    engine.runFrame(0.6 * Time::kFixedStep);
    EXPECT_EQ(fixed, 3);
}

TEST_F(LoopTest, GameSpeedZeroStopsScaledTimeAndFixedStepsButNotRealTime)
{
    int fixed = 0;
    float lastDt = -1, lastRealDt = -1;
    engine.setFixedHook([&](float) { ++fixed; });
    engine.setFrameHook([&](float dt, float realDt) {
        lastDt = dt;
        lastRealDt = realDt;
    });
    // One ordinary frame first, so that the pause is measured from a running clock and not from
    // zero.
    engine.runFrame(Time::kFixedStep);
    const double scaledBefore = engine.time().time;
    const double realBefore = engine.time().unscaledTime;

    engine.setTimeScale(0);
    fixed = 0;
    for (int i = 0; i < 30; ++i)
        engine.runFrame(Time::kFixedStep);
    EXPECT_EQ(fixed, 0);
    EXPECT_EQ(engine.time().time, scaledBefore);
    EXPECT_FLOAT_EQ(lastDt, 0.0f);
    EXPECT_FLOAT_EQ(lastRealDt, Time::kFixedStep);
    // Thirty frames of a sixtieth make half a second of real time, although scaled time stood
    // still.
    EXPECT_NEAR(engine.time().unscaledTime - realBefore, 0.5, 1e-5);

    // Half speed: a step every other frame.
    engine.setTimeScale(0.5f);
    for (int i = 0; i < 10; ++i)
        engine.runFrame(Time::kFixedStep);
    // Ten frames add half a step each. The counter was still 0 from the pause, so it shows these
    // five alone.
    EXPECT_EQ(fixed, 5);
    engine.setTimeScale(-3); // never negative
    EXPECT_EQ(engine.timeScale(), 0.0f);
}

TEST_F(LoopTest, StepOrderIsFixedHookScenePhysicsContactsThenFrame)
{
    std::vector<std::string> log;
    engine.setFixedHook([&](float) { log.push_back("fixed"); });
    engine.setFrameHook([&](float, float) { log.push_back("frame"); });

    GameObject& a = engine.scene().create("a");
    a.addComponent<Recorder>(log);
    a.addComponent<Rigidbody2D>();
    Collider2DDef trigger;
    trigger.isTrigger = true;
    // The radii add up to 1 and the centres are 0.3 apart, so the circles overlap from the first
    // step. Only a carries a Recorder, so the contact is logged once.
    a.addComponent<CircleCollider2D>(0.5f, trigger);
    GameObject& b = engine.scene().create("b");
    b.addComponent<CircleCollider2D>(0.5f);
    b.transform().setPosition({0.3f, 0, 0});

    engine.runFrame(Time::kFixedStep);
    // The contact found by the step is delivered after the step, before the frame's updates.
    std::vector<std::string> expected{"fixed", "scene.fixed", "contact", "frame", "update", "late"};
    EXPECT_EQ(log, expected);
}

TEST_F(LoopTest, HeadlessFramesAdvanceExactlyOneSixtieth)
{
    std::vector<float> realDts;
    int fixed = 0;
    engine.setFixedHook([&](float) { ++fixed; });
    engine.setFrameHook([&](float, float realDt) { realDts.push_back(realDt); });
    for (int i = 0; i < 600; ++i)
        engine.runFrame();
    ASSERT_EQ(realDts.size(), 600u);
    // Compared exactly on purpose: a frame slightly shorter than a step would run no step, and a
    // later frame would then run two.
    for (float dt : realDts)
        ASSERT_EQ(dt, Time::kFixedStep);
    EXPECT_EQ(fixed, 600); // one step every frame, none skipped or doubled
    EXPECT_NEAR(engine.time().time, 10.0, 1e-3);
    EXPECT_NEAR(engine.backend().nowSeconds(), 10.0, 1e-9);
    EXPECT_EQ(engine.time().frameCount, 600u);
}

TEST(LoopRunTest, RunHonoursMaxFramesAndQuitAndCallsTheBackgroundHookOnce)
{
    EngineConfig config;
    config.maxFrames = 120;
    {
        // Its own block, so that this engine is gone before the next one is built; the last check
        // of the test confirms that none is left.
        Engine engine(createHeadlessBackend({}), config);
        int background = 0;
        engine.setBackgroundHook([&] { ++background; });
        EXPECT_EQ(engine.run(), 0);
        EXPECT_EQ(engine.time().frameCount, 120u);
        // No background event was sent. Leaving run calls the hook by itself, so work that is
        // saved there is also saved on a normal exit.
        EXPECT_EQ(background, 1);
    }
    {
        Engine engine(createHeadlessBackend({}), EngineConfig{});
        int background = 0;
        engine.setBackgroundHook([&] { ++background; });
        PlatformEvent e;
        e.type = PlatformEventType::WillEnterBackground;
        engine.backend().pushEvent(e);
        engine.runFrame();
        EXPECT_EQ(background, 1);
        // The window's close button quits; run stops after that frame.
        e.type = PlatformEventType::Quit;
        engine.backend().pushEvent(e);
        EXPECT_EQ(engine.run(), 0);
        EXPECT_EQ(engine.time().frameCount, 2u);
        // Once for the background event and once more as run ends. The frame that receives Quit is
        // still completed, which makes frameCount 2.
        EXPECT_EQ(background, 2);
    }
    EXPECT_FALSE(Engine::exists());
}

TEST(LoopRunTest, PointerPushedThroughTheBackendArrivesAsOneTouch)
{
    BackendConfig bc;
    Engine engine(createHeadlessBackend(bc), EngineConfig{});
    PlatformEvent down;
    down.type = PlatformEventType::PointerDown;
    down.position = {270, 160}; // top-left origin from the backend
    engine.backend().pushEvent(down);
    PlatformEvent up = down;
    up.type = PlatformEventType::PointerUp;
    // Both events are waiting before the first frame, yet the touch must show Began in one frame
    // and Ended in the next.
    engine.backend().pushEvent(up);

    engine.runFrame();
    ASSERT_EQ(engine.input().touchCount(), 1);
    EXPECT_EQ(engine.input().getTouch(0).phase, TouchPhase::Began);
    // 960 - 160 = 800 after the flip to a bottom-left origin.
    EXPECT_EQ(engine.input().getTouch(0).position, (Vec2{270, 800}));
    engine.runFrame();
    ASSERT_EQ(engine.input().touchCount(), 1);
    EXPECT_EQ(engine.input().getTouch(0).phase, TouchPhase::Ended);
    engine.runFrame();
    EXPECT_EQ(engine.input().touchCount(), 0);
}

TEST(LoopRunTest, ScreenshotAfterTheLastFrameAndFailureIsAnError)
{
    namespace fs = std::filesystem;
    // Declared before the engines, so the folder outlives them and the files can still be checked
    // after each engine has gone.
    const TempFolder folder;
    const fs::path& dir = folder.path();
    EngineConfig config;
    config.maxFrames = 3;
    config.screenshotPath = (dir / "shot.png").string();
    {
        BackendConfig offscreen;
        // Without this there is no surface to read a picture from, as the second half of the test
        // shows.
        offscreen.offscreenRender = true;
        Engine engine(createHeadlessBackend(offscreen), config);
        EXPECT_EQ(engine.run(), 0);
    }
    EXPECT_GT(fs::file_size(dir / "shot.png"), 0u);
    {
        // Nothing is drawn without the offscreen surface, so there is no picture to write.
        config.screenshotPath = (dir / "none.png").string();
        Engine engine(createHeadlessBackend({}), config);
        // A screenshot that was asked for but cannot be made turns the exit code into 1, so a
        // script that runs the program can notice it.
        EXPECT_EQ(engine.run(), 1);
    }
    EXPECT_FALSE(fs::exists(dir / "none.png"));
}
