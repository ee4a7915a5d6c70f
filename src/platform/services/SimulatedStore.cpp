/*
 * Simulates a shop's purchase flow for one listener at a time. InitiatePurchase opens a purchase,
 * Resolve answers it, and an approval becomes a transaction in unfinished_ that is delivered
 * through the shared queue. It leaves the list when ProcessPurchase answers Complete or
 * ConfirmPendingPurchase names it. Queued calls read listener_ when they run, so a change of
 * listener has to cancel what waits for the old one.
 */
#include "platform/services/SimulatedStore.h"

#include "platform/services/Services.h"

#include <algorithm>

namespace platform {

// The pointer leads into products_, so it holds until the next Initialize replaces the list.
const ProductDefinition* SimulatedStore::Product(const std::string& id) const
{
    for (const auto& p : products_)
        if (p.id == id)
            return &p;
    return nullptr;
}

void SimulatedStore::Initialize(const std::vector<ProductDefinition>& consumables, IStoreListener* listener)
{
    if (listener_ != nullptr && listener_ != listener)
        Services::Queue().CancelFor(listener_);
    listener_ = listener;
    products_ = consumables;
    open_.clear();
    if (auto failure = initializationFailure()) {
        initialized_ = false;
        Services::Queue().Post(listener_, [this, reason = *failure] {
            if (listener_ != nullptr)
                listener_->OnInitializeFailed(reason);
        });
        return;
    }
    initialized_ = true;
    // Due in one frame, while the redeliveries below wait two, so OnInitialized is heard before
    // the old transactions.
    Services::Queue().Post(listener_, [this] {
        if (listener_ != nullptr)
            listener_->OnInitialized();
    });
    // As a real store does after a restart: whatever was bought and never answered comes again.
    for (const Transaction& t : unfinished_)
        deliver(t, 2);
}

void SimulatedStore::InitiatePurchase(const std::string& productId)
{
    requested_.push_back(productId);
    if (!initialized_)
        return fail(productId, PurchaseFailureReason::PurchasingUnavailable);
    if (Product(productId) == nullptr)
        return fail(productId, PurchaseFailureReason::ProductUnavailable);
    if (!open_.empty())
        return fail(productId, PurchaseFailureReason::ExistingPurchasePending);
    // Set before the hook, so an override may call Resolve from inside it.
    open_ = productId;
    onPurchaseOpened(productId);
}

void SimulatedStore::Resolve(Outcome outcome)
{
    if (open_.empty())
        return;
    // A copy, because open_ is emptied before the id is used.
    const std::string productId = open_;
    open_.clear();
    switch (outcome) {
    case Outcome::Approve:
        CompleteElsewhere(productId);
        break;
    case Outcome::Cancel:
        fail(productId, PurchaseFailureReason::UserCancelled);
        break;
    case Outcome::Decline:
        fail(productId, PurchaseFailureReason::PaymentDeclined);
        break;
    }
}

std::string SimulatedStore::CompleteElsewhere(const std::string& productId)
{
    Transaction t{newTransactionId(), productId};
    // Kept before it is delivered: a run that dies now gets it again at the next start.
    unfinished_.push_back(t);
    onUnfinishedChanged();
    // Before initialisation the transaction just waits in the list, and the next successful
    // Initialize delivers it.
    if (initialized_)
        deliver(t, 1);
    return t.transactionId;
}

void SimulatedStore::RedeliverUnfinished()
{
    if (initialized_)
        for (const Transaction& t : unfinished_)
            deliver(t, 1);
}

void SimulatedStore::deliver(const Transaction& t, int framesLater)
{
    // The transaction is captured by value, as its list entry may be gone when the call runs.
    // After RedeliverUnfinished the same id can be queued twice, so a listener must cope with
    // hearing it again.
    Services::Queue().Post(
        listener_,
        [this, t] {
            if (listener_ == nullptr)
                return;
            const PurchaseProcessingResult r = listener_->ProcessPurchase({t.productId, t.transactionId});
            if (r == PurchaseProcessingResult::Complete && answerReachesStore())
                finish(t.transactionId);
        },
        framesLater);
}

void SimulatedStore::fail(const std::string& productId, PurchaseFailureReason reason)
{
    Services::Queue().Post(listener_, [this, productId, reason] {
        if (listener_ != nullptr)
            listener_->OnPurchaseFailed(productId, reason);
    });
}

void SimulatedStore::ConfirmPendingPurchase(const std::string& transactionId)
{
    finish(transactionId);
}

void SimulatedStore::finish(const std::string& transactionId)
{
    auto it = std::find_if(unfinished_.begin(), unfinished_.end(),
                           [&](const Transaction& t) { return t.transactionId == transactionId; });
    // An id already finished is ignored, so a second Complete for it does not raise finished_
    // again.
    if (it == unfinished_.end())
        return;
    unfinished_.erase(it);
    ++finished_;
    onUnfinishedChanged();
}

void SimulatedStore::RemoveListener(IStoreListener* listener)
{
    if (listener_ != listener || listener == nullptr)
        return;
    Services::Queue().CancelFor(listener_);
    listener_ = nullptr;
    // unfinished_ is left alone: those transactions come back with the next successful Initialize.
    initialized_ = false;
    open_.clear();
}

} // namespace platform
