#pragma once
// Remote settings. Registered and never started: nothing in the game reads remote settings. Were
// it started, it would fetch the settings of its environment and log "level1" and "openstore".
#include "platform/framework/FrameworkComponent.h"

#include <string>

class RemoteConfigsComponent : public platform::FrameworkComponent
{
public:
    void FetchConfigs();
    const std::string& EnvironmentId() const { return _environmentId; }
    void onDestroy() override;

private:
    std::string _environmentId = "8f1c2a47-3d5e-4b9a-a6c0-2e7d91f4b358";
};
