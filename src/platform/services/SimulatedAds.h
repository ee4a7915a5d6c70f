#pragma once
// An advertising service that lives on this machine: what the scripted fake and the desktop
// sandbox share. A unit must be loaded before it shows and is used up by the showing; one advert
// shows at a time; every notice goes to the listener of its own request.
#include "platform/services/AdsService.h"

#include <optional>
#include <string>
#include <vector>

namespace platform {

class SimulatedAds : public IAdsService
{
public:
    void Initialize(const std::string& gameId, bool testMode, IAdsInitializationListener* listener) override;
    bool IsInitialized() const override { return initialized_; }
    void Load(const std::string& adUnitId, IAdsLoadListener* listener) override;
    void Show(const std::string& adUnitId, IAdsShowListener* listener) override;
    void RemoveListener(const void* listener) override;

    // The unit showing now ("" when none) and how it ends.
    const std::string& Showing() const { return showing_; }
    void FinishShow(AdsShowCompletionState state);
    void FailShow(AdsShowError error, const std::string& message);

    const std::vector<std::string>& LoadRequests() const { return loads_; }
    const std::vector<std::string>& ShowRequests() const { return shows_; }
    const std::string& GameId() const { return gameId_; }

protected:
    virtual std::optional<AdsInitializationError> initializationFailure() const { return std::nullopt; }
    virtual std::optional<AdsLoadError> loadFailure(const std::string& /*adUnitId*/) const
    {
        return std::nullopt;
    }
    // A showing has started: end it now or later with FinishShow / FailShow.
    virtual void onShowOpened(const std::string& adUnitId) = 0;

private:
    // Ends the showing in hand: its listener (nullptr when none was showing) and its unit.
    IAdsShowListener* endShow(std::string& unit);

    IAdsInitializationListener* initListener_ = nullptr;
    IAdsShowListener* showListener_ = nullptr;
    std::vector<std::string> loaded_;
    std::vector<std::string> loads_;
    std::vector<std::string> shows_;
    std::string showing_;
    std::string gameId_;
    bool initialized_ = false;
};

} // namespace platform
