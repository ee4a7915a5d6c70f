/*
 * Sells the entries of the Pay table and keeps count of the limited ones. InitStoreData has to run
 * before InitPurchaseData, because the pay ids it finds decide which saved records a new day
 * clears. A purchase leaves through Buy to the in-app purchase component and comes back to
 * deliver, which grants the contents, counts the purchase and credits the task; DeliverProduct
 * gets there with only a product id. Purchases, resets and the sold-out test share one map of
 * records, which is written to the user data as a whole.
 */
#include "meta/StoreComponent.h"

#include "levels/DRItems.h"
#include "levels/DRPay.h"
#include "meta/AwardComponent.h"
#include "meta/InAppPurchaseComponent.h"
#include "meta/KelvoraUtility.h"
#include "meta/TaskComponent.h"
#include "platform/engine/Log.h"
#include "platform/framework/DataTableComponent.h"
#include "platform/framework/EventComponent.h"
#include "shell/AssetUtility.h"
#include "shell/GameEntry.h"
#include "shell/GameEvents.h"
#include "shell/UserDataComponent.h"

#include <algorithm>
#include <cmath>

namespace {
// "1.99" -> 199; -1 when the text is no price with at most two decimals.
int priceCents(const std::string& text)
{
    if (text.empty())
        return -1;
    long whole = 0;
    int cents = 0, decimals = -1;
    for (char c : text) {
        if (c == '.') {
            // A second point refuses the text, so "1.9.9" gives -1.
            if (decimals >= 0)
                return -1;
            decimals = 0;
        } else if (c >= '0' && c <= '9') {
            if (decimals < 0)
                whole = whole * 10 + (c - '0');
            else if (++decimals <= 2)
                cents = cents * 10 + (c - '0');
            else
                return -1;
            // Checked after each digit, so a long run of digits is refused before whole can
            // overflow, and the result stays at most 1000000099, which fits an int.
            if (whole > 10000000)
                return -1;
        } else {
            return -1;
        }
    }
    // A single decimal means tenths: "1.9" leaves cents at 9, which becomes 90 and gives 190.
    if (decimals == 1)
        cents *= 10;
    return static_cast<int>(whole * 100 + cents);
}
} // namespace

StoreComponent::ResetDue StoreComponent::ResetsDue(DateTime last, DateTime now)
{
    using namespace std::chrono;
    // Both times are cut to their local midnight first, so 23:59 to 00:01 is one day although two
    // minutes passed, and 00:01 to 23:59 of one date is none.
    const auto span = TimeUtility::LocalMidnight(now) - TimeUtility::LocalMidnight(last);
    // Calendar days: a 23- or 25-hour day still counts as one.
    const long days = std::lround(duration<double>(span).count() / 86400.0);
    ResetDue due;
    if (days < 1)
        return due;
    due.Daily = true;
    // A smaller weekday number means a new week began in between: Saturday 6 to Sunday 0 is due
    // after one day, Monday 1 to Wednesday 3 is not. Seven days or more cover a week's start
    // whatever the weekdays are.
    due.Weekly = days >= 7 || TimeUtility::DayOfWeek(now) < TimeUtility::DayOfWeek(last);
    return due;
}

// The rows are borrowed: only bare pointers are kept and none is freed here, so the table must
// outlive them.
void StoreComponent::InitStoreData()
{
    _storeRows.clear();
    _storeDatas.clear();
    _dailyPayId = _weeklyPayId = 0;
    auto* tables = GameEntry::DataTable();
    auto* table = tables != nullptr ? tables->GetDataTable<DRPay>() : nullptr;
    if (table == nullptr)
        return;
    for (const DRPay* row : table->GetAllDataRows()) {
        _storeRows.push_back(row);
        // If two rows share an Id, the later one answers GetStoreData, while _storeRows keeps
        // both.
        _storeDatas[row->Id()] = row;
        // The first row of Limit 1 and the first of Limit 2 are the packs a reset brings back. An
        // id still at 0 means none was found and makes clearRecord do nothing.
        if (row->Limit() == 1 && _dailyPayId == 0)
            _dailyPayId = row->Id();
        if (row->Limit() == 2 && _weeklyPayId == 0)
            _weeklyPayId = row->Id();
    }
    // Comes last because the product check searches the finished _storeRows.
    checkTable();
}

// Collects and logs problems but removes no row, so the lookups still find a reported entry.
void StoreComponent::checkTable()
{
    _tableProblems.clear();
    const std::string file = AssetUtility::GetDataTableAsset("Pay", false);
    auto* tables = GameEntry::DataTable();
    auto* items = tables != nullptr ? tables->GetDataTable<DRItems>() : nullptr;
    int n = 0;
    for (const DRPay* row : _storeRows) {
        ++n;
        auto report = [&](const std::string& reason) {
            _tableProblems.push_back(file + " row " + std::to_string(n) + " (Id " +
                                     std::to_string(row->Id()) + "): " + reason);
        };
        const std::string product = InAppPurchaseComponent::ProductIdOf(row->Sku_Id());
        if (product.empty())
            report("Sku_Id " + std::to_string(row->Sku_Id()) + " is no product; the entry cannot be bought");
        else if (!row->Sku().empty() && row->Sku() != product)
            report("Sku '" + row->Sku() + "' is not the product of Sku_Id " + std::to_string(row->Sku_Id()) +
                   " ('" + product + "')");
        const int cents = priceCents(row->Price());
        // Price is text and Discounted_price is whole cents, so "1.99" has to stand beside 199.
        if (cents < 0)
            report("Price '" + row->Price() + "' is no price");
        else if (cents != row->Discounted_price())
            report("Price '" + row->Price() + "' does not agree with Discounted_price " +
                   std::to_string(row->Discounted_price()) + " cents");
        if (row->Limit() < 0)
            report("Limit " + std::to_string(row->Limit()) + " is negative");
        else if (row->Limit() != 0 && row->Limit_Num() < 1)
            report("limited entry with Limit_Num " + std::to_string(row->Limit_Num()) +
                   ": it could never be bought");
        bool hasContents = false;
        for (int i = 0; i < row->ItemCount(); ++i) {
            const int item = row->GetItemAt(i), num = row->GetNumAt(i);
            // Item 0 is an unused slot; a row with nothing but such slots ends in the report after
            // the loop.
            if (item == 0)
                continue;
            hasContents = true;
            if (items != nullptr && items->GetDataRow(item) == nullptr)
                report("Item" + std::to_string(i + 1) + " " + std::to_string(item) +
                       " is no item of the Items table");
            if (num <= 0)
                report("Num" + std::to_string(i + 1) + " " + std::to_string(num) + " gives nothing");
        }
        if (!hasContents)
            report("the entry gives nothing");
    }
    // The reverse check: for a product without a row, DeliverProduct would return 0 and hand out
    // nothing.
    for (const auto& p : InAppPurchaseComponent::Products())
        if (FirstRowOfProduct(p.Id) == nullptr)
            _tableProblems.push_back(file + ": no row sells the product " + std::string(p.Id));
    if (_dailyPayId == 0)
        _tableProblems.push_back(file + ": no daily pack (a row with Limit 1)");
    if (_weeklyPayId == 0)
        _tableProblems.push_back(file + ": no weekly pack (a row with Limit 2)");
    for (const std::string& p : _tableProblems)
        platform::logLine("StoreComponent: " + p);
}

void StoreComponent::InitPurchaseData()
{
    _purchaseDatas.clear();
    UserDataComponent* user = GameEntry::UserData();
    if (user == nullptr)
        return;
    // If the saved list holds an Id twice, emplace keeps the first record.
    for (const PurchaseData& p : user->GetPurchaseData())
        _purchaseDatas.emplace(p.Id, p);
    const DateTime now = TimeUtility::Now();
    const ResetDue due = ResetsDue(user->GetLastInGameTime(), now);
    bool changed = false;
    // The call stands left of || so that it runs even when changed is already true; the other way
    // round, a cleared daily pack would keep the weekly one from being cleared.
    if (due.Daily)
        changed = clearRecord(_dailyPayId) || changed;
    if (due.Weekly)
        changed = clearRecord(_weeklyPayId) || changed;
    if (changed)
        setPurchaseData(true);
    // From here on CheckLimitedResets measures from this moment and no longer from the saved time.
    _lastResetCheck = now;
    if (!_subscribed)
        if (auto* ev = GameEntry::Event()) {
            ev->Subscribe(CrossDayEventArgs::EventId, this, &StoreComponent::OnCrossDay);
            _subscribed = true;
        }
}

// Erasing the record is the reset, since IsSoldOut takes a missing record as nothing bought. The
// result tells whether there was anything to save.
bool StoreComponent::clearRecord(int payId)
{
    return payId != 0 && _purchaseDatas.erase(payId) > 0;
}

void StoreComponent::CheckLimitedResets()
{
    const DateTime now = TimeUtility::Now();
    // Has to be worked out before _lastResetCheck moves, or both dates would be equal and nothing
    // would ever be due.
    const ResetDue due = ResetsDue(_lastResetCheck, now);
    // Only forward: a clock set back and forward again does not open a pack twice.
    if (now > _lastResetCheck)
        _lastResetCheck = now;
    bool changed = false;
    if (due.Daily)
        changed = clearRecord(_dailyPayId) || changed;
    if (due.Weekly)
        changed = clearRecord(_weeklyPayId) || changed;
    if (!changed)
        return;
    setPurchaseData(true);
    if (auto* ev = GameEntry::Event())
        ev->Fire(this, StoreUpdateEventArgs::Create());
}

void StoreComponent::OnCrossDay(void*, platform::GameEventArgs&)
{
    CheckLimitedResets();
}

// With isInit true, as both resets pass it, SetInGameTime is left out; only a delivery calls it.
// InitPurchaseData and TaskComponent::readTaskDay compare against that time.
void StoreComponent::setPurchaseData(bool isInit)
{
    UserDataComponent* user = GameEntry::UserData();
    if (user == nullptr)
        return;
    if (!isInit)
        user->SetInGameTime();
    std::vector<PurchaseData> list;
    for (const auto& [id, data] : _purchaseDatas)
        list.push_back(data);
    user->SetPurchaseData(std::move(list));
    user->SaveUserData();
}

// Built from the current records at each call, so a pack disappears once sold out and returns
// after its reset.
std::vector<const DRPay*> StoreComponent::GetDisplayItems() const
{
    std::vector<const DRPay*> list;
    for (const DRPay* row : _storeRows) {
        if (InAppPurchaseComponent::ProductIdOf(row->Sku_Id()).empty())
            continue; // it could not be bought
        if (row->Limit() == 0 || !IsSoldOut(row->Id()))
            list.push_back(row);
    }
    std::stable_sort(list.begin(), list.end(),
                     [](const DRPay* a, const DRPay* b) { return a->Sort() < b->Sort(); });
    return list;
}

const DRPay* StoreComponent::GetStoreData(int payId) const
{
    auto it = _storeDatas.find(payId);
    return it != _storeDatas.end() ? it->second : nullptr;
}

const DRPay* StoreComponent::FirstRowOfProduct(const std::string& productId) const
{
    for (const DRPay* row : _storeRows)
        if (InAppPurchaseComponent::ProductIdOf(row->Sku_Id()) == productId)
            return row;
    return nullptr;
}

const PurchaseData* StoreComponent::GetPurchaseData(int payId) const
{
    auto it = _purchaseDatas.find(payId);
    return it != _purchaseDatas.end() ? &it->second : nullptr;
}

// With Limit_Num 2, a record of Num 1 can still be bought and Num 2 is sold out. An unknown id and
// an unlimited entry count as not sold out.
bool StoreComponent::IsSoldOut(int payId) const
{
    const DRPay* row = GetStoreData(payId);
    if (row == nullptr || row->Limit() == 0)
        return false;
    const PurchaseData* record = GetPurchaseData(payId);
    return record != nullptr && record->Num >= row->Limit_Num();
}

bool StoreComponent::Buy(const std::vector<AwardItemData>& awardItemDatas, int payId, int skuId, int _isLimit,
                         int achievePrice)
{
    InAppPurchaseComponent* iap = GameEntry::InAppPurchase();
    if (iap == nullptr)
        return false;
    if (_isLimit != 0 && IsSoldOut(payId)) {
        platform::logf("Purchase refused - shop entry %d is sold out", payId);
        return false;
    }
    const bool isLimit = _isLimit != 0;
    // The callback can run long after this call, so it holds its own copy of the awards and looks
    // the row up again by payId. If that row is gone or belongs to another product, the product
    // that was paid for is delivered through DeliverProduct.
    return iap->InAppBuy(
        skuId, [this, awardItemDatas, payId, isLimit, achievePrice](const std::string& productId) {
            const DRPay* row = GetStoreData(payId);
            if (row == nullptr || InAppPurchaseComponent::ProductIdOf(row->Sku_Id()) != productId)
                return DeliverProduct(productId);
            return deliver(*row, awardItemDatas, isLimit, achievePrice);
        });
}

int StoreComponent::DeliverProduct(const std::string& productId)
{
    const DRPay* row = FirstRowOfProduct(productId);
    if (row == nullptr)
        return 0;
    // Without a request, the contents, the limit and the price all come from the row itself.
    return deliver(*row, KelvoraUtility::ConvertStoreToAwardData(*row), row->Limit() != 0,
                   row->Discounted_price());
}

int StoreComponent::deliver(const DRPay& row, const std::vector<AwardItemData>& awardItemDatas, bool isLimit,
                            int achievePrice)
{
    // The contents, the count and the task reach the file in one write.
    UserDataComponent* user = GameEntry::UserData();
    if (user != nullptr)
        user->BeginSaveBatch();
    if (auto* award = GameEntry::Award())
        award->GetAward(awardItemDatas, nullptr, TreasureBoxType::None, "");
    if (isLimit) {
        // Paid for, so counted even past the limit (a purchase completed elsewhere).
        PurchaseData& record = _purchaseDatas[row.Id()];
        // The first purchase creates the record through operator[], so its Id has to be filled in.
        record.Id = row.Id();
        record.Num += 1;
        record.TotalMinutes = TimeUtility::GetNowTotalMinutes();
    }
    // AchieveTarget saves the task progress itself, which is why it is called inside the batch.
    if (auto* tasks = GameEntry::Task())
        tasks->AchieveTarget(TaskAchieveType::ChargeDollar, achievePrice);
    setPurchaseData(false);
    if (user != nullptr)
        user->EndSaveBatch();
    // Fired after the batch has ended, so listeners find the new count already in place.
    if (auto* ev = GameEntry::Event())
        ev->Fire(this, StoreUpdateEventArgs::Create());
    return row.Id();
}

void StoreComponent::Shutdown()
{
    if (_subscribed)
        if (auto* ev = GameEntry::Event())
            ev->Unsubscribe(CrossDayEventArgs::EventId, this, &StoreComponent::OnCrossDay);
    // Cleared so that a later InitPurchaseData subscribes again.
    _subscribed = false;
}
