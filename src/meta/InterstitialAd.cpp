/*
 * Loads one interstitial advert, shows it on request and runs the caller's callback when the
 * showing ends or cannot happen. InterstitialInit sets the unit id that LoadAd and the show call
 * use, so it comes first. Each showing needs its own LoadAd beforehand.
 */
#include "meta/InterstitialAd.h"

#include "platform/engine/Log.h"
#include "platform/services/Services.h"

InterstitialAd::~InterstitialAd()
{
    // The object listens in two roles, and each cast selects the one to remove.
    platform::Services::Ads().RemoveListener(static_cast<const platform::IAdsLoadListener*>(this));
    platform::Services::Ads().RemoveListener(static_cast<const platform::IAdsShowListener*>(this));
}

void InterstitialAd::InterstitialInit()
{
    _adUnitId = _androidAdUnitId; // no iOS build
    _adHasLoaded = false;
}

void InterstitialAd::LoadAd()
{
    platform::logLine("Loading Ad: " + _adUnitId);
    platform::Services::Ads().Load(_adUnitId, this);
}

void InterstitialAd::OnAdsAdLoaded(const std::string& adUnitId)
{
    if (adUnitId == _adUnitId)
        _adHasLoaded = true;
}

void InterstitialAd::OnAdsFailedToLoad(const std::string& adUnitId, platform::AdsLoadError error,
                                       const std::string& message)
{
    platform::logLine("Error loading Ad Unit: " + adUnitId + " - " + platform::ToString(error) + " - " +
                      message);
    _adHasLoaded = false;
}

void InterstitialAd::ShowInterstitialAd(std::function<void()> callBack)
{
    // With no advert ready the callback runs inside this call, so the caller's flow goes on
    // without one.
    if (!_adHasLoaded) {
        if (callBack)
            callBack();
        return;
    }
    _finishCallBack = std::move(callBack);
    // A showing uses the advert up; the next request runs its callback at once.
    _adHasLoaded = false;
    platform::logLine("Showing Ad: " + _adUnitId);
    platform::Services::Ads().Show(_adUnitId, this);
}

void InterstitialAd::InvokeFinishCall()
{
    // Emptied before the call, so a callback that requests another showing can store its own
    // without losing it here.
    auto callBack = std::move(_finishCallBack);
    _finishCallBack = nullptr;
    if (callBack)
        callBack();
}

void InterstitialAd::OnAdsShowFailure(const std::string& adUnitId, platform::AdsShowError error,
                                      const std::string& message)
{
    platform::logLine("Error showing Ad Unit " + adUnitId + ": " + platform::ToString(error) + " - " +
                      message);
    // A failed showing still counts as finished, or the caller would wait forever.
    InvokeFinishCall();
}

void InterstitialAd::OnAdsShowComplete(const std::string&, platform::AdsShowCompletionState)
{
    // The completion state is ignored: a skipped advert continues the game like a watched one.
    InvokeFinishCall();
}
