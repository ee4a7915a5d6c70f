#pragma once
// The outside services the game uses, installed once by the composition root (the desktop
// stand-ins, or a test's scripted fakes) and reached from anywhere. The queue runs their listener
// calls; the root ticks it once a frame from the framework's loop, so nothing is delivered while
// the engine is suspended.
#include "platform/services/ServiceQueue.h"

#include <memory>

namespace platform {

class IPurchaseService;
class IAdsService;
class IAnalyticsService;
class IRemoteSettingsService;

struct ServiceSet
{
    std::shared_ptr<IPurchaseService> purchases;
    std::shared_ptr<IAdsService> ads;
    std::shared_ptr<IAnalyticsService> analytics;
    std::shared_ptr<IRemoteSettingsService> remoteSettings;
};

class Services
{
public:
    // Missing members are filled with fakes that succeed at everything and deliver nothing.
    static void Install(ServiceSet set);
    static IPurchaseService& Purchases();
    static IAdsService& Ads();
    static IAnalyticsService& Analytics();
    static IRemoteSettingsService& RemoteSettings();
    static ServiceQueue& Queue();
    static void Update() { Queue().Update(); }
    // Drops the services (the caller's shared pointers keep theirs) and every waiting call.
    static void Reset();
};

} // namespace platform
