/*
 * Drives an EventBus from the framework loop's kOrderEvent update, from awake until onDestroy.
 */
#include "platform/framework/EventComponent.h"

#include "platform/framework/FrameworkLoop.h"

namespace platform {

void EventComponent::awake()
{
    FrameworkComponent::awake();
    FrameworkLoop::AddUpdate(this, FrameworkLoop::kOrderEvent, [this](float, float) { Update(); });
}

void EventComponent::onDestroy()
{
    // Unhooks the update first, since its lambda captures this.
    FrameworkLoop::Remove(this);
    bus_.Shutdown();
    FrameworkComponent::onDestroy();
}

void EventComponent::Shutdown()
{
    bus_.Shutdown();
}

} // namespace platform
