#pragma once
// Rewarded and interstitial adverts: initialises the advertising service at start-up, owns the
// interstitial, and delivers the reward of a rewarded advert watched to the end by its kind.
#include "meta/InterstitialAd.h"
#include "platform/framework/FrameworkComponent.h"
#include "platform/services/AdsService.h"
#include "shell/SharedTypes.h"

#include <functional>
#include <memory>
#include <string>

class AdsComponent : public platform::FrameworkComponent, public platform::IAdsInitializationListener
{
public:
    AdsComponent();
    ~AdsComponent() override;

    void InitAds();
    // A rewarded advert of this kind was watched to the end.
    void FinishWatchRewardAds(RewardAdsType rewardAdsType);
    // Shows the interstitial, then runs callBack (at once when the service is not ready).
    void ShowInterstitialAd(std::function<void()> callBack);

    void OnInitializationComplete() override;
    void OnInitializationFailed(platform::AdsInitializationError error, const std::string& message) override;

    InterstitialAd& Interstitial() { return *_interstitialAd; }
    const std::string& GameId() const { return _gameId; }
    void onDestroy() override;

    bool HasInitialized = false;
    // Advert revives watched in the current level play.
    int WatchAdsReviveTimes = 0;

private:
    std::string _androidGameId = "5126839";
    std::string _iOSGameId = "5126838";
    bool _testMode = true;
    std::unique_ptr<InterstitialAd> _interstitialAd;
    std::string _gameId;
};
