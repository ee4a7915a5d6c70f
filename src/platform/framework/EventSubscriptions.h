#pragma once
// The event handlers one owner (a form, a page, an item) holds while it is open: added by event id,
// all removed by Clear and when the holder goes. A handler is the bus's (target, method) pair, so
// adding one twice keeps one subscription. A holder outliving its event module forgets its handlers
// instead of touching the module.
#include "platform/framework/EventComponent.h"

#include <memory>
#include <vector>

namespace platform {

class EventSubscriptions
{
public:
    EventSubscriptions() = default;
    ~EventSubscriptions() { Clear(); }
    EventSubscriptions(const EventSubscriptions&) = delete;
    EventSubscriptions& operator=(const EventSubscriptions&) = delete;

    // No module (not built yet, or in a test without one) adds nothing. Handlers of another module
    // than the one held replace the old ones.
    void Add(EventComponent* events, int id, const EventHandler& handler);
    template <class T>
    void Add(EventComponent* events, int id, T* target, void (T::*method)(void*, GameEventArgs&))
    {
        Add(events, id, EventHandler::bind(target, method));
    }
    void Clear();
    bool Empty() const { return entries_.empty(); }
    int Count() const { return static_cast<int>(entries_.size()); }

private:
    struct Entry
    {
        int id;
        EventHandler handler;
    };
    EventComponent* events_ = nullptr;
    std::weak_ptr<void> alive_;
    std::vector<Entry> entries_;
};

} // namespace platform
