/*
 * Owns the machines in fsms_, indexes them by owner type and name in byName_, and ticks them from
 * the framework loop. Destroying a machine moves it to retired_, which keeps its memory valid for
 * a state still on the stack and for pointers in walk_.
 */
#include "platform/framework/FsmComponent.h"

#include "platform/framework/FrameworkLoop.h"

#include <algorithm>

namespace platform {

void FsmComponent::awake()
{
    FrameworkComponent::awake();
    FrameworkLoop::AddUpdate(this, FrameworkLoop::kOrderFsm, [this](float e, float r) { Update(e, r); });
}

void FsmComponent::onDestroy()
{
    // The tick captures `this`, so it has to go before the component does.
    FrameworkLoop::Remove(this);
    Shutdown();
    FrameworkComponent::onDestroy();
}

FsmBase* FsmComponent::find(const std::type_info& type, std::string_view name) const
{
    auto it = byName_.find(Key(std::type_index(type), std::string(name)));
    return it == byName_.end() ? nullptr : it->second;
}

void FsmComponent::add(std::unique_ptr<FsmBase> fsm)
{
    byName_[Key(std::type_index(fsm->OwnerType()), fsm->Name())] = fsm.get();
    fsms_.push_back(std::move(fsm));
}

std::vector<FsmBase*> FsmComponent::GetAllFsms() const
{
    std::vector<FsmBase*> out;
    out.reserve(fsms_.size());
    for (auto& f : fsms_)
        out.push_back(f.get());
    return out;
}

bool FsmComponent::DestroyFsm(FsmBase* fsm)
{
    if (fsm == nullptr)
        return false;
    auto it = std::find_if(fsms_.begin(), fsms_.end(), [&](const auto& f) { return f.get() == fsm; });
    if (it == fsms_.end())
        return false;
    // Both lookups drop the machine before its Shutdown runs, so OnLeave and OnDestroy can't find
    // it by name, and a second destroy of it returns false.
    std::unique_ptr<FsmBase> owned = std::move(*it);
    fsms_.erase(it);
    byName_.erase(Key(std::type_index(owned->OwnerType()), owned->Name()));
    // The caller may be one of its states; keep the object until no state can be on the stack.
    retired_.push_back(std::move(owned));
    retired_.back()->Shutdown();
    return true;
}

void FsmComponent::Update(float elapseSeconds, float realElapseSeconds)
{
    walk_.clear();
    for (auto& f : fsms_)
        walk_.push_back(f.get());
    ++updating_;
    struct Leave
    {
        FsmComponent& c;
        // Only the outermost Update frees retired machines, once the walk is over.
        ~Leave()
        {
            if (--c.updating_ == 0)
                c.retired_.clear();
        }
    } leave{*this};
    // Walk a copy: states create and destroy machines as they run.
    for (std::size_t i = 0; i < walk_.size(); ++i)
        if (!walk_[i]->IsDestroyed())
            walk_[i]->Update(elapseSeconds, realElapseSeconds);
}

void FsmComponent::Shutdown()
{
    // Newest first. Testing for empty each time also catches machines that a state creates while
    // leaving.
    while (!fsms_.empty())
        DestroyFsm(fsms_.back().get());
    if (updating_ == 0)
        retired_.clear();
}

} // namespace platform
