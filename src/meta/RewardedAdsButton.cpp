/*
 * Runs a cycle of load, offer, show and reward for one advert button. update waits until
 * AdsComponent is initialised and requests the load; the loaded notice enables the button, a click
 * goes to ShowAd, and a completed view pays the reward and loads the next advert. Disabling the
 * component withdraws its listeners, and enabling it starts the cycle again.
 */
#include "meta/RewardedAdsButton.h"

#include "meta/AdsComponent.h"
#include "platform/engine/Log.h"
#include "platform/framework/Template.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "shell/GameEntry.h"

void RewardedAdsButton::LoadProps(const platform::TemplateProps& props)
{
    const int type = props.getInt("rewardAdsType", static_cast<int>(_rewardAdsType));
    // A number outside the enum's range is ignored and the current kind stays, so the cast cannot
    // produce an unknown reward.
    if (type >= 0 && type <= static_cast<int>(RewardAdsType::FreeProp))
        _rewardAdsType = static_cast<RewardAdsType>(type);
    if (props.has("androidAdUnitId"))
        _androidAdUnitId = props.getString("androidAdUnitId");
    if (props.has("iOSAdUnitId"))
        _iOSAdUnitId = props.getString("iOSAdUnitId");
    _adUnitId = _androidAdUnitId;
}

platform::Button* RewardedAdsButton::button() const
{
    return gameObject().getComponent<platform::Button>();
}

platform::CanvasGroup* RewardedAdsButton::canvasGroup()
{
    return gameObject().getComponent<platform::CanvasGroup>();
}

void RewardedAdsButton::awake()
{
    // Added when the layout has none, because setButtomInteractable dims the button through this
    // group's alpha.
    if (canvasGroup() == nullptr)
        gameObject().addComponent<platform::CanvasGroup>();
    _adUnitId = _androidAdUnitId;
    setButtomInteractable(false);
    _hasLoadedAds = false;
}

void RewardedAdsButton::onEnable()
{
    // Shown again (a pooled screen): a fresh load once the service is ready.
    setButtomInteractable(false);
    // Lets update request a load again, since onDisable dropped the listeners of the earlier one.
    _hasLoadedAds = false;
}

void RewardedAdsButton::onDisable()
{
    cancelRequests();
    setButtomInteractable(false);
}

void RewardedAdsButton::onDestroy()
{
    cancelRequests();
    // The click listener survives hiding and is removed only here; 0 means none was added.
    if (platform::Button* b = button(); b != nullptr && _clickListener != 0)
        b->onClick.RemoveListener(_clickListener);
    _clickListener = 0;
}

void RewardedAdsButton::cancelRequests()
{
    auto& ads = platform::Services::Ads();
    // The object is both a load and a show listener, so each cast names the interface being
    // withdrawn.
    ads.RemoveListener(static_cast<const platform::IAdsLoadListener*>(this));
    ads.RemoveListener(static_cast<const platform::IAdsShowListener*>(this));
}

void RewardedAdsButton::update(float)
{
    if (_hasLoadedAds)
        return;
    AdsComponent* ads = GameEntry::Ads();
    if (ads != nullptr && ads->HasInitialized) {
        LoadAd();
        // Set as soon as the load is requested, not when the advert arrives, so that update asks
        // once per enabling and not every frame.
        _hasLoadedAds = true;
    }
}

void RewardedAdsButton::setButtomInteractable(bool on)
{
    if (platform::Button* b = button())
        b->setInteractable(on);
    if (platform::CanvasGroup* group = canvasGroup())
        group->setAlpha(on ? 1.0f : 0.7f);
}

bool RewardedAdsButton::IsClickable() const
{
    platform::Button* b = button();
    return b != nullptr && b->interactable();
}

void RewardedAdsButton::LoadAd()
{
    platform::logLine("Loading Ad: " + _adUnitId);
    platform::Services::Ads().Load(_adUnitId, this);
}

void RewardedAdsButton::OnAdsAdLoaded(const std::string& adUnitId)
{
    platform::logLine("Ad Loaded: " + adUnitId);
    // Notices for another advert unit are logged but do not enable this button.
    if (adUnitId != _adUnitId)
        return;
    // The listener is added with the first loaded advert. Later loads find the id set and skip
    // this, so one click does not call ShowAd several times.
    if (platform::Button* b = button(); b != nullptr && _clickListener == 0)
        _clickListener = b->onClick.AddListener([this] { ShowAd(); });
    setButtomInteractable(true);
}

void RewardedAdsButton::ShowAd()
{
    if (!IsClickable())
        return;
    // Switched off before the advert is requested, so a second click stops at the IsClickable
    // check above.
    setButtomInteractable(false);
    platform::Services::Ads().Show(_adUnitId, this);
}

void RewardedAdsButton::OnAdsShowComplete(const std::string& adUnitId, platform::AdsShowCompletionState state)
{
    // A view that did not run to completion ends here, without a reward.
    if (adUnitId != _adUnitId || state != platform::AdsShowCompletionState::Completed)
        return;
    platform::logLine("Rewarded Ad Completed");
    if (AdsComponent* ads = GameEntry::Ads())
        ads->FinishWatchRewardAds(_rewardAdsType);
    // The button has been off since ShowAd and comes back on when this load is reported.
    LoadAd();
}

void RewardedAdsButton::OnAdsFailedToLoad(const std::string& adUnitId, platform::AdsLoadError error,
                                          const std::string& message)
{
    platform::logLine("Error loading Ad Unit " + adUnitId + ": " + platform::ToString(error) + " - " +
                      message);
}

void RewardedAdsButton::OnAdsShowFailure(const std::string& adUnitId, platform::AdsShowError error,
                                         const std::string& message)
{
    platform::logLine("Error showing Ad Unit " + adUnitId + ": " + platform::ToString(error) + " - " +
                      message);
}
