/*
 * Plays the part of an advert network by ending each showing with a result chosen by the mode or
 * by the player's click. The scripted modes answer inside onShowOpened, while Ask queues
 * showOverlay, whose buttons and per-frame tick lead to the result. Each ending goes through
 * FinishShow or FailShow of the base class. left_ and offeringClose_ hold the countdown and are
 * reset whenever an overlay is prepared.
 */
#include "platform/services/SandboxAdsService.h"

#include "platform/engine/Log.h"
#include "platform/services/Services.h"

#include <cmath>

namespace platform {

SandboxAdsService::SandboxAdsService(SandboxAdsMode mode)
    : mode_(mode), overlay_(std::make_unique<ServiceOverlay>(OverlayName))
{
}

SandboxAdsService::~SandboxAdsService()
{
    // Queued calls capture this, so they are dropped before the object goes.
    Services::Queue().CancelFor(this);
}

std::optional<AdsInitializationError> SandboxAdsService::initializationFailure() const
{
    if (mode_ == SandboxAdsMode::Offline)
        return AdsInitializationError::InternalError;
    return std::nullopt;
}

void SandboxAdsService::onShowOpened(const std::string& adUnitId)
{
    switch (mode_) {
    case SandboxAdsMode::Complete:
    case SandboxAdsMode::Offline:
        return FinishShow(AdsShowCompletionState::Completed);
    case SandboxAdsMode::Skip:
        return FinishShow(AdsShowCompletionState::Skipped);
    case SandboxAdsMode::Fail:
        return FailShow(AdsShowError::VideoPlayerError, "the sandbox advert failed");
    case SandboxAdsMode::Ask:
        // The advert comes up on the next frame, never inside the request.
        Services::Queue().Post(this, [this, adUnitId] { showOverlay(adUnitId); });
        return;
    }
}

void SandboxAdsService::showOverlay(const std::string& adUnitId)
{
    // This runs from the queue, so the showing it was posted for may have ended or given way to
    // another.
    if (Showing() != adUnitId)
        return;
    const bool interstitial = IsInterstitialUnit(adUnitId);
    // An interstitial starts out closable, which also makes tick return at once; a rewarded advert
    // has to count down first.
    offeringClose_ = interstitial;
    left_ = interstitial ? 0 : RewardSeconds;
    std::vector<ServiceOverlay::ButtonDef> buttons;
    std::string body;
    if (interstitial) {
        body = "Sandbox interstitial\n\n" + adUnitId;
        buttons = {{"Close", "Close", [this] { end(AdsShowCompletionState::Completed); }}};
    } else {
        body = "Sandbox advert\n\nReward in 5 s";
        buttons = {{"Skip", "Skip", [this] { end(AdsShowCompletionState::Skipped); }},
                   {"Fail", "Fail", [this] {
                        // Hidden before the failure is passed on, so the window is no longer up
                        // when FailShow runs.
                        overlay_->Hide();
                        logf("sandbox advert: failed");
                        FailShow(AdsShowError::VideoPlayerError, "the sandbox advert failed");
                    }}};
    }
    if (!overlay_->Show("Sandbox advert \xE2\x80\x94 nothing is tracked", body, std::move(buttons), true,
                        [this](float dt) { tick(dt); }))
        FailShow(AdsShowError::AlreadyShowing, "another window is up");
}

void SandboxAdsService::tick(float realDt)
{
    if (offeringClose_)
        return;
    left_ -= realDt;
    if (left_ > 0) {
        // Rounded up, so 4.2 seconds left reads as 5 and the text never shows 0 while time
        // remains.
        overlay_->SetBody("Sandbox advert\n\nReward in " +
                          std::to_string(static_cast<int>(std::ceil(left_))) + " s");
        return;
    }
    left_ = 0;
    // Stops further ticks from counting, so Skip and Fail are swapped for Close just once.
    offeringClose_ = true;
    overlay_->SetBody("Sandbox advert\n\nReward earned");
    overlay_->SetButtons({{"Close", "Close", [this] { end(AdsShowCompletionState::Completed); }}});
}

void SandboxAdsService::end(AdsShowCompletionState state)
{
    // The window goes first, so FinishShow runs with the overlay free to be shown again.
    overlay_->Hide();
    logf("sandbox advert: %s", ToString(state));
    FinishShow(state);
}

} // namespace platform
