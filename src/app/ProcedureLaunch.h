#pragma once
// First procedure: build information, language, sound settings, the default dictionary.
#include "platform/framework/ProcedureBase.h"

class ProcedureLaunch final : public platform::ProcedureBase
{
protected:
    void OnEnter(platform::ProcedureOwner& procedureOwner) override;
    void OnUpdate(platform::ProcedureOwner& procedureOwner, float elapseSeconds,
                  float realElapseSeconds) override;

private:
    void initLanguageSettings();
    void initCurrentVariant();
    void initSoundSettings();
};
