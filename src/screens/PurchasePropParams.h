#pragma once
// What the booster purchase screen opens with: the booster, how many are bought at once, the game
// when it is opened from the in-game screen (which pauses play while it is open), and the button
// that asked (refreshed after a purchase).
#include "shell/SharedTypes.h"

#include <string>

class SkillItem;
class SurvivalGame;

struct PurchasePropParams
{
    ::SkillType SkillType = ::SkillType::None;
    std::string SpriteName;
    int Num = 3;
    SurvivalGame* Game = nullptr;
    std::string PropName;
    ::SkillItem* SkillItem = nullptr;
    std::string PropDes;
};
