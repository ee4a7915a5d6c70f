#pragma once
// The shop: the catalogue of the "Pay" table, the purchase records of its limited entries, and
// the delivery of a completed purchase (the contents through the award component, the limit
// counted, the ChargeDollar task credited, the record saved). Daily and weekly packs come back by
// calendar date, at start-up and at a midnight that passes while the game runs.
#include "meta/AwardItemData.h"
#include "platform/framework/EventBus.h"
#include "platform/framework/FrameworkComponent.h"
#include "shell/TimeUtility.h"
#include "shell/UserData.h"

#include <map>
#include <string>
#include <vector>

class DRPay;

class StoreComponent : public platform::FrameworkComponent
{
public:
    struct ResetDue
    {
        bool Daily = false;
        bool Weekly = false;
        bool operator==(const ResetDue&) const = default;
    };
    // What a change of date from `last` to `now` clears: with d whole calendar days between them,
    // the daily record when d >= 1, the weekly one when d >= 7 or (d >= 1 and now's weekday,
    // Sunday 0, is smaller than last's). A clock that went back clears nothing.
    static ResetDue ResetsDue(DateTime last, DateTime now);

    void InitStoreData();
    void InitPurchaseData();

    // The entries the shop shows: unlimited ones, and limited ones not yet sold out, by Sort (rows
    // of equal Sort keep their table order).
    std::vector<const DRPay*> GetDisplayItems() const;
    // Starts buying an entry; the purchase completes later, if at all. Refused (false) while a
    // purchase is in flight, for a limited entry already sold out and for a Sku_Id that is no product.
    bool Buy(const std::vector<AwardItemData>& awardItemDatas, int payId, int skuId, int _isLimit,
             int achievePrice);
    // Delivers a completed purchase no request waits for: the first row (table order) selling the
    // product. Returns the row's Id, or 0 when no row sells it.
    int DeliverProduct(const std::string& productId);

    const DRPay* GetStoreData(int payId) const;
    const DRPay* FirstRowOfProduct(const std::string& productId) const;
    // The record of a limited entry, or nullptr.
    const PurchaseData* GetPurchaseData(int payId) const;
    bool IsSoldOut(int payId) const;
    int DailyPayId() const { return _dailyPayId; }
    int WeeklyPayId() const { return _weeklyPayId; }
    // "<file> row <n> (Id <id>): <reason>" for every bad row of the table, found at load.
    const std::vector<std::string>& TableProblems() const { return _tableProblems; }
    // Clears the daily and weekly records due since the last check and rebuilds open shops.
    void CheckLimitedResets();

    void Shutdown() override;

private:
    int deliver(const DRPay& row, const std::vector<AwardItemData>& awardItemDatas, bool isLimit,
                int achievePrice);
    void setPurchaseData(bool isInit);
    bool clearRecord(int payId);
    void checkTable();
    void OnCrossDay(void* sender, platform::GameEventArgs& e);

    std::vector<const DRPay*> _storeRows; // table order
    std::map<int, const DRPay*> _storeDatas;
    std::map<int, PurchaseData> _purchaseDatas;
    std::vector<std::string> _tableProblems;
    DateTime _lastResetCheck{};
    int _dailyPayId = 0;
    int _weeklyPayId = 0;
    bool _subscribed = false;
};
