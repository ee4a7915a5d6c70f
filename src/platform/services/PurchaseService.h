#pragma once
// The in-app purchase service: consumable products by id, purchases that complete (or fail) later,
// and transactions the store keeps until the game answers that it has delivered them. A store
// re-delivers every unfinished transaction after the next start, so the game must recognise one it
// has already granted.
#include <string>
#include <vector>

namespace platform {

enum class InitializationFailureReason
{
    PurchasingUnavailable,
    NoProductsAvailable,
    AppNotKnown,
};

enum class PurchaseFailureReason
{
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown,
};

const char* ToString(InitializationFailureReason reason);
const char* ToString(PurchaseFailureReason reason);

// Complete: delivered, the store may forget it. Pending: not yet; the store keeps it (and delivers
// it again after the next start) until ConfirmPendingPurchase.
enum class PurchaseProcessingResult
{
    Complete,
    Pending,
};

// A consumable product. A phone's store has its own title and price; a local one shows these.
struct ProductDefinition
{
    std::string id;
    std::string title;
    std::string price; // price text
};

struct PurchaseEventArgs
{
    std::string productId;
    std::string transactionId; // unique per purchase, the same on every re-delivery
};

class IStoreListener
{
public:
    virtual ~IStoreListener() = default;
    virtual void OnInitialized() = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
    virtual PurchaseProcessingResult ProcessPurchase(const PurchaseEventArgs& args) = 0;
    virtual void OnPurchaseFailed(const std::string& productId, PurchaseFailureReason reason) = 0;
};

class IPurchaseService
{
public:
    virtual ~IPurchaseService() = default;
    // Registers the consumable products and starts. The listener hears OnInitialized or
    // OnInitializeFailed, and after a success every transaction left unfinished before.
    virtual void Initialize(const std::vector<ProductDefinition>& consumables, IStoreListener* listener) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void InitiatePurchase(const std::string& productId) = 0;
    virtual void ConfirmPendingPurchase(const std::string& transactionId) = 0;
    // Nothing more reaches the listener (it is going away).
    virtual void RemoveListener(IStoreListener* listener) = 0;
};

} // namespace platform
