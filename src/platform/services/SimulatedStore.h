#pragma once
// A store that lives on this machine: what the scripted fake and the desktop sandbox share. It
// keeps a transaction until the game answers Complete (or confirms it later), delivers every
// unfinished one again after the next Initialize, and refuses what a real store refuses (before
// initialisation, an unknown product, a second purchase while one is open).
#include "platform/services/PurchaseService.h"

#include <optional>
#include <string>
#include <vector>

namespace platform {

class SimulatedStore : public IPurchaseService
{
public:
    struct Transaction
    {
        std::string transactionId;
        std::string productId;
    };
    enum class Outcome
    {
        Approve,
        Cancel,
        Decline,
    };

    void Initialize(const std::vector<ProductDefinition>& consumables, IStoreListener* listener) override;
    bool IsInitialized() const override { return initialized_; }
    void InitiatePurchase(const std::string& productId) override;
    void ConfirmPendingPurchase(const std::string& transactionId) override;
    void RemoveListener(IStoreListener* listener) override;

    // The purchase waiting for the player's answer ("" when none).
    const std::string& OpenPurchase() const { return open_; }
    // Answers the open purchase: approved -> a new transaction delivered; otherwise a failure.
    void Resolve(Outcome outcome);
    // A purchase completed outside this run's request (another device, a payment approved later):
    // a new transaction, delivered like any other.
    std::string CompleteElsewhere(const std::string& productId);
    // Delivers every unfinished transaction again, as a store does when it is unsure it was heard.
    void RedeliverUnfinished();

    const std::vector<Transaction>& Unfinished() const { return unfinished_; }
    const std::vector<std::string>& Requested() const { return requested_; }
    int FinishedCount() const { return finished_; }
    const ProductDefinition* Product(const std::string& id) const;

protected:
    // No value: initialisation succeeds.
    virtual std::optional<InitializationFailureReason> initializationFailure() const { return std::nullopt; }
    // A purchase has been opened: answer it now or later with Resolve.
    virtual void onPurchaseOpened(const std::string& productId) = 0;
    // The unfinished list changed (keep it where the next run finds it).
    virtual void onUnfinishedChanged() {}
    // False: the game's answer is lost on the way (a run killed before it reached the store).
    virtual bool answerReachesStore() const { return true; }
    virtual std::string newTransactionId() = 0;

    std::vector<Transaction> unfinished_;

private:
    void deliver(const Transaction& t, int framesLater);
    void fail(const std::string& productId, PurchaseFailureReason reason);
    void finish(const std::string& transactionId);

    IStoreListener* listener_ = nullptr;
    std::vector<ProductDefinition> products_;
    std::vector<std::string> requested_;
    std::string open_;
    bool initialized_ = false;
    int finished_ = 0;
};

} // namespace platform
