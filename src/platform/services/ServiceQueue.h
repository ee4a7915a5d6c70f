#pragma once
// The listener calls of the outside services. A call posted during a frame runs on a later frame
// from the main loop, never inside the request that caused it, as a phone's services answer.
// Every call names the listener it goes to, so a listener that goes away (or cancels) drops its own
// calls and no one else's.
#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

class ServiceQueue
{
public:
    using Call = std::function<void()>;

    // Runs `call` on the Update of frame now + framesLater (at least 1).
    void Post(const void* listener, Call call, int framesLater = 1);
    // Drops every waiting call of the listener.
    void CancelFor(const void* listener);
    // Once a frame: runs the calls that are due, in the order they were posted. Calls posted
    // while they run wait for a later frame.
    void Update();
    std::size_t Pending() const { return items_.size(); }
    std::size_t PendingFor(const void* listener) const;
    void Clear() { items_.clear(); }

    // The frame number: the engine's frame count, or (without an engine, in unit tests) a counter
    // that Update advances.
    std::uint64_t Frame() const;

private:
    struct Item
    {
        const void* listener;
        std::uint64_t due;
        Call call;
    };
    std::vector<Item> items_;
    std::uint64_t ownFrame_ = 0;
};

} // namespace platform
