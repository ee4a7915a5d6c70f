/*
 * Shows one day by switching a fixed set of child objects on and off. The children are looked up
 * on first use, from SetData or GetAwards, and kept; one that is missing stays null and is
 * skipped.
 */
#include "screens/DailyRewardItem.h"

#include "screens/Awards.h"

void DailyRewardItem::findParts()
{
    if (_found)
        return;
    // Set before the lookups, so a missing child is not searched for again on later calls.
    _found = true;
    if (platform::GameObject* go = gameObject().find("Awards"))
        _awards = go->getComponent<Awards>();
    _normalBg = gameObject().find("NormalBg");
    _lockedBg = gameObject().find("LockedBg");
    _notClaimed = gameObject().find("NotClaimed");
    _claimed = gameObject().find("Claimed");
    _current = gameObject().find("Current");
    _cantClaim = gameObject().find("CantClaim");
    _currentClaimed = gameObject().find("CurrentClaimed");
}

Awards* DailyRewardItem::GetAwards()
{
    findParts();
    return _awards;
}

void DailyRewardItem::SetData(const std::vector<AwardItemData>& rewards, DailyRewardState state)
{
    findParts();
    _state = state;
    if (_awards != nullptr)
        _awards->ShowAward(rewards);
    // Everything goes off first, so an item given a new state keeps nothing of the old one.
    for (platform::GameObject* go :
         {_normalBg, _lockedBg, _notClaimed, _claimed, _current, _cantClaim, _currentClaimed})
        if (go != nullptr)
            go->setActive(false);
    auto show = [](platform::GameObject* go) {
        if (go != nullptr)
            go->setActive(true);
    };
    switch (state) {
    case DailyRewardState::Claimed:
        show(_lockedBg);
        show(_claimed);
        break;
    case DailyRewardState::NotClaimed:
        show(_lockedBg);
        show(_notClaimed);
        break;
    case DailyRewardState::Current:
        show(_normalBg);
        show(_current);
        break;
    // Keeps the look of Current and adds the claimed mark to it.
    case DailyRewardState::Current_Claimed:
        show(_normalBg);
        show(_current);
        show(_currentClaimed);
        break;
    case DailyRewardState::OutTime:
        show(_lockedBg);
        show(_cantClaim);
        break;
    }
}
