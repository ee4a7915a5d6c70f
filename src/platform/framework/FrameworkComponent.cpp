/*
 * Keeps one shared list of framework components, joined in awake and left in onDestroy, whose
 * order decides the shutdown order.
 */
#include "platform/framework/FrameworkComponent.h"

#include <algorithm>

namespace platform {

void FrameworkComponent::awake() { ComponentRegistry::Register(this); }

void FrameworkComponent::onDestroy() { ComponentRegistry::Unregister(this); }

std::vector<FrameworkComponent*>& ComponentRegistry::components()
{
    static std::vector<FrameworkComponent*> list;
    return list;
}

void ComponentRegistry::Register(FrameworkComponent* c)
{
    auto& list = components();
    if (std::find(list.begin(), list.end(), c) == list.end())
        list.push_back(c);
}

void ComponentRegistry::Unregister(FrameworkComponent* c)
{
    auto& list = components();
    list.erase(std::remove(list.begin(), list.end(), c), list.end());
}

void ComponentRegistry::Shutdown()
{
    // Walks a copy, so a component that registers or unregisters during its Shutdown can't
    // invalidate the iteration.
    auto list = components();
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        (*it)->Shutdown();
    components().clear();
}

} // namespace platform
