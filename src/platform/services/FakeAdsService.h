#pragma once
// The scripted advertising service of the tests: initialises, loads and completes every showing
// unless told otherwise; with HoldShows the test ends each showing itself.
#include "platform/services/SimulatedAds.h"

#include <deque>

namespace platform {

class FakeAdsService final : public SimulatedAds
{
public:
    void FailInitialization(bool fail) { failInit_ = fail; }
    void FailLoads(bool fail) { failLoads_ = fail; }
    // Endings for the next showings, in order; when they run out: completed, or wait (held).
    void Script(AdsShowCompletionState state) { script_.push_back(state); }
    void HoldShows(bool hold) { hold_ = hold; }

protected:
    std::optional<AdsInitializationError> initializationFailure() const override
    {
        return failInit_ ? std::optional(AdsInitializationError::InternalError) : std::nullopt;
    }
    std::optional<AdsLoadError> loadFailure(const std::string&) const override
    {
        return failLoads_ ? std::optional(AdsLoadError::NoFill) : std::nullopt;
    }
    void onShowOpened(const std::string&) override
    {
        if (!script_.empty()) {
            AdsShowCompletionState s = script_.front();
            script_.pop_front();
            FinishShow(s);
        } else if (!hold_) {
            FinishShow(AdsShowCompletionState::Completed);
        }
    }

private:
    std::deque<AdsShowCompletionState> script_;
    bool failInit_ = false;
    bool failLoads_ = false;
    bool hold_ = false;
};

} // namespace platform
