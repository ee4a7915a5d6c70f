/*
 * Collects procedures, then hands them to one state machine that owns them and is driven by the
 * framework loop's frame and fixed-step callbacks. Registration is open until StartProcedure
 * builds the machine; before that the updates do nothing. An entrance must be set before the
 * start.
 */
#include "platform/framework/ProcedureComponent.h"

#include "platform/engine/Log.h"
#include "platform/framework/FrameworkLoop.h"

namespace platform {

void ProcedureComponent::awake()
{
    FrameworkComponent::awake();
    FrameworkLoop::AddUpdate(this, FrameworkLoop::kOrderProcedure,
                             [this](float e, float r) { Update(e, r); });
    FrameworkLoop::AddFixedUpdate(this, FrameworkLoop::kOrderProcedure,
                                  [this](float step) { FixedUpdate(step); });
}

void ProcedureComponent::onDestroy()
{
    // The loop's callbacks capture this, so they are removed before the component shuts down.
    FrameworkLoop::Remove(this);
    Shutdown();
    FrameworkComponent::onDestroy();
}

void ProcedureComponent::RegisterProcedure(std::unique_ptr<ProcedureBase> procedure)
{
    if (!procedure)
        throw GameFrameworkException("Procedure is invalid.");
    if (fsm_)
        throw GameFrameworkException("Procedures are already running; register before StartProcedure.");
    // typeid on a reference to a polymorphic object gives its dynamic class, so two objects of one
    // derived class clash even when both arrive as ProcedureBase pointers.
    const ProcedureBase& added = *procedure;
    for (auto& p : registered_) {
        const ProcedureBase& known = *p;
        if (typeid(known) == typeid(added))
            throw GameFrameworkException("Procedure '" + TypeName(typeid(added)) +
                                         "' is already registered.");
    }
    registered_.push_back(std::move(procedure));
}

void ProcedureComponent::StartProcedure()
{
    if (fsm_)
        throw GameFrameworkException("Procedures are already running.");
    if (registered_.empty())
        throw GameFrameworkException("There is no procedure.");
    if (!entrance_)
        throw GameFrameworkException("Entrance procedure is invalid.");
    ProcedureOwner::StateList states;
    for (auto& p : registered_)
        states.push_back(std::move(p));
    // The moved-from entries are null, and GetProcedure dereferences the entries while fsm_ is
    // unset, so they go before Create runs.
    registered_.clear();
    fsm_ = ProcedureOwner::Create("", this, std::move(states));
    // Attached before the entrance function runs, so the listener is in place when the first
    // procedure is entered.
    fsm_->SetStateChangedListener([](ProcedureOwner::State*, ProcedureOwner::State* to) {
        logLine("procedure: " + TypeName(typeid(*to)));
    });
    entrance_(*fsm_);
}

ProcedureBase* ProcedureComponent::CurrentProcedure() const
{
    // The downcast holds because the machine's states come from registered_, which stores
    // ProcedureBase objects.
    return fsm_ ? static_cast<ProcedureBase*>(fsm_->CurrentState()) : nullptr;
}

void ProcedureComponent::Update(float elapseSeconds, float realElapseSeconds)
{
    if (fsm_)
        fsm_->Update(elapseSeconds, realElapseSeconds);
}

void ProcedureComponent::FixedUpdate(float step)
{
    if (ProcedureBase* current = CurrentProcedure())
        current->OnFixedUpdate(*fsm_, step);
}

void ProcedureComponent::Shutdown()
{
    // The machine is shut down but not freed, so IsStarted stays true and a second StartProcedure
    // still throws.
    if (fsm_)
        fsm_->Shutdown();
}

} // namespace platform
