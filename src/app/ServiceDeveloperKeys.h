#pragma once
// Developer keys on the menu for trying the outside services before the screens that sell exist:
// F3 buys the shop's first entry (through the sandbox payment sheet with --iap=ask), F4 watches a
// rewarded advert of the task kind (the sandbox advert window with --ads=ask). MARBLE_DEV_SERVICE=buy
// or =advert does the same once the menu is up, for scripted runs and screenshots.
#include "platform/engine/GameObject.h"
#include "platform/services/AdsService.h"

#include <string>

class ServiceDeveloperKeys final : public platform::Component,
                                   public platform::IAdsLoadListener,
                                   public platform::IAdsShowListener
{
public:
    static inline const std::string AdUnitId = "Rewarded_Android";

    ServiceDeveloperKeys();
    void update(float dt) override;
    void onDestroy() override;

    void BuyFirstEntry();
    void WatchAdvert();

    void OnAdsAdLoaded(const std::string& adUnitId) override;
    void OnAdsFailedToLoad(const std::string&, platform::AdsLoadError, const std::string&) override {}
    void OnAdsShowFailure(const std::string&, platform::AdsShowError, const std::string&) override {}
    void OnAdsShowStart(const std::string&) override {}
    void OnAdsShowClick(const std::string&) override {}
    void OnAdsShowComplete(const std::string& adUnitId, platform::AdsShowCompletionState state) override;

private:
    std::string _pendingEnv;
};
