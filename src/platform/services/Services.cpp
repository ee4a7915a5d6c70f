/*
 * Keeps one process-wide set of services and one call queue, both made on first use. An accessor
 * looks in the installed set and fills an empty slot with a fake, so callers get a reference and
 * need no null check. Reset empties both again.
 */
#include "platform/services/Services.h"

#include "platform/services/FakeAdsService.h"
#include "platform/services/FakeAnalyticsService.h"
#include "platform/services/FakePurchaseService.h"
#include "platform/services/FakeRemoteSettingsService.h"

namespace platform {

namespace {
ServiceSet& installed()
{
    static ServiceSet set;
    return set;
}

template <class T, class Fake> T& orFake(std::shared_ptr<T>& slot)
{
    // The fake is stored in the slot, so later calls return the same object with its state.
    if (!slot)
        slot = std::make_shared<Fake>();
    return *slot;
}
} // namespace

void Services::Install(ServiceSet set)
{
    installed() = std::move(set);
}

IPurchaseService& Services::Purchases()
{
    return orFake<IPurchaseService, FakePurchaseService>(installed().purchases);
}

IAdsService& Services::Ads()
{
    return orFake<IAdsService, FakeAdsService>(installed().ads);
}

IAnalyticsService& Services::Analytics()
{
    return orFake<IAnalyticsService, FakeAnalyticsService>(installed().analytics);
}

IRemoteSettingsService& Services::RemoteSettings()
{
    return orFake<IRemoteSettingsService, FakeRemoteSettingsService>(installed().remoteSettings);
}

ServiceQueue& Services::Queue()
{
    static ServiceQueue queue;
    return queue;
}

void Services::Reset()
{
    installed() = ServiceSet{};
    // Waiting calls may hold a pointer to a service just dropped, as those of SimulatedAds do.
    Queue().Clear();
}

} // namespace platform
