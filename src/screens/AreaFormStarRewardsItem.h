#pragma once
// One star reward of the area screen: the stars it needs and what it gives.
#include "meta/AwardItemData.h"
#include "platform/engine/GameObject.h"

#include <vector>

class Awards;

class AreaFormStarRewardsItem final : public platform::Component
{
public:
    // Children: "StarNum" (label), "Awards".
    void SetData(int starNum, const std::vector<AwardItemData>& rewards);
    Awards* GetAwards();

private:
    void findParts();

    platform::GameObject* _starNumText = nullptr;
    Awards* _awards = nullptr;
    bool _found = false;
};
