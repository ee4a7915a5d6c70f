/*
 * Tests the static framework loop, first alone with plain callbacks, then with the event
 * component, and last driven by a headless engine. Callbacks are registered under an owner address
 * and an order number, and lower orders run first. The loop outlives a single test and the
 * callbacks capture locals, so each test empties it before it ends.
 */
#include "FrameworkTestSupport.h"

#include "platform/engine/Backend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/framework/BaseComponent.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/FrameworkLoop.h"
#include "platform/framework/SettingComponent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

using TickEvent = frameworktest::TestEvent<2001>;

TEST(FrameworkLoopTest, RunsByOrderAndDefersChangesMadeDuringAPass)
{
    std::vector<std::string> log;
    // Only the addresses matter, as owner keys for adding and removing; the values are not read.
    int a = 0, b = 0, c = 0;
    // Registered before a but with the higher order, 500 against 100, so the log has to read a, b.
    FrameworkLoop::AddUpdate(&b, 500, [&](float, float) {
        log.push_back("b");
        FrameworkLoop::Remove(&a); // a ran already this pass; it is gone from the next
        // Order 0 would put c ahead of both, but an addition made during a pass waits for the next
        // one. With a and b removed, that pass runs c alone.
        FrameworkLoop::AddUpdate(&c, 0, [&](float, float) { log.push_back("c"); });
    });
    FrameworkLoop::AddUpdate(&a, 100, [&](float, float) { log.push_back("a"); });
    FrameworkLoop::Update(0, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    FrameworkLoop::Remove(&b);
    log.clear();
    FrameworkLoop::Update(0, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"c"}));
    FrameworkLoop::Clear();
}

TEST(FrameworkLoopTest, WhatAProcedureRaisesIsDeliveredOnTheNextFrame)
{
    Scene scene;
    auto& events = scene.create("Event").addComponent<EventComponent>();
    std::vector<std::string> log;
    // Captured by reference by both callbacks and also used as the loop counter, so a log entry
    // names the frame in which it was written.
    int frame = 0;
    events.Subscribe(TickEvent::EventId, EventHandler::make(&log, 1, [&](void*, GameEventArgs&) {
                         log.push_back("heard in " + std::to_string(frame));
                     }));
    int procedure = 0;
    FrameworkLoop::AddUpdate(&procedure, FrameworkLoop::kOrderProcedure, [&](float, float) {
        // Fires once, in frame 1. Delivery in that same frame would log "heard in 1", and a
        // repeated delivery would add a second entry.
        if (frame == 1)
            events.Fire(nullptr, TickEvent::Create());
    });
    for (frame = 1; frame <= 3; ++frame)
        frameworktest::pump();
    EXPECT_EQ(log, (std::vector<std::string>{"heard in 2"}));
    FrameworkLoop::Clear();
}

TEST(FrameworkLoopTest, BaseComponentDrivesTheFrameworkFromTheEngine)
{
    // Declared before the engine and so destroyed after it; the folder still exists while the
    // engine and its components go away.
    frameworktest::TempFolder saves;
    BackendConfig bc;
    bc.audio = false;
    EngineConfig ec;
    // Makes run return by itself after three frames.
    ec.maxFrames = 3;
    Engine engine(createHeadlessBackend(bc), ec);
    auto& go = engine.scene().create("GameFramework");
    auto& base = go.addComponent<BaseComponent>();
    auto& settings = go.addComponent<SettingComponent>();
    settings.SetSaveFolder(saves.str());

    int frames = 0, fixedSteps = 0;
    int owner = 0;
    FrameworkLoop::AddUpdate(&owner, FrameworkLoop::kOrderProcedure, [&](float, float) { ++frames; });
    FrameworkLoop::AddFixedUpdate(&owner, FrameworkLoop::kOrderProcedure, [&](float) { ++fixedSteps; });

    base.SetGameSpeed(0.5f);
    EXPECT_FLOAT_EQ(engine.timeScale(), 0.5f);
    base.SetFrameRate(30);
    EXPECT_EQ(engine.time().targetFrameRate, 30);
    // Rate and speed are put back before the run, because the expected count of one fixed step per
    // frame is for normal speed.
    base.SetFrameRate(60);
    base.ResetNormalGameSpeed();

    settings.SetBool("Setting.MusicMuted", true); // unsaved: the quit saves it
    EXPECT_EQ(engine.run(), 0);
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(fixedSteps, 3);
    // Nothing here saves explicitly. Both this flag and the file content show that the end of the
    // run wrote the setting.
    EXPECT_FALSE(settings.HasUnsavedChanges());
    EXPECT_NE(saves.read("Settings.json").find("Setting.MusicMuted"), std::string::npos);
    // The callbacks refer to local counters, so their owner is removed before the scene and the
    // loop are cleared.
    FrameworkLoop::Remove(&owner);
    engine.scene().clear();
    FrameworkLoop::Clear();
}
