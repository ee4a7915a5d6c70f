/*
 * Holds listener calls until their due frame and hands them out from Update. Post stamps a call
 * with a frame later than the current one, Update runs whatever has come due, and CancelFor
 * removes what a listener still has waiting. Frame is the clock that both sides read.
 */
#include "platform/services/ServiceQueue.h"

#include "platform/engine/Engine.h"

#include <algorithm>

namespace platform {

std::uint64_t ServiceQueue::Frame() const
{
    return Engine::exists() ? Engine::instance().time().frameCount : ownFrame_;
}

void ServiceQueue::Post(const void* listener, Call call, int framesLater)
{
    // Clamped before the cast: -1 as an unsigned number would put the call off almost for good.
    const std::uint64_t later = framesLater < 1 ? 1u : static_cast<std::uint64_t>(framesLater);
    items_.push_back({listener, Frame() + later, std::move(call)});
}

void ServiceQueue::CancelFor(const void* listener)
{
    items_.erase(
        std::remove_if(items_.begin(), items_.end(), [&](const Item& i) { return i.listener == listener; }),
        items_.end());
}

std::size_t ServiceQueue::PendingFor(const void* listener) const
{
    return static_cast<std::size_t>(
        std::count_if(items_.begin(), items_.end(), [&](const Item& i) { return i.listener == listener; }));
}

void ServiceQueue::Update()
{
    if (!Engine::exists())
        ++ownFrame_;
    const std::uint64_t now = Frame();
    // One due call at a time: a call may cancel or post others.
    for (;;) {
        auto it = std::find_if(items_.begin(), items_.end(), [&](const Item& i) { return i.due <= now; });
        if (it == items_.end())
            return;
        Call call = std::move(it->call);
        // Moved out and erased before it runs, since the call may change items_ and leave the
        // iterator invalid.
        items_.erase(it);
        if (call)
            call();
    }
}

} // namespace platform
