#pragma once
// What the reward screen opens with. The list is the award component's own copy, kept until the
// screen has closed.
#include "meta/AwardItemData.h"
#include "meta/TreasureBoxType.h"

#include <functional>
#include <string>
#include <vector>

// Runs once the reward screen has finished and closed.
using AwardCompleteCallback = std::function<void()>;

struct GetAwardParams
{
    ::TreasureBoxType TreasureBoxType = ::TreasureBoxType::None;
    AwardCompleteCallback GetAwardCompleteCallback;
    std::vector<AwardItemData> AwardItemDatas;
    std::string RewardTitle;
};
