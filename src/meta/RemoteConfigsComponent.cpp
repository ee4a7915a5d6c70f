/*
 * Requests the remote settings for one environment, logs two of them when the answer comes, and
 * withdraws the request on destruction.
 */
#include "meta/RemoteConfigsComponent.h"

#include "platform/engine/Log.h"
#include "platform/services/RemoteSettingsService.h"
#include "platform/services/Services.h"

void RemoteConfigsComponent::FetchConfigs()
{
    auto& settings = platform::Services::RemoteSettings();
    settings.FetchConfigs(_environmentId, this, [&settings](bool fromRemote) {
        platform::logf("RemoteConfigs: %s", fromRemote ? "settings fetched" : "no settings; defaults kept");
        platform::logLine("RemoteConfigs level1: " + settings.GetString("level1"));
        platform::logf("RemoteConfigs openstore: %s", settings.GetBool("openstore") ? "true" : "false");
    });
}

void RemoteConfigsComponent::onDestroy()
{
    // Uses the same pointer that FetchConfigs passed with its request, which is how the service
    // can tell whose request to drop.
    platform::Services::RemoteSettings().Cancel(this);
    FrameworkComponent::onDestroy();
}
