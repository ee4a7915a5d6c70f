/*
 * Tests the event bus: Fire queues a record, Update delivers the queue to the subscribers of its
 * id, and FireNow delivers at once. Subscribers are looked up at delivery, not when the record is
 * raised, so changes to the list between the two, or during delivery, decide who hears it. Records
 * come from a shared reference pool and return to it after delivery. Listeners append to a log
 * owned by the test, which is then compared with the expected sequence.
 */
#include "FrameworkTestSupport.h"

#include "platform/framework/EventBus.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace platform;

namespace {

using PingEvent = frameworktest::TestEvent<1001>;
using PongEvent = frameworktest::TestEvent<1002>;

// Records what it hears as "<name>:<value>".
struct Listener
{
    std::string name;
    // Points to the test's log and is not owned; several listeners may share it, so the order
    // among them shows up as well.
    std::vector<std::string>* log;
    void onPing(void*, GameEventArgs& e)
    {
        // The cast is unchecked, so this method must be subscribed under PingEvent's id only; the
        // same goes for onPong and its event.
        log->push_back(name + ":" + std::to_string(static_cast<PingEvent&>(e).Value));
    }
    void onPong(void*, GameEventArgs& e)
    {
        log->push_back(name + ":pong" + std::to_string(static_cast<PongEvent&>(e).Value));
    }
};

// Makes a new handler object at each call. Tests can still unsubscribe with it, since handlers
// compare by listener address and method.
EventHandler ping(Listener& l)
{
    return EventHandler::bind(&l, &Listener::onPing);
}
EventHandler pong(Listener& l)
{
    return EventHandler::bind(&l, &Listener::onPong);
}

} // namespace

// Two event kinds are mixed on purpose: they share one queue, so the pong raised between two pings
// is also heard between them.
TEST(EventBusTest, DeliversOnTheNextUpdateInRaiseOrder)
{
    EventBus bus;
    std::vector<std::string> log;
    Listener a{"a", &log};
    bus.Subscribe(PingEvent::EventId, ping(a));
    bus.Subscribe(PongEvent::EventId, pong(a));

    bus.Fire(nullptr, PingEvent::Create(1));
    bus.Fire(nullptr, PongEvent::Create(2));
    bus.Fire(nullptr, PingEvent::Create(3));
    EXPECT_TRUE(log.empty()) << "Fire must not deliver at once";
    EXPECT_EQ(bus.QueuedCount(), 3u);

    bus.Update();
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "a:pong2", "a:3"}));
    EXPECT_EQ(bus.QueuedCount(), 0u);
    bus.Update();
    EXPECT_EQ(log.size(), 3u) << "a record is delivered once";
}

TEST(EventBusTest, ARecordFiredByAHandlerWaitsForTheNextUpdate)
{
    EventBus bus;
    std::vector<std::string> log;
    Listener a{"a", &log};
    bus.Subscribe(PongEvent::EventId, pong(a));
    // Captures the bus and fires into it in the middle of an update. The ping of 4 becomes a pong
    // of 40.
    auto relay = EventHandler::make(&bus, 1, [&](void*, GameEventArgs& e) {
        log.push_back("relay");
        bus.Fire(nullptr, PongEvent::Create(static_cast<PingEvent&>(e).Value * 10));
    });
    bus.Subscribe(PingEvent::EventId, relay);

    bus.Fire(nullptr, PingEvent::Create(4));
    // This update covers only what was queued before it. If it also took records added on the way,
    // a handler that fires again each time would keep it from ending.
    bus.Update();
    EXPECT_EQ(log, (std::vector<std::string>{"relay"}));
    bus.Update();
    EXPECT_EQ(log, (std::vector<std::string>{"relay", "a:pong40"}));
}

TEST(EventBusTest, HandlerIdentityIsTargetAndMethod)
{
    EventBus bus;
    std::vector<std::string> log;
    Listener a{"a", &log}, b{"b", &log};

    bus.Subscribe(PingEvent::EventId, ping(a));
    bus.Subscribe(PingEvent::EventId, ping(a)); // a fresh handler, same pair: still one subscription
    bus.Subscribe(PingEvent::EventId, ping(b));
    // Two, not three: a's pair was subscribed twice but counts once, and b is the same method on
    // another target.
    EXPECT_EQ(bus.Count(PingEvent::EventId), 2);
    EXPECT_TRUE(bus.Check(PingEvent::EventId, ping(a)));
    EXPECT_FALSE(bus.Check(PingEvent::EventId, pong(a)))
        << "another method of the same target is another handler";
    EXPECT_FALSE(bus.Check(PongEvent::EventId, ping(a)));

    bus.Unsubscribe(PingEvent::EventId, ping(a)); // a fresh handler removes the earlier one
    EXPECT_FALSE(bus.Check(PingEvent::EventId, ping(a)));
    bus.Unsubscribe(PingEvent::EventId, ping(a)); // not subscribed: nothing happens
    bus.Unsubscribe(PongEvent::EventId, ping(b)); // unknown id: nothing happens

    bus.Fire(nullptr, PingEvent::Create(5));
    bus.Update();
    EXPECT_EQ(log, (std::vector<std::string>{"b:5"}));
}

TEST(EventBusTest, SubscribersChangingDuringDelivery)
{
    EventBus bus;
    std::vector<std::string> log;
    Listener b{"b", &log}, c{"c", &log};
    // Created in full before use, because a handler is identified by its listener's address; 64
    // distinct addresses give 64 subscriptions.
    std::vector<Listener> crowd(64, Listener{"crowd", &log});
    int firstCalls = 0;
    // The first handler drops b and adds c (and a crowd, so the handler list must grow) while the
    // first record is being delivered.
    auto first = EventHandler::make(&log, 1, [&](void*, GameEventArgs&) {
        // Record 2 reaches this handler too. Without the guard it would log "first" again and
        // repeat the changes.
        if (firstCalls++ > 0)
            return;
        bus.Unsubscribe(PingEvent::EventId, ping(b));
        bus.Subscribe(PingEvent::EventId, ping(c));
        // By reference, so that the elements of crowd are bound and not a loop copy, whose address
        // would be the same each time and gone afterwards.
        for (auto& l : crowd)
            bus.Subscribe(PongEvent::EventId, pong(l));
        log.push_back("first");
    });
    bus.Subscribe(PingEvent::EventId, first);
    bus.Subscribe(PingEvent::EventId, ping(b));

    bus.Fire(nullptr, PingEvent::Create(1));
    bus.Fire(nullptr, PingEvent::Create(2));
    bus.Update();
    // b was removed before its turn for record 1; c joined and hears from record 2 on.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "c:2"}));
    EXPECT_EQ(bus.Count(PingEvent::EventId), 2);
    EXPECT_EQ(bus.Count(PongEvent::EventId), 64);
}

TEST(EventBusTest, OneShotHandlerUnsubscribesItself)
{
    EventBus bus;
    int calls = 0;
    // Declared before it is assigned so that the lambda can capture it by reference and read the
    // finished handler when called.
    EventHandler self;
    self = EventHandler::make(&calls, 7, [&](void*, GameEventArgs&) {
        ++calls;
        // Removes the handler while it is running. Record 2 is in the same update but finds no
        // subscriber, so calls stays at 1.
        bus.Unsubscribe(PingEvent::EventId, self);
    });
    bus.Subscribe(PingEvent::EventId, self);
    bus.Fire(nullptr, PingEvent::Create(1));
    bus.Fire(nullptr, PingEvent::Create(2));
    bus.Update();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(bus.Count(PingEvent::EventId), 0);
}

TEST(EventBusTest, AFormOpenedAndClosedWithinAFrameHearsNothingRaisedInIt)
{
    EventBus bus;
    std::vector<std::string> log;
    Listener form{"form", &log};
    // If the form stayed subscribed until the update it would hear this record as well, although
    // it was raised before the form opened.
    bus.Fire(nullptr, PingEvent::Create(1));       // raised this frame
    bus.Subscribe(PingEvent::EventId, ping(form)); // the form opens
    bus.Fire(nullptr, PingEvent::Create(2));
    bus.Unsubscribe(PingEvent::EventId, ping(form)); // and closes in the same frame
    bus.Update();                                    // next frame
    EXPECT_TRUE(log.empty());
}

TEST(EventBusTest, RecordsGoBackToThePoolCleared)
{
    EventBus bus;
    std::vector<std::string> log;
    Listener a{"a", &log};
    bus.Subscribe(PingEvent::EventId, ping(a));
    // The pool is shared across tests, so counts are compared with a starting value and not with
    // fixed numbers.
    const auto usingBefore = ReferencePool::UsingCount<PingEvent>();

    PingEvent* heard = PingEvent::Create(8);
    // Read after Create, which may itself have taken a record from the free ones; from here the
    // release of heard must raise the count by exactly one.
    const auto freeBefore = ReferencePool::UnusedCount<PingEvent>();
    bus.Fire(nullptr, heard);
    bus.Fire(nullptr, PongEvent::Create(9)); // nobody listens: dropped after the update
    EXPECT_EQ(ReferencePool::UsingCount<PingEvent>(), usingBefore + 1);
    bus.Update();
    EXPECT_EQ(ReferencePool::UsingCount<PingEvent>(), usingBefore);
    EXPECT_EQ(ReferencePool::UnusedCount<PingEvent>(), freeBefore + 1);
    EXPECT_EQ(bus.QueuedCount(), 0u);

    // The next Create reuses the cleared record.
    PingEvent* again = PingEvent::Create(10);
    // The same address as before shows that the pool handed out the released object instead of
    // allocating. Its value is the new 10, with nothing left of the 8.
    EXPECT_EQ(again, heard);
    EXPECT_EQ(again->Value, 10);
    // Bypasses the queue but ends the same way: the bus releases the record, so the caller hands
    // over ownership just as with Fire.
    bus.FireNow(nullptr, again); // immediate, then released
    EXPECT_EQ(log, (std::vector<std::string>{"a:8", "a:10"}));
    EXPECT_EQ(ReferencePool::UsingCount<PingEvent>(), usingBefore);
    EXPECT_EQ(again->Value, -1) << "a released record is cleared";
}

#ifndef NDEBUG
// Compiled only where NDEBUG is not defined, since the test expects the double release to be
// detected in those builds.
TEST(EventBusTest, ReleasingARecordTwiceIsCaught)
{
    PingEvent* e = PingEvent::Create(1);
    ReferencePool::Release(e);
    EXPECT_THROW(ReferencePool::Release(e), std::exception);
}
#endif

TEST(EventBusTest, AThrowingHandlerLosesNoOtherRecord)
{
    EventBus bus;
    std::vector<int> heard;
    bool boom = true;
    auto h = EventHandler::make(&heard, 1, [&](void*, GameEventArgs& e) {
        int v = static_cast<PingEvent&>(e).Value;
        // The flag limits the failure to the first update. Should record 1 come round again later,
        // it would be added to heard and break the expected list.
        if (v == 1 && boom)
            throw std::runtime_error("handler failed");
        heard.push_back(v);
    });
    bus.Subscribe(PingEvent::EventId, h);
    const auto usingBefore = ReferencePool::UsingCount<PingEvent>();
    bus.Fire(nullptr, PingEvent::Create(1));
    bus.Fire(nullptr, PingEvent::Create(2));
    bus.Fire(nullptr, PingEvent::Create(3));
    // The handler's exception reaches the caller of Update, but records 2 and 3 must still be
    // heard by the end of the following update.
    EXPECT_THROW(bus.Update(), std::runtime_error);
    boom = false;
    bus.Fire(nullptr, PingEvent::Create(4));
    bus.Update();
    EXPECT_EQ(heard, (std::vector<int>{2, 3, 4}));
    // Record 1 has to be released as well, though its handler threw; otherwise the count would
    // stay one too high.
    EXPECT_EQ(ReferencePool::UsingCount<PingEvent>(), usingBefore);
}
