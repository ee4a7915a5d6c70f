#pragma once
// The event bus: subscribers by event id; Fire queues a record and delivers it on the next
// Update in raise order; records go back to the reference pool after delivery.
#include "platform/framework/ReferencePool.h"

#include <array>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <vector>

namespace platform {

class GameEventArgs : public IReference
{
public:
    virtual int Id() const = 0;
};

// A handler is identified by its target and method, so a fresh handler bound to the same pair
// unsubscribes the one subscribed earlier.
class EventHandler
{
public:
    using Fn = std::function<void(void* sender, GameEventArgs& e)>;
    EventHandler() = default;

    template <class T> static EventHandler bind(T* target, void (T::*method)(void*, GameEventArgs&))
    {
        EventHandler h;
        h.target_ = target;
        static_assert(sizeof(method) <= sizeof(h.key_));
        std::memcpy(h.key_.data(), &method, sizeof(method));
        // Called through a plain function pointer: subscribing in play allocates nothing.
        h.member_ = &callMember<T>;
        return h;
    }
    // For free functions and lambdas: identity is (target, key) as given.
    static EventHandler make(const void* target, std::size_t key, Fn fn)
    {
        EventHandler h;
        h.target_ = target;
        std::memcpy(h.key_.data(), &key, sizeof(key));
        h.fn_ = std::move(fn);
        return h;
    }
    bool sameAs(const EventHandler& o) const { return target_ == o.target_ && key_ == o.key_; }
    const void* target() const { return target_; }
    explicit operator bool() const { return member_ != nullptr || static_cast<bool>(fn_); }
    void operator()(void* sender, GameEventArgs& e) const
    {
        if (member_ != nullptr)
            member_(*this, sender, e);
        else
            fn_(sender, e);
    }

private:
    template <class T> static void callMember(const EventHandler& h, void* sender, GameEventArgs& e)
    {
        void (T::*method)(void*, GameEventArgs&);
        std::memcpy(&method, h.key_.data(), sizeof(method));
        (static_cast<T*>(const_cast<void*>(h.target_))->*method)(sender, e);
    }

    const void* target_ = nullptr;
    std::array<unsigned char, 16> key_{};
    void (*member_)(const EventHandler&, void*, GameEventArgs&) = nullptr;
    Fn fn_;
};

class EventBus
{
public:
    EventBus() = default;
    ~EventBus();
    EventBus(const EventBus&) = delete;
    EventBus& operator=(const EventBus&) = delete;

    // Subscribing the same (target, method) twice to one id keeps one subscription.
    void Subscribe(int id, const EventHandler& handler);
    void Unsubscribe(int id, const EventHandler& handler);
    bool Check(int id, const EventHandler& handler) const;
    int Count(int id) const;
    // Deferred raise: delivered during the next Update. Takes ownership of the record.
    void Fire(void* sender, GameEventArgs* e);
    // Immediate raise (the framework's own use only); the record is released afterwards.
    void FireNow(void* sender, GameEventArgs* e);
    // Delivers the records queued before this call, in raise order. Records fired by handlers wait
    // for the next Update. Handlers may subscribe or unsubscribe while being delivered: one removed
    // during delivery is not called afterwards; one added is called from the next record on.
    void Update();
    std::size_t QueuedCount() const { return queue_.size(); }
    void Shutdown();

private:
    struct Entry
    {
        EventHandler handler;
        bool removed = false;
    };
    struct Queued
    {
        void* sender;
        GameEventArgs* args;
    };
    void deliver(void* sender, GameEventArgs& e);
    void compact(int id);

    // A deque keeps the entry being called in place while its handler subscribes more.
    std::map<int, std::deque<Entry>> handlers_;
    std::vector<Queued> queue_;
    std::vector<Queued> delivering_;
    int deliveringDepth_ = 0;
    bool compactPending_ = false; // entries were removed during a delivery
    bool updating_ = false;
};

} // namespace platform
