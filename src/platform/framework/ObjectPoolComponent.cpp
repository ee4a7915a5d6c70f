/*
 * Holds the object pools and drives them from the framework loop. awake registers an update
 * callback that passes the frame times to each pool; onDestroy removes it before the pools are
 * destroyed. Pools are found by object type and name together, and release requests are passed on
 * to each pool in turn.
 */
#include "platform/framework/ObjectPoolComponent.h"

#include "platform/framework/FrameworkLoop.h"

#include <algorithm>

namespace platform {

void ObjectPoolComponent::awake()
{
    FrameworkComponent::awake();
    FrameworkLoop::AddUpdate(this, FrameworkLoop::kOrderObjectPool,
                             [this](float e, float r) { Update(e, r); });
}

void ObjectPoolComponent::onDestroy()
{
    // The callback captures this, so it is removed before the pools and the component go.
    FrameworkLoop::Remove(this);
    Shutdown();
    FrameworkComponent::onDestroy();
}

void ObjectPoolComponent::Shutdown()
{
    // Last created first: later pools may hold objects built from earlier ones.
    while (!pools_.empty())
        pools_.pop_back();
}

// Both must match, so pools of different object types can share a name.
ObjectPoolBase* ObjectPoolComponent::find(const std::type_info& type, std::string_view name) const
{
    for (auto& p : pools_)
        if (p->ObjectType() == type && p->Name() == name)
            return p.get();
    return nullptr;
}

// Only compares addresses, so a pointer that is not in the list is never dereferenced and gives
// false.
bool ObjectPoolComponent::DestroyObjectPool(ObjectPoolBase* pool)
{
    auto it = std::find_if(pools_.begin(), pools_.end(), [&](const auto& p) { return p.get() == pool; });
    if (pool == nullptr || it == pools_.end())
        return false;
    pools_.erase(it);
    return true;
}

// The pointers are borrowed and become invalid once their pool is destroyed.
std::vector<ObjectPoolBase*> ObjectPoolComponent::GetAllObjectPools() const
{
    std::vector<ObjectPoolBase*> out;
    for (auto& p : pools_)
        out.push_back(p.get());
    return out;
}

void ObjectPoolComponent::Release()
{
    for (auto& p : pools_)
        p->Release();
}

void ObjectPoolComponent::ReleaseAllUnused()
{
    for (auto& p : pools_)
        p->ReleaseAllUnused();
}

void ObjectPoolComponent::Update(float elapseSeconds, float realElapseSeconds)
{
    // Goes by index and reads the size again on each step, so it holds no iterator that a pool
    // added during an update could invalidate.
    for (std::size_t i = 0; i < pools_.size(); ++i)
        pools_[i]->Update(elapseSeconds, realElapseSeconds);
}

} // namespace platform
