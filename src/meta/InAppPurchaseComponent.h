#pragma once
// The game's side of the in-app purchase service: the fourteen consumable products, the purchase
// request, and the delivery of every completed transaction by its product id. A transaction is
// granted once: its id goes into the purchase ledger before the store hears it is delivered, and a
// re-delivered one is only acknowledged.
#include "meta/PurchaseLedger.h"
#include "platform/framework/FrameworkComponent.h"
#include "platform/services/PurchaseService.h"

#include <array>
#include <functional>
#include <string>

// The values of DRPay.Sku_Id.
enum class PurchaseType : int
{
    BeginnerGift = 12001,
    DailyGift = 13001,
    WeeklyGift = 14001,
    Gold2000 = 11001,
    Gold5000 = 11002,
    Gold10000 = 11003,
    Gold20000 = 11004,
    Gold40000 = 11005,
    Gold80000 = 11006,
    Gift999 = 15001,
    Gift1999 = 15002,
    Gift3999 = 15003,
    Gift7999 = 15004,
    Gift9999 = 15005,
};

class InAppPurchaseComponent : public platform::FrameworkComponent, public platform::IStoreListener
{
public:
    // Delivers a completed purchase of the product the request was for: the "Pay" row granted, or
    // 0 when nothing could be.
    using PurchaseCallBack = std::function<int(const std::string& productId)>;

    const std::string BeginnerGift = "com.nimbrel.brondale.bd_beginner_gift_199";
    const std::string DailyGift = "com.nimbrel.brondale.bd_daily_gift_99";
    const std::string WeeklyGift = "com.nimbrel.brondale.bd_weekly_gift_399";
    const std::string Gold2000 = "com.nimbrel.brondale.bd_gold_199";
    const std::string Gold5000 = "com.nimbrel.brondale.bd_gold_499";
    const std::string Gold10000 = "com.nimbrel.brondale.bd_gold_799";
    const std::string Gold20000 = "com.nimbrel.brondale.bd_gold_1499";
    const std::string Gold40000 = "com.nimbrel.brondale.bd_gold_2799";
    const std::string Gold80000 = "com.nimbrel.brondale.bd_gold_4999";
    const std::string Gift999 = "com.nimbrel.brondale.bd_treasure_gift_999";
    const std::string Gift1999 = "com.nimbrel.brondale.bd_gift_1999";
    const std::string Gift3999 = "com.nimbrel.brondale.bd_treasure_gift_3999";
    const std::string Gift7999 = "com.nimbrel.brondale.bd_treasure_gift_7999";
    const std::string Gift9999 = "com.nimbrel.brondale.bd_treasure_gift_9999";

    struct Product
    {
        PurchaseType Type;
        const char* Id;
    };
    // The products in registration order.
    static const std::array<Product, 14>& Products();
    // The product id of a Sku_Id; "" for a value that is no PurchaseType.
    static std::string ProductIdOf(int purchaseType);

    // Start-up: registers the products (titles and prices from the shop catalogue) and initialises
    // the service; the ledger is read first, so a transaction re-delivered at start is known.
    void InitPurchase();
    // Starts a purchase. Refused (false, nothing kept) without a successful initialisation, for a
    // Sku_Id that is no product, and while a purchase is in flight.
    bool InAppBuy(int purchaseType, PurchaseCallBack callBack);

    bool HasInitialized() const { return m_StoreController != nullptr; }
    // Between the request and the store's answer (completed or failed).
    bool IsPurchaseInFlight() const { return _inFlight; }
    const std::string& CurrentProductId() const { return _curPuechaseItemId; }
    const PurchaseLedger& Ledger() const { return _ledger; }

    // The purchase service's listener.
    void OnInitialized() override;
    void OnInitializeFailed(platform::InitializationFailureReason reason) override;
    platform::PurchaseProcessingResult ProcessPurchase(const platform::PurchaseEventArgs& args) override;
    void OnPurchaseFailed(const std::string& productId,
                          platform::PurchaseFailureReason failureReason) override;

    void onDestroy() override;

private:
    platform::IPurchaseService* m_StoreController = nullptr;
    PurchaseCallBack _purchaseCallBack;
    std::string _curPuechaseItemId;
    bool _inFlight = false;
    bool _listening = false;
    PurchaseLedger _ledger;
};
