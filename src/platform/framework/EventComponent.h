#pragma once
// The event bus as a framework module. Game events are raised with Fire and delivered on the next
// frame's framework pass, in raise order.
#include "platform/framework/EventBus.h"
#include "platform/framework/FrameworkComponent.h"

#include <memory>

namespace platform {

class EventComponent final : public FrameworkComponent
{
public:
    void awake() override;
    void onDestroy() override;
    void Shutdown() override;

    void Subscribe(int id, const EventHandler& handler) { bus_.Subscribe(id, handler); }
    void Unsubscribe(int id, const EventHandler& handler) { bus_.Unsubscribe(id, handler); }
    // Member-function forms: Subscribe(ScoreUpdateEventArgs::EventId, this, &GameForm::gameScoreUpdate).
    template <class T> void Subscribe(int id, T* target, void (T::*method)(void*, GameEventArgs&))
    {
        bus_.Subscribe(id, EventHandler::bind(target, method));
    }
    template <class T> void Unsubscribe(int id, T* target, void (T::*method)(void*, GameEventArgs&))
    {
        bus_.Unsubscribe(id, EventHandler::bind(target, method));
    }
    template <class T> bool Check(int id, T* target, void (T::*method)(void*, GameEventArgs&)) const
    {
        return bus_.Check(id, EventHandler::bind(target, method));
    }
    bool Check(int id, const EventHandler& handler) const { return bus_.Check(id, handler); }
    int Count(int id) const { return bus_.Count(id); }
    // Deferred raise; takes ownership of the record (from its Create).
    void Fire(void* sender, GameEventArgs* e) { bus_.Fire(sender, e); }
    // Immediate raise, for the framework's own use.
    void FireNow(void* sender, GameEventArgs* e) { bus_.FireNow(sender, e); }
    std::size_t QueuedCount() const { return bus_.QueuedCount(); }

    void Update() { bus_.Update(); }
    EventBus& Bus() { return bus_; }
    // Expires with the module, for holders of subscriptions that may outlive it.
    std::weak_ptr<void> Alive() const { return alive_; }

private:
    EventBus bus_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace platform
