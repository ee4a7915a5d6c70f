/*
 * Switches to ProcedurePreload on the first update, once the base class has had its own update.
 */
#include "app/ProcedureSplash.h"

#include "app/ProcedurePreload.h"

void ProcedureSplash::OnUpdate(platform::ProcedureOwner& procedureOwner, float elapseSeconds,
                               float realElapseSeconds)
{
    ProcedureBase::OnUpdate(procedureOwner, elapseSeconds, realElapseSeconds);
    ChangeState<ProcedurePreload>(procedureOwner);
}
