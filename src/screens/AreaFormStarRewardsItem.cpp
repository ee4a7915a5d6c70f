/*
 * Shows one star threshold with its rewards: SetData writes the number to the label and passes the
 * list on to the Awards panel. Both public methods find the children first, so no separate setup
 * call is needed.
 */
#include "screens/AreaFormStarRewardsItem.h"

#include "platform/ui/UIText.h"
#include "screens/Awards.h"

#include <string>

void AreaFormStarRewardsItem::findParts()
{
    if (_found)
        return;
    _found = true;
    _starNumText = gameObject().find("StarNum");
    if (platform::GameObject* go = gameObject().find("Awards"))
        _awards = go->getComponent<Awards>();
}

Awards* AreaFormStarRewardsItem::GetAwards()
{
    findParts();
    return _awards;
}

void AreaFormStarRewardsItem::SetData(int starNum, const std::vector<AwardItemData>& rewards)
{
    findParts();
    if (_starNumText != nullptr)
        if (auto* t = _starNumText->getComponent<platform::UIText>())
            t->setText(std::to_string(starNum));
    if (_awards != nullptr)
        _awards->ShowAward(rewards);
}
