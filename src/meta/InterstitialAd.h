#pragma once
// The interstitial advert: loaded once the advertising service is ready, shown on request, and
// the caller's callback run when it ends however it ends (or at once when none is loaded).
#include "platform/services/AdsService.h"

#include <functional>
#include <string>

class InterstitialAd : public platform::IAdsLoadListener, public platform::IAdsShowListener
{
public:
    ~InterstitialAd() override;

    void InterstitialInit();
    void LoadAd();
    void ShowInterstitialAd(std::function<void()> callBack);
    void InvokeFinishCall();
    bool HasLoaded() const { return _adHasLoaded; }
    const std::string& AdUnitId() const { return _adUnitId; }

    void OnAdsAdLoaded(const std::string& adUnitId) override;
    void OnAdsFailedToLoad(const std::string& adUnitId, platform::AdsLoadError error,
                           const std::string& message) override;
    void OnAdsShowFailure(const std::string& adUnitId, platform::AdsShowError error,
                          const std::string& message) override;
    void OnAdsShowStart(const std::string&) override {}
    void OnAdsShowClick(const std::string&) override {}
    void OnAdsShowComplete(const std::string& adUnitId, platform::AdsShowCompletionState state) override;

private:
    std::string _androidAdUnitId = "Interstitial_Android";
    std::string _iOsAdUnitId = "Interstitial_iOS";
    std::string _adUnitId;
    bool _adHasLoaded = false;
    std::function<void()> _finishCallBack;
};
