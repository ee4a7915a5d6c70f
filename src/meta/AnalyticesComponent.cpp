/*
 * Starts the analytics service in two chained callbacks, first the core and then the consent
 * query, and sends a custom event when a passed level is reported. The callbacks are registered
 * with this component as their owner, which lets onDestroy cancel them together.
 */
#include "meta/AnalyticesComponent.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/Services.h"

void AnalyticesComponent::InitAnalytices()
{
    auto& analytics = platform::Services::Analytics();
    analytics.StartCore(this, [this, &analytics](bool ok) {
        if (!ok)
            platform::logLine("Analytics: the services core did not start");
        analytics.CheckForRequiredConsents(this, [this, &analytics](std::vector<std::string>) {
            _started = true;
            platform::logLine("Analytics user id: " + analytics.UserId());
        });
    });
}

void AnalyticesComponent::RecordCustomEventWithParameters_PassLv(int lvId)
{
    const std::string version = platform::Engine::exists() ? platform::Engine::instance().version() : "";
    platform::Services::Analytics().CustomEvent("levelComplete",
                                                {{"clientVersion", version}, {"Level", std::int64_t{lvId}}});
    platform::logf("Record Custom Event With Parameters Finished Pass LV %d", lvId);
}

void AnalyticesComponent::onDestroy()
{
    // The callbacks capture this component, so they are cancelled before it is torn down.
    platform::Services::Analytics().Cancel(this);
    FrameworkComponent::onDestroy();
}
