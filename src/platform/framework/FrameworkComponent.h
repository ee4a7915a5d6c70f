#pragma once
// A framework component: a singleton that lives on a scene object and registers itself with the
// registry when it wakes up. GameEntry fetches every component from the registry by type.
#include "platform/engine/GameObject.h"

#include <typeindex>
#include <vector>

namespace platform {

class FrameworkComponent : public Component
{
public:
    void awake() override;
    void onDestroy() override;
    // Called by the registry at shutdown, in reverse registration order.
    virtual void Shutdown() {}
};

class ComponentRegistry
{
public:
    template <class T> static T* Get()
    {
        for (auto* c : components())
            if (auto* t = dynamic_cast<T*>(c))
                return t;
        return nullptr;
    }
    static void Register(FrameworkComponent* c);
    static void Unregister(FrameworkComponent* c);
    // Shuts every component down (last registered first) and forgets them.
    static void Shutdown();
    static const std::vector<FrameworkComponent*>& All() { return components(); }

private:
    static std::vector<FrameworkComponent*>& components();
};

} // namespace platform
