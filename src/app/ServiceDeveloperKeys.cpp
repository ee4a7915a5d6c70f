/*
 * Starts a shop purchase or a rewarded advert from a key press or from one scripted request, as
 * long as the menu is the current procedure. update() polls for both and begins at most one per
 * call. A purchase goes to the store in a single call, whereas an advert returns through the
 * listener callbacks: loaded leads to Show, and a completed show to the reward.
 */
#include "app/ServiceDeveloperKeys.h"

#include "app/ProcedureMenu.h"
#include "levels/DRPay.h"
#include "meta/AdsComponent.h"
#include "meta/InAppPurchaseComponent.h"
#include "meta/KelvoraUtility.h"
#include "meta/StoreComponent.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/framework/ProcedureComponent.h"
#include "platform/services/Services.h"
#include "shell/GameEntry.h"

#include <cstdlib>

namespace {
// dynamic_cast turns a null pointer into null, so having no current procedure simply reads as not
// being on the menu.
bool onMenu()
{
    auto* procedure = GameEntry::Procedure();
    auto* current = procedure != nullptr ? procedure->CurrentProcedure() : nullptr;
    return dynamic_cast<ProcedureMenu*>(current) != nullptr;
}
} // namespace

ServiceDeveloperKeys::ServiceDeveloperKeys()
{
    wantsUpdate_ = true;
    // getenv gives null for an unset variable, and a string must not be built from null.
    if (const char* v = std::getenv("MARBLE_DEV_SERVICE"))
        _pendingEnv = v;
}

void ServiceDeveloperKeys::update(float)
{
    if (!onMenu())
        return;
    auto& input = platform::Engine::instance().input();
    // The scripted request waits for the menu to have settled.
    const bool settled = GameEntry::Procedure()->CurrentProcedureTime() > 1.5f;
    const bool storeReady =
        GameEntry::InAppPurchase() != nullptr && GameEntry::InAppPurchase()->HasInitialized();
    const bool adsReady = GameEntry::Ads() != nullptr && GameEntry::Ads()->HasInitialized;
    // A scripted request stays pending until its service is ready. Clearing it before the call
    // makes it run once, and a key press drops it as well. F3 wins when both keys go down
    // together.
    if (storeReady && (input.getKeyDown(platform::Key::F3) || (settled && _pendingEnv == "buy"))) {
        _pendingEnv.clear();
        BuyFirstEntry();
    } else if (adsReady && (input.getKeyDown(platform::Key::F4) || (settled && _pendingEnv == "advert"))) {
        _pendingEnv.clear();
        WatchAdvert();
    }
}

void ServiceDeveloperKeys::BuyFirstEntry()
{
    StoreComponent* store = GameEntry::Store();
    if (store == nullptr)
        return;
    const auto items = store->GetDisplayItems();
    if (items.empty())
        return;
    const DRPay& row = *items.front();
    const std::vector<AwardItemData> contents = KelvoraUtility::ConvertStoreToAwardData(row);
    platform::logf("developer: buying shop entry %d", row.Id());
    store->Buy(contents, row.Id(), row.Sku_Id(), row.Limit(), row.Discounted_price());
}

void ServiceDeveloperKeys::WatchAdvert()
{
    platform::logLine("developer: watching a rewarded advert");
    platform::Services::Ads().Load(AdUnitId, this);
}

void ServiceDeveloperKeys::OnAdsAdLoaded(const std::string& adUnitId)
{
    if (adUnitId == AdUnitId)
        platform::Services::Ads().Show(AdUnitId, this);
}

void ServiceDeveloperKeys::OnAdsShowComplete(const std::string& adUnitId,
                                             platform::AdsShowCompletionState state)
{
    // Any other completion state ends without a reward.
    if (adUnitId == AdUnitId && state == platform::AdsShowCompletionState::Completed)
        if (AdsComponent* ads = GameEntry::Ads())
            ads->FinishWatchRewardAds(RewardAdsType::TaskReward);
}

void ServiceDeveloperKeys::onDestroy()
{
    // This object is both kinds of listener, so the cast says which registration is meant.
    platform::Services::Ads().RemoveListener(static_cast<const platform::IAdsLoadListener*>(this));
    platform::Services::Ads().RemoveListener(static_cast<const platform::IAdsShowListener*>(this));
}
