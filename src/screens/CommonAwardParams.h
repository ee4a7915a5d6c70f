#pragma once
// What the reward preview opens with: where the chest or box it points at is, and what it holds.
#include "meta/AwardItemData.h"
#include "platform/engine/Math.h"

#include <vector>

struct CommonAwardParams
{
    platform::Vec3 WorldPos{};
    std::vector<AwardItemData> AwardItemDatas;
};
