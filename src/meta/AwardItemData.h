#pragma once
// One reward line: an item id and its amount (seconds of unlimited use for a time-limited item).
struct AwardItemData
{
    int Id = 0;
    int Count = 0;
    bool IsSingle = false; // show the item's single-item icon

    AwardItemData() = default;
    AwardItemData(int id, int count, bool isSingle = false) : Id(id), Count(count), IsSingle(isSingle) {}
    bool operator==(const AwardItemData&) const = default;
};
