#pragma once
// A procedure: one state of the application's top-level state machine.
#include "platform/framework/Fsm.h"

namespace platform {

class ProcedureComponent;
class ProcedureBase;

using ProcedureOwner = Fsm<ProcedureComponent>;

class ProcedureBase : public FsmState<ProcedureComponent>
{
public:
    virtual bool UseNativeDialog() const { return false; }

protected:
    friend class ProcedureComponent;
    // Each fixed physics step while this procedure is current.
    virtual void OnFixedUpdate(ProcedureOwner& /*procedureOwner*/, float /*step*/) {}
};

} // namespace platform
