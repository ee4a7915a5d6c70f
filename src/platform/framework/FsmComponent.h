#pragma once
// Creates, finds, ticks and destroys the named state machines of the game (one per ball, ...).
// A machine destroyed while one of its states is running is shut down at once and freed after the
// framework's next pass, so the running state returns safely.
#include "platform/framework/FrameworkComponent.h"
#include "platform/framework/Fsm.h"

#include <map>
#include <typeindex>

namespace platform {

class FsmComponent final : public FrameworkComponent
{
public:
    void awake() override;
    void onDestroy() override;
    void Shutdown() override;

    int Count() const { return static_cast<int>(fsms_.size()); }
    template <class T> bool HasFsm(std::string_view name = {}) const
    {
        return find(typeid(T), name) != nullptr;
    }
    template <class T> Fsm<T>* GetFsm(std::string_view name = {}) const
    {
        return static_cast<Fsm<T>*>(find(typeid(T), name));
    }
    FsmBase* GetFsm(const std::type_info& ownerType, std::string_view name) const
    {
        return find(ownerType, name);
    }
    std::vector<FsmBase*> GetAllFsms() const;

    // Throws GameFrameworkException when a machine of that owner type and name exists already.
    template <class T> Fsm<T>* CreateFsm(std::string name, T* owner, typename Fsm<T>::StateList states)
    {
        if (find(typeid(T), name) != nullptr)
            throw GameFrameworkException("Already exist FSM '" + TypeName(typeid(T)) + "." + name + "'.");
        auto fsm = Fsm<T>::Create(std::move(name), owner, std::move(states));
        Fsm<T>* raw = fsm.get();
        add(std::move(fsm));
        return raw;
    }
    template <class T, class... S> Fsm<T>* CreateFsm(std::string name, T* owner, std::unique_ptr<S>... states)
    {
        typename Fsm<T>::StateList list;
        (list.push_back(std::move(states)), ...);
        return CreateFsm<T>(std::move(name), owner, std::move(list));
    }

    bool DestroyFsm(FsmBase* fsm);
    template <class T> bool DestroyFsm(std::string_view name = {})
    {
        return DestroyFsm(find(typeid(T), name));
    }

    // Ticks every running machine, in creation order.
    void Update(float elapseSeconds, float realElapseSeconds);

private:
    using Key = std::pair<std::type_index, std::string>;
    FsmBase* find(const std::type_info& type, std::string_view name) const;
    void add(std::unique_ptr<FsmBase> fsm);

    std::vector<std::unique_ptr<FsmBase>> fsms_;
    std::map<Key, FsmBase*> byName_;
    std::vector<std::unique_ptr<FsmBase>> retired_;
    std::vector<FsmBase*> walk_;
    int updating_ = 0;
};

} // namespace platform
