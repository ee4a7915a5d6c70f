#include "app/DesktopServices.h"

#include "platform/services/LocalAnalyticsService.h"
#include "platform/services/LocalRemoteSettingsService.h"
#include "platform/services/SandboxAdsService.h"
#include "platform/services/SandboxPurchaseService.h"

namespace {
// Expects a word already checked by parseCommandLine; the empty string of a run without --iap,
// like any unknown word, reaches the default.
platform::SandboxPurchaseMode purchaseMode(const std::string& mode, bool headless)
{
    using M = platform::SandboxPurchaseMode;
    if (mode == "ask")
        return M::Ask;
    if (mode == "approve")
        return M::Approve;
    if (mode == "cancel")
        return M::Cancel;
    if (mode == "decline")
        return M::Decline;
    if (mode == "offline")
        return M::Offline;
    // Headless there is no one to answer a payment sheet, so purchases are approved.
    return headless ? M::Approve : M::Ask;
}

platform::SandboxAdsMode adsMode(const std::string& mode, bool headless)
{
    using M = platform::SandboxAdsMode;
    if (mode == "ask")
        return M::Ask;
    if (mode == "complete")
        return M::Complete;
    if (mode == "skip")
        return M::Skip;
    if (mode == "fail")
        return M::Fail;
    if (mode == "offline")
        return M::Offline;
    // Same rule as for purchases: headless adverts count as watched.
    return headless ? M::Complete : M::Ask;
}
} // namespace

platform::ServiceSet desktopServices(platform::ServiceSet given, const std::string& saveDir, bool headless,
                                     const std::string& iapMode, const std::string& adsModeName)
{
    if (!given.purchases)
        given.purchases =
            std::make_shared<platform::SandboxPurchaseService>(purchaseMode(iapMode, headless), saveDir);
    if (!given.ads)
        given.ads = std::make_shared<platform::SandboxAdsService>(adsMode(adsModeName, headless));
    if (!given.analytics)
        given.analytics = std::make_shared<platform::LocalAnalyticsService>(saveDir);
    if (!given.remoteSettings)
        given.remoteSettings = std::make_shared<platform::LocalRemoteSettingsService>(saveDir);
    return given;
}
