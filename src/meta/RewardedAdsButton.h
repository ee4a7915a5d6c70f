#pragma once
// The advert offer on a button of a screen: dimmed and not clickable until its rewarded advert has
// loaded, shows it on click, and reports its reward kind to AdsComponent when it was watched to the
// end. Only the notices of its own requests reach it; hidden, it hears nothing.
#include "platform/engine/GameObject.h"
#include "platform/services/AdsService.h"
#include "shell/SharedTypes.h"

#include <string>

namespace platform {
class Button;
class CanvasGroup;
class TemplateProps;
} // namespace platform

class RewardedAdsButton : public platform::Component,
                          public platform::IAdsLoadListener,
                          public platform::IAdsShowListener
{
public:
    RewardedAdsButton() { wantsUpdate_ = true; }
    // Layout: {"rewardAdsType": 0..4} and optionally "androidAdUnitId", "iOSAdUnitId".
    void LoadProps(const platform::TemplateProps& props);
    void SetRewardAdsType(RewardAdsType type) { _rewardAdsType = type; }
    RewardAdsType GetRewardAdsType() const { return _rewardAdsType; }

    void LoadAd();
    void ShowAd();
    void setButtomInteractable(bool on);
    bool IsClickable() const;
    const std::string& AdUnitId() const { return _adUnitId; }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void update(float dt) override;

    void OnAdsAdLoaded(const std::string& adUnitId) override;
    void OnAdsFailedToLoad(const std::string& adUnitId, platform::AdsLoadError error,
                           const std::string& message) override;
    void OnAdsShowFailure(const std::string& adUnitId, platform::AdsShowError error,
                          const std::string& message) override;
    void OnAdsShowStart(const std::string&) override {}
    void OnAdsShowClick(const std::string&) override {}
    void OnAdsShowComplete(const std::string& adUnitId, platform::AdsShowCompletionState state) override;

private:
    void cancelRequests();
    platform::Button* button() const;
    platform::CanvasGroup* canvasGroup();

    std::string _androidAdUnitId = "Rewarded_Android";
    std::string _iOSAdUnitId = "Rewarded_iOS";
    RewardAdsType _rewardAdsType = RewardAdsType::TaskReward;
    std::string _adUnitId;
    bool _hasLoadedAds = false;
    int _clickListener = 0;
};
