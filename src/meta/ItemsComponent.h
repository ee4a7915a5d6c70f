#pragma once
// The player's inventory: coins, boosters, lives, activity points and the time-limited twins of
// three boosters and of lives. The save record's item list is the only copy: every read and every
// change goes to it, so a reset the record makes (a clock turned back) is never undone here.
#include "platform/framework/FrameworkComponent.h"
#include "shell/SharedTypes.h"
#include "shell/TimeUtility.h"

#include <map>

class DRItems;

// How an item is counted: the "Items" table's ItemType column.
enum class ItemCategory : int
{
    Booster = 0,
    LimitBooster = 1,
    Coins = 2,
    Lives = 3,
    Active = 4,
    LimitLives = 5,
};

class ItemsComponent : public platform::FrameworkComponent
{
public:
    static constexpr int MaxCount = 2147483647;
    static constexpr int MaxLives = 5;

    // Start-up, after the record is loaded: the catalogue from the table, and the record's list
    // completed (a first start gets the starting inventory, a missing id its default entry).
    void InitItems();

    // Adds `value` (negative to spend); seconds for a time-limited item. Saves the record and
    // announces the change.
    void AddItemData(ItemType itemType, int value);
    void AddItemData(int itemId, int value) { AddItemData(static_cast<ItemType>(itemId), value); }
    // The count, in [0, MaxCount]; 0 for a time-limited item.
    int GetItemNum(ItemType itemType) const;
    int GetCoins() const { return GetItemNum(ItemType::GoldCoins); }
    int GetItemPrice(ItemType itemType) const;
    bool IsLimitItem(ItemType itemType) const;
    bool IsLimitItem(int itemId) const { return IsLimitItem(static_cast<ItemType>(itemId)); }
    // For TimeBomb, EnergyDash, LandMine and Life: whether the time-limited twin still runs.
    bool IsInTimeLimit(ItemType itemType) const;
    // The twin's end for those four; the time base for every other item.
    DateTime GetLimitEndTime(ItemType itemType) const;
    void ResetItemData(ItemType itemType);
    // Announces a change of the item on the event bus, by its category.
    void FireEvents(ItemType itemType);
    void FireEvents(int itemId) { FireEvents(static_cast<ItemType>(itemId)); }

    // Whether the catalogue has the item, and its category (-1 when it has not).
    bool HasItem(ItemType itemType) const;
    bool HasItem(int itemId) const { return HasItem(static_cast<ItemType>(itemId)); }
    int GetCategory(ItemType itemType) const;
    // The twin that carries the time limit of a base item, or None.
    static ItemType LimitTwinOf(ItemType itemType);

private:
    double rawData(ItemType itemType) const;
    void storeData(ItemType itemType, double data);
    void fireByCategory(ItemType itemType, bool refreshLives);

    std::map<int, const DRItems*> _catalogue;
};
