/*
 * Plays the part of an advertising network: requests change local state and post their answer to
 * the shared queue, so a listener hears back on a later frame. Show moves a unit from loaded_ to
 * showing_, where it stays until FinishShow or FailShow takes it out through endShow. The derived
 * class decides what fails and, through onShowOpened, when a showing ends.
 */
#include "platform/services/SimulatedAds.h"

#include "platform/services/Services.h"

#include <algorithm>
#include <utility>

namespace platform {

void SimulatedAds::Initialize(const std::string& gameId, bool, IAdsInitializationListener* listener)
{
    initListener_ = listener;
    gameId_ = gameId;
    if (auto failure = initializationFailure()) {
        Services::Queue().Post(listener, [listener, error = *failure] {
            listener->OnInitializationFailed(error, "the advertising service is offline");
        });
        return;
    }
    // The service counts as initialised once this call runs, not at the request: a Load made in
    // the same frame as the first Initialize is answered with InitializeFailed.
    Services::Queue().Post(listener, [this, listener] {
        initialized_ = true;
        listener->OnInitializationComplete();
    });
}

void SimulatedAds::Load(const std::string& adUnitId, IAdsLoadListener* listener)
{
    loads_.push_back(adUnitId);
    std::optional<AdsLoadError> failure =
        initialized_ ? loadFailure(adUnitId) : AdsLoadError::InitializeFailed;
    if (failure) {
        Services::Queue().Post(listener, [listener, adUnitId, error = *failure] {
            listener->OnAdsFailedToLoad(adUnitId, error, "no advert for this unit");
        });
        return;
    }
    Services::Queue().Post(listener, [this, listener, adUnitId] {
        // Kept once per unit, so two loads before a showing still give one showing.
        if (std::find(loaded_.begin(), loaded_.end(), adUnitId) == loaded_.end())
            loaded_.push_back(adUnitId);
        listener->OnAdsAdLoaded(adUnitId);
    });
}

void SimulatedAds::Show(const std::string& adUnitId, IAdsShowListener* listener)
{
    shows_.push_back(adUnitId);
    // The message is captured as a bare pointer, so it must be a literal that outlives the queued
    // call.
    auto refuse = [&](AdsShowError error, const char* message) {
        Services::Queue().Post(listener, [listener, adUnitId, error, message] {
            listener->OnAdsShowFailure(adUnitId, error, message);
        });
    };
    if (!initialized_)
        return refuse(AdsShowError::NotInitialized, "not initialised");
    if (!showing_.empty())
        return refuse(AdsShowError::AlreadyShowing, "another advert is showing");
    auto it = std::find(loaded_.begin(), loaded_.end(), adUnitId);
    if (it == loaded_.end())
        return refuse(AdsShowError::NotReady, "the unit is not loaded");
    loaded_.erase(it);
    showing_ = adUnitId;
    showListener_ = listener;
    // Posted before onShowOpened, so if a derived class ends the showing at once, the start is
    // still heard before the end.
    Services::Queue().Post(listener, [listener, adUnitId] { listener->OnAdsShowStart(adUnitId); });
    onShowOpened(adUnitId);
}

IAdsShowListener* SimulatedAds::endShow(std::string& unit)
{
    if (showing_.empty())
        return nullptr;
    unit = std::move(showing_);
    // A moved-from string has no promised content, and an empty showing_ is what marks the service
    // as free.
    showing_.clear();
    return std::exchange(showListener_, nullptr);
}

void SimulatedAds::FinishShow(AdsShowCompletionState state)
{
    std::string unit;
    // Null when nothing is showing, or when RemoveListener took the listener away; in the second
    // case the showing has still ended.
    if (IAdsShowListener* listener = endShow(unit))
        Services::Queue().Post(listener,
                               [listener, unit, state] { listener->OnAdsShowComplete(unit, state); });
}

void SimulatedAds::FailShow(AdsShowError error, const std::string& message)
{
    std::string unit;
    if (IAdsShowListener* listener = endShow(unit))
        Services::Queue().Post(
            listener, [listener, unit, error, message] { listener->OnAdsShowFailure(unit, error, message); });
}

void SimulatedAds::RemoveListener(const void* listener)
{
    Services::Queue().CancelFor(listener);
    if (showListener_ == listener)
        showListener_ = nullptr; // the showing goes on, unheard
    if (initListener_ == listener)
        initListener_ = nullptr;
}

} // namespace platform
