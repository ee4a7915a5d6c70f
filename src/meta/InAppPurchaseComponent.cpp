/*
 * Registers the products with the purchase service, keeps one purchase request at a time and
 * delivers the transactions the service reports. InitPurchase leads to OnInitialized, which opens
 * the way for InAppBuy; the answer arrives in ProcessPurchase or OnPurchaseFailed. The callback,
 * the product id and the in-flight flag together describe the request, but the first two outlive a
 * failed attempt. ProcessPurchase also takes transactions nobody asked for in this session, and
 * checks each against the ledger before granting.
 */
#include "meta/InAppPurchaseComponent.h"

#include "levels/DRPay.h"
#include "meta/StoreComponent.h"
#include "platform/engine/Log.h"
#include "platform/framework/LocalizationComponent.h"
#include "platform/services/Services.h"
#include "shell/GameEntry.h"
#include "shell/LocalDataComponent.h"
#include "shell/TimeUtility.h"
#include "shell/UserDataComponent.h"

// Several places search or walk this one table: ProductIdOf takes the first entry whose Type
// matches, so 11001 gives the id of Gold2000, and InitPurchase registers in this order.
const std::array<InAppPurchaseComponent::Product, 14>& InAppPurchaseComponent::Products()
{
    static const std::array<Product, 14> products = {{
        {PurchaseType::BeginnerGift, "com.nimbrel.brondale.bd_beginner_gift_199"},
        {PurchaseType::DailyGift, "com.nimbrel.brondale.bd_daily_gift_99"},
        {PurchaseType::WeeklyGift, "com.nimbrel.brondale.bd_weekly_gift_399"},
        {PurchaseType::Gold2000, "com.nimbrel.brondale.bd_gold_199"},
        {PurchaseType::Gold5000, "com.nimbrel.brondale.bd_gold_499"},
        {PurchaseType::Gold10000, "com.nimbrel.brondale.bd_gold_799"},
        {PurchaseType::Gold20000, "com.nimbrel.brondale.bd_gold_1499"},
        {PurchaseType::Gold40000, "com.nimbrel.brondale.bd_gold_2799"},
        {PurchaseType::Gold80000, "com.nimbrel.brondale.bd_gold_4999"},
        {PurchaseType::Gift999, "com.nimbrel.brondale.bd_treasure_gift_999"},
        {PurchaseType::Gift1999, "com.nimbrel.brondale.bd_gift_1999"},
        {PurchaseType::Gift3999, "com.nimbrel.brondale.bd_treasure_gift_3999"},
        {PurchaseType::Gift7999, "com.nimbrel.brondale.bd_treasure_gift_7999"},
        {PurchaseType::Gift9999, "com.nimbrel.brondale.bd_treasure_gift_9999"},
    }};
    return products;
}

std::string InAppPurchaseComponent::ProductIdOf(int purchaseType)
{
    for (const Product& p : Products())
        if (static_cast<int>(p.Type) == purchaseType)
            return p.Id;
    return "";
}

void InAppPurchaseComponent::InitPurchase()
{
    // Loaded before Initialize, so that a transaction delivered again during start-up is already
    // recognised by ProcessPurchase.
    if (auto* localData = GameEntry::LocalData())
        _ledger.Load(*localData);
    std::vector<platform::ProductDefinition> products;
    const StoreComponent* store = GameEntry::Store();
    for (const Product& p : Products()) {
        // A product without a shop row is still registered, with its id standing in for the title.
        platform::ProductDefinition def{p.Id, p.Id, ""};
        if (const DRPay* row = store != nullptr ? store->FirstRowOfProduct(p.Id) : nullptr) {
            auto* localization = GameEntry::Localization();
            // The row's name is used as a localization key when such a string exists, and
            // otherwise shown as it is.
            def.title = localization != nullptr && localization->HasRawString(row->Name())
                            ? localization->GetString(row->Name())
                            : row->Name();
            def.price = row->Price();
        }
        products.push_back(std::move(def));
    }
    // Set before Initialize receives this object as listener, so onDestroy removes it even if
    // initialisation never succeeds.
    _listening = true;
    platform::Services::Purchases().Initialize(products, this);
}

void InAppPurchaseComponent::OnInitialized()
{
    platform::logLine("In-App Purchasing successfully initialized");
    // A non-null pointer is what HasInitialized and InAppBuy take as the sign that purchases can
    // start.
    m_StoreController = &platform::Services::Purchases();
}

void InAppPurchaseComponent::OnInitializeFailed(platform::InitializationFailureReason reason)
{
    platform::logf("In-App Purchasing initialize failed: %s", platform::ToString(reason));
    // Drops the whole request, unlike OnPurchaseFailed, which only ends the in-flight state.
    _purchaseCallBack = nullptr;
    _curPuechaseItemId.clear();
    _inFlight = false;
}

bool InAppPurchaseComponent::InAppBuy(int purchaseType, PurchaseCallBack callBack)
{
    // All three refusals come before any member changes, so a refused call leaves an earlier
    // request as it was.
    if (m_StoreController == nullptr) {
        platform::logLine("Purchase refused - In-App Purchasing is not initialized");
        return false;
    }
    const std::string productId = ProductIdOf(purchaseType);
    if (productId.empty()) {
        platform::logf("Purchase refused - no product for Sku_Id %d", purchaseType);
        return false;
    }
    // Only a purchase in flight blocks a new one. A request left over from a failed purchase does
    // not, and is replaced below.
    if (_inFlight) {
        platform::logf("Purchase refused - Product: '%s' is still being bought", _curPuechaseItemId.c_str());
        return false;
    }
    // The request is kept before the store can answer it.
    _purchaseCallBack = std::move(callBack);
    _curPuechaseItemId = productId;
    _inFlight = true;
    m_StoreController->InitiatePurchase(productId);
    return true;
}

platform::PurchaseProcessingResult
InAppPurchaseComponent::ProcessPurchase(const platform::PurchaseEventArgs& args)
{
    const std::string& productId = args.productId;
    // The grant was made earlier, so Complete only acknowledges it and nothing is given twice. The
    // in-flight flag is released if the current request was for this product.
    if (_ledger.Has(args.transactionId)) {
        platform::logf("Purchase already delivered - Product: %s, Transaction: %s", productId.c_str(),
                       args.transactionId.c_str());
        if (productId == _curPuechaseItemId)
            _inFlight = false;
        return platform::PurchaseProcessingResult::Complete;
    }
    // By product: the waiting request only when it is this product's, else the shop's first row
    // that sells it (a purchase finished while the game was closed, or on another device).
    const bool forRequest = _purchaseCallBack && productId == _curPuechaseItemId;
    int grantedPayId = 0;
    // The grant and its ledger line reach the disk together, or neither does.
    UserDataComponent* userData = GameEntry::UserData();
    if (userData != nullptr)
        userData->BeginSaveBatch();
    if (forRequest) {
        // Moved out and cleared before the call, so a request's callback runs once. If it returns
        // 0, a later delivery of the same transaction goes through the shop instead.
        PurchaseCallBack callBack = std::move(_purchaseCallBack);
        _purchaseCallBack = nullptr;
        grantedPayId = callBack(productId);
    } else if (StoreComponent* store = GameEntry::Store()) {
        grantedPayId = store->DeliverProduct(productId);
    }
    // Ends the request whether its callback or the shop delivered the product, and also when
    // nothing was granted.
    if (productId == _curPuechaseItemId) {
        _curPuechaseItemId.clear();
        _inFlight = false;
    }
    // The batch is closed without a ledger entry, so the transaction stays unknown and can be
    // granted when it is delivered again.
    if (grantedPayId == 0) {
        if (userData != nullptr)
            userData->EndSaveBatch();
        // Kept at the store: a build that sells it again delivers it then.
        platform::logf("Purchase not delivered - Product: %s: no shop entry sells it", productId.c_str());
        return platform::PurchaseProcessingResult::Pending;
    }
    bool saved = false;
    if (auto* localData = GameEntry::LocalData(); localData != nullptr && userData != nullptr) {
        // The entry is added while the batch is still open; SaveAlongWith names the ledger's data,
        // and EndSaveBatch then reports whether the joint write succeeded.
        _ledger.Add(*localData,
                    {args.transactionId, productId, grantedPayId, TimeUtility::GetNowTotalSeconds()});
        userData->SaveAlongWith(PurchaseLedger::LocalDataName);
        saved = userData->EndSaveBatch();
    } else if (userData != nullptr) {
        userData->EndSaveBatch();
    }
    if (!saved)
        platform::logf("PurchaseLedger: cannot save transaction %s", args.transactionId.c_str());
    platform::logLine("Purchase Complete - Product: " + productId);
    return platform::PurchaseProcessingResult::Complete;
}

// The kept request lasts until the next accepted InAppBuy replaces it; a late payment for the
// earlier product then goes through the shop's first matching row.
void InAppPurchaseComponent::OnPurchaseFailed(const std::string& productId,
                                              platform::PurchaseFailureReason failureReason)
{
    platform::logf("Purchase failed - Product: '%s', PurchaseFailureReason: %s", productId.c_str(),
                   platform::ToString(failureReason));
    // The request stays: a payment approved later still finds its row.
    if (productId == _curPuechaseItemId)
        _inFlight = false;
}

void InAppPurchaseComponent::onDestroy()
{
    // The service was given a pointer to this object, so it has to be taken back before the
    // component goes away.
    if (_listening)
        platform::Services::Purchases().RemoveListener(this);
    _listening = false;
    m_StoreController = nullptr;
    FrameworkComponent::onDestroy();
}
