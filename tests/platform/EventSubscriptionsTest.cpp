/*
 * Tests an owner of event subscriptions that registers handlers with an event component and
 * removes them together, on Clear or on its own destruction. The fixture raises one ping and one
 * pong at a time and delivers them at once by updating the component directly, so the listener's
 * counters show which handlers are still attached. Subscription counts are checked on both sides,
 * in the owner and in the component.
 */
#include "FrameworkTestSupport.h"

#include "platform/engine/Scene.h"
#include "platform/framework/EventSubscriptions.h"
#include "platform/framework/FrameworkLoop.h"

#include <gtest/gtest.h>

#include <memory>

using namespace platform;

namespace {

using PingEvent = frameworktest::TestEvent<1101>;
using PongEvent = frameworktest::TestEvent<1102>;

struct Listener
{
    int pings = 0;
    int pongs = 0;
    void onPing(void*, GameEventArgs&) { ++pings; }
    void onPong(void*, GameEventArgs&) { ++pongs; }
};

class EventSubscriptionsTest : public testing::Test
{
protected:
    // This body runs before the members are destroyed, so the loop is emptied while the scene
    // still exists.
    ~EventSubscriptionsTest() override { FrameworkLoop::Clear(); }
    void raise()
    {
        events->Fire(nullptr, PingEvent::Create());
        events->Fire(nullptr, PongEvent::Create());
        events->Update();
    }
    // Declared first because the initialisers of host and events below build on it, and members
    // are initialised in order of declaration.
    Scene scene;
    GameObject& host = scene.create("Event");
    EventComponent* events = &host.addComponent<EventComponent>();
    Listener listener;
};

} // namespace

TEST_F(EventSubscriptionsTest, ClearRemovesEveryHandlerAndAddingAgainWorks)
{
    EventSubscriptions subs;
    // The second round uses the same object after Clear. The counters run on, so round two expects
    // 2, and the raise after clearing must leave them there.
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        subs.Add(events, PingEvent::EventId, &listener, &Listener::onPing);
        subs.Add(events, PongEvent::EventId, &listener, &Listener::onPong);
        raise();
        EXPECT_EQ(listener.pings, opening);
        EXPECT_EQ(listener.pongs, opening);
        subs.Clear();
        EXPECT_TRUE(subs.Empty());
        EXPECT_EQ(events->Count(PingEvent::EventId), 0);
        EXPECT_EQ(events->Count(PongEvent::EventId), 0);
        raise();
        EXPECT_EQ(listener.pings, opening) << "a cleared handler is not called";
    }
}

TEST_F(EventSubscriptionsTest, TheSameHandlerTwiceIsOneSubscription)
{
    EventSubscriptions subs;
    subs.Add(events, PingEvent::EventId, &listener, &Listener::onPing);
    subs.Add(events, PingEvent::EventId, &listener, &Listener::onPing);
    EXPECT_EQ(subs.Count(), 1);
    EXPECT_EQ(events->Count(PingEvent::EventId), 1);
    raise();
    EXPECT_EQ(listener.pings, 1);
    // The same method on another id, or another target, is a handler of its own.
    Listener other;
    // Three entries now: the listener's onPing under two ids, and the other listener's under the
    // first. Two of them belong to the ping id.
    subs.Add(events, PongEvent::EventId, &listener, &Listener::onPing);
    subs.Add(events, PingEvent::EventId, &other, &Listener::onPing);
    EXPECT_EQ(subs.Count(), 3);
    EXPECT_EQ(events->Count(PingEvent::EventId), 2);
}

TEST_F(EventSubscriptionsTest, GoingRemovesItsHandlersAndOutlivingTheModuleIsHarmless)
{
    {
        EventSubscriptions subs;
        subs.Add(events, PingEvent::EventId, &listener, &Listener::onPing);
        // A null component is accepted and adds no entry, so the count stays at 1.
        subs.Add(nullptr, PongEvent::EventId, &listener, &Listener::onPong); // no module: nothing
        EXPECT_EQ(subs.Count(), 1);
    }
    EXPECT_EQ(events->Count(PingEvent::EventId), 0);
    raise();
    EXPECT_EQ(listener.pings, 0);

    auto late = std::make_unique<EventSubscriptions>();
    late->Add(events, PingEvent::EventId, &listener, &Listener::onPing);
    // Destroys the event component while it is still subscribed to. From here on host and events
    // refer to destroyed objects and must not be used.
    scene.destroyImmediate(host);
    late->Clear(); // the module is gone: nothing to touch
    EXPECT_TRUE(late->Empty());
}
