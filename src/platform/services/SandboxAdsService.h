#pragma once
// The desktop's advertising service. Asked (the default in a window), a showing is a full-window
// overlay: a rewarded advert counts down 5 seconds with Skip (and Fail, to try a broken advert),
// then offers Close, which completes it; an interstitial has Close only. The other modes end every
// showing the same way for scripted runs; offline fails initialisation.
#include "platform/services/ServiceOverlay.h"
#include "platform/services/SimulatedAds.h"

#include <memory>

namespace platform {

enum class SandboxAdsMode
{
    Ask,
    Complete,
    Skip,
    Fail,
    Offline,
};

class SandboxAdsService final : public SimulatedAds
{
public:
    static inline const std::string OverlayName = "SandboxAdvertOverlay";
    static constexpr float RewardSeconds = 5;

    explicit SandboxAdsService(SandboxAdsMode mode);
    ~SandboxAdsService() override;

    SandboxAdsMode Mode() const { return mode_; }
    ServiceOverlay& Overlay() { return *overlay_; }
    // Seconds left before the reward of the showing advert ( 0 once Close is offered).
    float SecondsLeft() const { return left_; }

protected:
    std::optional<AdsInitializationError> initializationFailure() const override;
    void onShowOpened(const std::string& adUnitId) override;

private:
    void showOverlay(const std::string& adUnitId);
    void end(AdsShowCompletionState state);
    void tick(float realDt);

    SandboxAdsMode mode_;
    std::unique_ptr<ServiceOverlay> overlay_;
    float left_ = 0;
    bool offeringClose_ = false;
};

} // namespace platform
