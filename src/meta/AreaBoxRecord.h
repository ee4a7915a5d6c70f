#pragma once
// Which areas' treasure boxes have been granted, kept in a local-data entry of its own beside the
// player record (whose format stays as it is). A box is due once every level of its area is won;
// it is granted once: the claim is written before the rewards are handed out, so neither a second
// tap, nor a restart, nor a clock moved back grants it again.
#include "meta/AwardItemData.h"

#include <functional>
#include <string>
#include <vector>

class AreaBoxRecord
{
public:
    static inline const std::string LocalDataName = "AreaTreasureBoxes";

    static bool IsClaimed(int areaId);
    // Every level of the area has been won.
    static bool IsComplete(int areaId);
    // The first area whose box is due and not yet granted, 0 when none.
    static int DueArea();
    // Grants the box of a complete, unclaimed area: the claim is saved, then the rewards go through
    // the award component (its reward screen; `done` runs when that has closed). Returns false and
    // grants nothing for a box already granted or not due; `done` still runs (on the next frame).
    static bool Claim(int areaId, const std::vector<AwardItemData>& awards, std::function<void()> done);
    // The areas granted, in the order they were.
    static std::vector<int> ClaimedAreas();
};
