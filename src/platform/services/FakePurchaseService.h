#pragma once
// The scripted store of the tests. Purchases are approved unless a script says otherwise; with
// HoldPurchases the test answers each one itself (Resolve). The unfinished transactions stay in this
// object, so a test that keeps it across two runs of the game sees them re-delivered.
#include "platform/services/SimulatedStore.h"

#include <deque>

namespace platform {

class FakePurchaseService final : public SimulatedStore
{
public:
    void FailInitialization(std::optional<InitializationFailureReason> reason) { initFailure_ = reason; }
    // Answers for the next purchases, in order; when they run out: approve, or wait (held).
    void Script(Outcome outcome) { script_.push_back(outcome); }
    void HoldPurchases(bool hold) { hold_ = hold; }
    // The game's answers never reach the store (a run killed right after it granted).
    void LoseAnswers(bool lose) { loseAnswers_ = lose; }

protected:
    std::optional<InitializationFailureReason> initializationFailure() const override { return initFailure_; }
    void onPurchaseOpened(const std::string& productId) override;
    bool answerReachesStore() const override { return !loseAnswers_; }
    std::string newTransactionId() override { return "fake-" + std::to_string(++serial_); }

private:
    std::optional<InitializationFailureReason> initFailure_;
    std::deque<Outcome> script_;
    bool hold_ = false;
    bool loseAnswers_ = false;
    int serial_ = 0;
};

} // namespace platform
