#pragma once
// Holds the registered procedures and runs them as one state machine: starts the entrance
// procedure, updates the current one each frame and each fixed step. Every change is logged as
// "procedure: <Name>".
#include "platform/framework/FrameworkComponent.h"
#include "platform/framework/ProcedureBase.h"

#include <functional>
#include <memory>
#include <vector>

namespace platform {

class ProcedureComponent final : public FrameworkComponent
{
public:
    void awake() override;
    void onDestroy() override;
    void Shutdown() override;

    // Registration happens before StartProcedure; one procedure per class.
    template <class T, class... A> T& RegisterProcedure(A&&... args)
    {
        auto p = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *p;
        RegisterProcedure(std::move(p));
        return ref;
    }
    void RegisterProcedure(std::unique_ptr<ProcedureBase> procedure);
    template <class T> void SetEntranceProcedure()
    {
        entrance_ = [](ProcedureOwner& fsm) { fsm.Start<T>(); };
    }
    // Builds the machine (OnInit of every procedure, in registration order) and enters the entrance
    // procedure. Throws GameFrameworkException without procedures or entrance, or when started twice.
    void StartProcedure();
    bool IsStarted() const { return fsm_ != nullptr; }

    ProcedureBase* CurrentProcedure() const;
    float CurrentProcedureTime() const { return fsm_ ? fsm_->CurrentStateTime() : 0.0f; }
    template <class T> bool HasProcedure() const { return GetProcedure<T>() != nullptr; }
    template <class T> T* GetProcedure() const
    {
        if (fsm_)
            return fsm_->GetState<T>();
        for (auto& p : registered_) {
            const ProcedureBase& procedure = *p;
            if (typeid(procedure) == typeid(T))
                return static_cast<T*>(p.get());
        }
        return nullptr;
    }
    template <class T> void ChangeState()
    {
        if (fsm_)
            fsm_->ChangeState<T>();
    }
    ProcedureOwner* ProcedureFsm() const { return fsm_.get(); }

    void Update(float elapseSeconds, float realElapseSeconds);
    void FixedUpdate(float step);

private:
    std::vector<std::unique_ptr<ProcedureBase>> registered_;
    std::function<void(ProcedureOwner&)> entrance_;
    std::unique_ptr<ProcedureOwner> fsm_;
};

} // namespace platform
