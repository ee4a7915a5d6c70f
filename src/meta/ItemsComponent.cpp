/*
 * Keeps item counts and time limits in the save record and tells tasks and displays when they
 * change. InitItems has to run first: it fills the catalogue, from which the other methods take an
 * item's category and price, and repairs the saved list. Reads then go through rawData and changes
 * through storeData, which copies the record's list, edits one entry and saves. AddItemData stores
 * first, then reports task progress, then has fireByCategory pick the event or, for a time-limited
 * lives grant, call LifeComponent.
 */
#include "meta/ItemsComponent.h"

#include "levels/DRItems.h"
#include "meta/LifeComponent.h"
#include "meta/TaskAchieveType.h"
#include "meta/TaskComponent.h"
#include "platform/engine/Log.h"
#include "platform/framework/DataTableComponent.h"
#include "platform/framework/EventComponent.h"
#include "shell/GameEntry.h"
#include "shell/GameEvents.h"
#include "shell/UserDataComponent.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// A count read from the record: whole, finite and inside [0, MaxCount].
int wholeCount(double data)
{
    // Anything below 1, NaN and both infinities give 0, so 0.9 counts as nothing while 7.5 counts
    // as 7.
    if (!std::isfinite(data) || data < 1)
        return 0;
    // Has to come before the cast, because converting a double outside int's range is undefined
    // behaviour.
    if (data >= ItemsComponent::MaxCount)
        return ItemsComponent::MaxCount;
    return static_cast<int>(std::floor(data));
}

// Data of these two categories is an end time in seconds, so the rounding and caps for counts
// don't apply to it.
bool isLimitCategory(int category)
{
    return category == static_cast<int>(ItemCategory::LimitBooster) ||
           category == static_cast<int>(ItemCategory::LimitLives);
}

double defaultData(int id, int category)
{
    (void)category; // time-limited items start ended: their end is the time base itself
    return id == static_cast<int>(ItemType::Life) ? ItemsComponent::MaxLives : 0.0;
}

} // namespace

void ItemsComponent::InitItems()
{
    // Cleared so that a second call keeps no row from an earlier table. The map holds plain
    // pointers, so the table's rows must stay alive while it is in use.
    _catalogue.clear();
    auto* userData = GameEntry::UserData();
    if (userData == nullptr)
        return;
    if (auto* table = GameEntry::DataTable()->GetDataTable<DRItems>())
        for (const DRItems* row : table->GetAllDataRows())
            _catalogue[row->Id()] = row;

    const std::vector<ItemData>& saved = userData->GetItemDatas();
    // A working copy, handed back only when something changed. Saved ids that the catalogue lacks
    // are kept, not dropped.
    std::vector<ItemData> list;
    bool changed = saved.empty();
    // The last saved entry of an id wins, as a map by id would keep it.
    for (const ItemData& item : saved) {
        auto same =
            std::find_if(list.begin(), list.end(), [&](const ItemData& i) { return i.Id == item.Id; });
        if (same != list.end()) {
            platform::logLine("items: the saved inventory holds item " + std::to_string(item.Id) +
                              " twice; keeping the last");
            *same = item;
            changed = true;
        } else
            list.push_back(item);
    }
    for (auto& [id, row] : _catalogue) {
        auto it = std::find_if(list.begin(), list.end(), [id = id](const ItemData& i) { return i.Id == id; });
        if (it == list.end()) {
            if (!saved.empty())
                platform::logLine("items: the saved inventory lacks item " + std::to_string(id) +
                                  "; giving it its starting value");
            list.push_back(ItemData{id, defaultData(id, row->ItemType())});
            changed = true;
            continue;
        }
        // A damaged or edited file must not leave a count outside what the game can hold.
        double data = it->Data;
        if (!std::isfinite(data))
            data = 0;
        if (!isLimitCategory(row->ItemType())) {
            data = wholeCount(data);
            if (id == static_cast<int>(ItemType::Life))
                data = std::min(data, static_cast<double>(MaxLives));
        }
        // NaN compares unequal to everything, so a NaN entry, set to 0 above, also lands here. A
        // life count of 7.5 becomes 7, then 5, and is written back.
        if (data != it->Data) {
            platform::logLine("items: saved item " + std::to_string(id) + " held " +
                              std::to_string(it->Data) + "; using " + std::to_string(data));
            it->Data = data;
            changed = true;
        }
    }
    if (changed) {
        userData->SetItemData(std::move(list));
        userData->SaveUserData();
    }
}

bool ItemsComponent::HasItem(ItemType itemType) const
{
    return _catalogue.count(static_cast<int>(itemType)) > 0;
}

int ItemsComponent::GetCategory(ItemType itemType) const
{
    auto it = _catalogue.find(static_cast<int>(itemType));
    return it == _catalogue.end() ? -1 : it->second->ItemType();
}

ItemType ItemsComponent::LimitTwinOf(ItemType itemType)
{
    switch (itemType) {
    case ItemType::TimeBomb:
        return ItemType::LimitTimeBomb;
    case ItemType::EnergyDash:
        return ItemType::LimitEnergyDask;
    case ItemType::LandMine:
        return ItemType::LimitLandMine;
    case ItemType::Life:
        return ItemType::LimitLife;
    default:
        return ItemType::None;
    }
}

// The first entry with the id, or 0 when the record, the entry or a finite value is missing. For a
// time-limited item, 0 reads as already ended.
double ItemsComponent::rawData(ItemType itemType) const
{
    auto* userData = GameEntry::UserData();
    if (userData == nullptr)
        return 0;
    for (const ItemData& item : userData->GetItemDatas())
        if (item.Id == static_cast<int>(itemType))
            return std::isfinite(item.Data) ? item.Data : 0;
    return 0;
}

// Hands the whole list back and saves at once, so each call costs a save. It neither checks the
// range nor fires an event; both are left to the calling method.
void ItemsComponent::storeData(ItemType itemType, double data)
{
    auto* userData = GameEntry::UserData();
    if (userData == nullptr)
        return;
    std::vector<ItemData> list = userData->GetItemDatas();
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const ItemData& i) { return i.Id == static_cast<int>(itemType); });
    if (it == list.end())
        list.push_back(ItemData{static_cast<int>(itemType), data});
    else
        it->Data = data;
    userData->SetItemData(std::move(list));
    userData->SaveUserData();
}

// Spending more than is held ends at 0 rather than failing, so a caller that needs the full amount
// must check first, as LifeComponent::UseLife does.
void ItemsComponent::AddItemData(ItemType itemType, int value)
{
    if (itemType == ItemType::None)
        return;
    const int category = GetCategory(itemType);
    if (category < 0) {
        platform::logLine("items: item " + std::to_string(static_cast<int>(itemType)) +
                          " is not in the catalogue; nothing added");
        return;
    }
    if (isLimitCategory(category)) {
        const double now = TimeUtility::GetNowTotalSeconds();
        const double end = rawData(itemType);
        // A running limit is extended from its end, an ended one starts from now. With now at 1000
        // and 600 added, an end of 1300 gives 1900 and an end of 400 gives 1600.
        storeData(itemType, (end <= now ? now : end) + value);
    } else {
        // Summed in 64 bits because MaxCount plus any positive value overflows an int; the clamp
        // then brings the result back into range.
        std::int64_t result = static_cast<std::int64_t>(wholeCount(rawData(itemType))) + value;
        std::int64_t top = itemType == ItemType::Life ? MaxLives : MaxCount;
        result = std::clamp<std::int64_t>(result, 0, top);
        storeData(itemType, static_cast<double>(result));
    }

    auto* tasks = GameEntry::Task();
    switch (static_cast<ItemCategory>(category)) {
    case ItemCategory::Booster:
        if (value <= -1 && tasks != nullptr)
            tasks->AchieveTarget(TaskAchieveType::UseProps, 1);
        break;
    case ItemCategory::Coins:
        // Negated in 64 bits, since the lowest int has no positive counterpart in int. Spending 50
        // reports 50.
        if (value <= -1 && tasks != nullptr)
            tasks->AchieveTarget(
                TaskAchieveType::UseCoins,
                static_cast<int>(std::min<std::int64_t>(-static_cast<std::int64_t>(value), MaxCount)));
        break;
    case ItemCategory::Active:
        if (tasks != nullptr)
            tasks->AchieveTarget(TaskAchieveType::GetActivePoint, value);
        break;
    default:
        break;
    }
    // Lives are refreshed by a time-limited grant; a plain count change only tells the displays,
    // since the life component itself may be in the middle of spending one.
    fireByCategory(itemType, category == static_cast<int>(ItemCategory::LimitLives));
}

int ItemsComponent::GetItemNum(ItemType itemType) const
{
    if (IsLimitItem(itemType))
        return 0;
    int n = wholeCount(rawData(itemType));
    return itemType == ItemType::Life ? std::min(n, static_cast<int>(MaxLives)) : n;
}

int ItemsComponent::GetItemPrice(ItemType itemType) const
{
    auto it = _catalogue.find(static_cast<int>(itemType));
    return it == _catalogue.end() ? 0 : it->second->Price();
}

bool ItemsComponent::IsLimitItem(ItemType itemType) const
{
    return isLimitCategory(GetCategory(itemType));
}

bool ItemsComponent::IsInTimeLimit(ItemType itemType) const
{
    ItemType twin = LimitTwinOf(itemType);
    if (twin == ItemType::None)
        return false;
    // Strictly later: a limit whose end equals the present time is over, which agrees with the
    // `end <= now` test in AddItemData.
    return rawData(twin) > TimeUtility::GetNowTotalSeconds();
}

DateTime ItemsComponent::GetLimitEndTime(ItemType itemType) const
{
    ItemType twin = LimitTwinOf(itemType);
    if (twin == ItemType::None)
        return TimeUtility::TimeBase();
    return TimeUtility::GetSecondDataTime(rawData(twin));
}

// Stores 0, which empties a count and ends a time limit. It fires no event, so the caller has to
// use FireEvents if displays should follow.
void ItemsComponent::ResetItemData(ItemType itemType)
{
    storeData(itemType, 0);
}

void ItemsComponent::FireEvents(ItemType itemType)
{
    fireByCategory(itemType, true);
}

// With refreshLives set, a lives item goes through LifeLimitUpdate, which recomputes the state and
// fires the event itself. LifeComponent::refreshLifeState calls AddItemData for Life while it is
// working, so passing true for that change would enter it again halfway through.
void ItemsComponent::fireByCategory(ItemType itemType, bool refreshLives)
{
    auto* events = GameEntry::Event();
    switch (static_cast<ItemCategory>(GetCategory(itemType))) {
    case ItemCategory::Coins:
        if (events != nullptr)
            events->Fire(this, CoinsUpdateEventArgs::Create());
        break;
    case ItemCategory::Lives:
    case ItemCategory::LimitLives:
        if (refreshLives && GameEntry::Life() != nullptr)
            GameEntry::Life()->LifeLimitUpdate();
        else if (events != nullptr)
            events->Fire(this, LifeUpdateEventArgs::Create());
        break;
    case ItemCategory::Active:
        if (events != nullptr)
            events->Fire(this, TaskActiceUpdateEventArgs::Create());
        break;
    case ItemCategory::Booster:
    case ItemCategory::LimitBooster:
        if (events != nullptr)
            events->Fire(this, SkillNumUpdateEventArgs::Create());
        break;
    default:
        break;
    }
}
