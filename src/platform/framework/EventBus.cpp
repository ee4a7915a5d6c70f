#include "platform/framework/EventBus.h"

#include <algorithm>

namespace platform {

EventBus::~EventBus()
{
    Shutdown();
}

void EventBus::Subscribe(int id, const EventHandler& handler)
{
    if (!handler)
        return;
    auto& list = handlers_[id];
    // Marked entries don't count as duplicates, so a handler that unsubscribes and resubscribes
    // during a delivery gets a new entry at the end.
    for (const auto& entry : list)
        if (!entry.removed && entry.handler.sameAs(handler))
            return;
    list.push_back(Entry{handler, false});
}

void EventBus::Unsubscribe(int id, const EventHandler& handler)
{
    auto it = handlers_.find(id);
    if (it == handlers_.end())
        return;
    auto& list = it->second;
    for (auto e = list.begin(); e != list.end(); ++e) {
        if (e->removed || !e->handler.sameAs(handler))
            continue;
        if (deliveringDepth_ > 0) {
            // The entry may be the one being called right now; it goes when delivery ends.
            e->removed = true;
            compactPending_ = true;
        } else {
            // An emptied list stays: subscribing again (every few seconds in play) allocates nothing.
            list.erase(e);
        }
        return;
    }
}

bool EventBus::Check(int id, const EventHandler& handler) const
{
    auto it = handlers_.find(id);
    if (it == handlers_.end())
        return false;
    for (const auto& entry : it->second)
        if (!entry.removed && entry.handler.sameAs(handler))
            return true;
    return false;
}

int EventBus::Count(int id) const
{
    auto it = handlers_.find(id);
    if (it == handlers_.end())
        return 0;
    return static_cast<int>(
        std::count_if(it->second.begin(), it->second.end(), [](const Entry& e) { return !e.removed; }));
}

void EventBus::Fire(void* sender, GameEventArgs* e)
{
    if (e == nullptr)
        return;
    queue_.push_back(Queued{sender, e});
}

void EventBus::FireNow(void* sender, GameEventArgs* e)
{
    if (e == nullptr)
        return;
    // Releases the record when the scope ends, even if a handler throws.
    struct ReleaseGuard
    {
        GameEventArgs* args;
        ~ReleaseGuard() { ReferencePool::Release(args); }
    } guard{e};
    deliver(sender, *e);
}

void EventBus::Update()
{
    // A handler that pumps the bus itself would deliver records out of order; ignore it.
    if (updating_ || queue_.empty())
        return;
    updating_ = true;
    // After the swap, records fired by handlers land in queue_, so delivering_ can't grow or
    // reallocate under the loop.
    delivering_.swap(queue_);
    std::size_t next = 0;
    struct Restore
    {
        EventBus& bus;
        std::size_t& next;
        ~Restore()
        {
            // Only reached early when a handler threw: release the record being delivered and keep
            // the undelivered ones, ahead of anything raised meanwhile.
            if (next < bus.delivering_.size()) {
                // With A, B and C queued and B's handler throwing, next is 1: B is released and C
                // goes back in front of any D raised meanwhile.
                ReferencePool::Release(bus.delivering_[next].args);
                bus.queue_.insert(bus.queue_.begin(), bus.delivering_.begin() + static_cast<long>(next) + 1,
                                  bus.delivering_.end());
            }
            bus.delivering_.clear();
            bus.updating_ = false;
        }
    } restore{*this, next};
    for (; next < delivering_.size(); ++next) {
        Queued q = delivering_[next];
        deliver(q.sender, *q.args);
        ReferencePool::Release(q.args);
    }
}

void EventBus::deliver(void* sender, GameEventArgs& e)
{
    const int id = e.Id();
    auto it = handlers_.find(id);
    if (it == handlers_.end())
        return;
    struct Depth
    {
        EventBus& bus;
        Depth(EventBus& b) : bus(b) { ++bus.deliveringDepth_; }
        ~Depth()
        {
            if (--bus.deliveringDepth_ == 0 && bus.compactPending_) {
                bus.compactPending_ = false;
                // Emptied lists stay, as after an unsubscribe outside delivery.
                for (auto& [id, list] : bus.handlers_)
                    bus.compact(id);
            }
        }
    } depth{*this};
    // Handlers added while this record is delivered sit past `count` and wait for the next record.
    const std::size_t count = it->second.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = it->second[i];
        if (!entry.removed)
            entry.handler(sender, e);
    }
}

void EventBus::compact(int id)
{
    auto it = handlers_.find(id);
    if (it == handlers_.end())
        return;
    auto& list = it->second;
    list.erase(std::remove_if(list.begin(), list.end(), [](const Entry& e) { return e.removed; }),
               list.end());
}

void EventBus::Shutdown()
{
    for (auto& q : queue_)
        ReferencePool::Release(q.args);
    queue_.clear();
    // deliver is still on the stack, so entries are only marked here and the outermost level
    // clears them. Records left in delivering_ skip these handlers and are still released by
    // Update.
    if (deliveringDepth_ > 0) {
        for (auto& [id, list] : handlers_)
            for (auto& entry : list)
                entry.removed = true;
        compactPending_ = true;
        return;
    }
    handlers_.clear();
}

} // namespace platform
