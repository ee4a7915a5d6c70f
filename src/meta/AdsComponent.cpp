/*
 * Starts the advertising service, with this component as its listener, and passes on the results
 * of adverts. InitAds leads to one of the two initialization callbacks; success loads the first
 * interstitial and sets HasInitialized, which decides whether ShowInterstitialAd shows an advert
 * or goes straight to the callback. Finished rewarded adverts are sorted by kind into a direct
 * reward or an event.
 */
#include "meta/AdsComponent.h"

#include "meta/LifeComponent.h"
#include "meta/TaskComponent.h"
#include "platform/engine/Log.h"
#include "platform/framework/EventComponent.h"
#include "platform/services/Services.h"
#include "shell/GameEntry.h"
#include "shell/GameEvents.h"

AdsComponent::AdsComponent() : _interstitialAd(std::make_unique<InterstitialAd>()) {}

AdsComponent::~AdsComponent() = default;

void AdsComponent::InitAds()
{
    HasInitialized = false;
    _gameId = _androidGameId; // no iOS build
    // Set up before the service starts, because OnInitializationComplete loads an advert through
    // it.
    _interstitialAd->InterstitialInit();
    platform::Services::Ads().Initialize(_gameId, _testMode, this);
}

void AdsComponent::OnInitializationComplete()
{
    platform::logLine("Ads initialization complete.");
    _interstitialAd->LoadAd();
    HasInitialized = true;
}

void AdsComponent::OnInitializationFailed(platform::AdsInitializationError error, const std::string& message)
{
    platform::logLine(std::string("Ads Initialization Failed: ") + platform::ToString(error) + " - " +
                      message);
}

void AdsComponent::FinishWatchRewardAds(RewardAdsType rewardAdsType)
{
    auto* ev = GameEntry::Event();
    switch (rewardAdsType) {
    case RewardAdsType::TaskReward:
        if (auto* tasks = GameEntry::Task())
            tasks->AchieveTarget(TaskAchieveType::WatchAds, 1);
        break;
    case RewardAdsType::RefillLife:
        if (auto* life = GameEntry::Life())
            life->RefillLife();
        // Fired after the refill, so listeners that read the lives see the new state.
        if (ev != nullptr)
            ev->Fire(this, LifeUpdateEventArgs::Create());
        break;
    case RewardAdsType::Revive:
    case RewardAdsType::DoubleDaily:
    case RewardAdsType::FreeProp:
        // The kind travels with it: only the screen that offered this kind acts on it.
        if (ev != nullptr)
            ev->Fire(this, ReviveRewardAdsCompleteEventArgs::Create(rewardAdsType));
        break;
    }
}

void AdsComponent::ShowInterstitialAd(std::function<void()> callBack)
{
    if (HasInitialized) {
        _interstitialAd->ShowInterstitialAd(std::move(callBack));
        return;
    }
    // Not initialized: the callback runs within this call, so the caller's flow goes on without an
    // advert. An empty callback is allowed.
    if (callBack)
        callBack();
}

void AdsComponent::onDestroy()
{
    // Unregistered before the interstitial is released, since the completion callback uses it.
    platform::Services::Ads().RemoveListener(static_cast<const platform::IAdsInitializationListener*>(this));
    _interstitialAd.reset();
    FrameworkComponent::onDestroy();
}
