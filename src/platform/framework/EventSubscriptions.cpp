/*
 * Records each subscription it makes on one event module, so Clear can take them back.
 */
#include "platform/framework/EventSubscriptions.h"

namespace platform {

void EventSubscriptions::Add(EventComponent* events, int id, const EventHandler& handler)
{
    if (events == nullptr || !handler)
        return;
    // A new module may sit at a destroyed one's address, so an equal pointer alone proves nothing.
    if (events != events_ || alive_.expired()) {
        Clear();
        events_ = events;
        alive_ = events->Alive();
    }
    for (const Entry& e : entries_)
        if (e.id == id && e.handler.sameAs(handler))
            return;
    events->Subscribe(id, handler);
    entries_.push_back({id, handler});
}

void EventSubscriptions::Clear()
{
    if (!alive_.expired())
        for (const Entry& e : entries_)
            events_->Unsubscribe(e.id, e.handler);
    entries_.clear();
    events_ = nullptr;
    // An empty token counts as expired, so the next Add binds afresh.
    alive_.reset();
}

} // namespace platform
