#pragma once
// Assets are read straight from the asset folder, so the splash leads directly to the preload.
#include "platform/framework/ProcedureBase.h"

class ProcedureSplash final : public platform::ProcedureBase
{
protected:
    void OnUpdate(platform::ProcedureOwner& procedureOwner, float elapseSeconds,
                  float realElapseSeconds) override;
};
