#pragma once
// One day of the login calendar: its rewards and the look of its state (claimed, missed, today,
// today claimed, still to come).
#include "meta/AwardItemData.h"
#include "platform/engine/GameObject.h"

#include <vector>

class Awards;

enum class DailyRewardState : int
{
    Claimed = 0,
    NotClaimed = 1,
    Current = 2,
    Current_Claimed = 3,
    OutTime = 4,
};

class DailyRewardItem final : public platform::Component
{
public:
    // Children: "Awards", "NormalBg", "LockedBg", "NotClaimed", "Claimed", "Current", "CantClaim",
    // "CurrentClaimed".
    void SetData(const std::vector<AwardItemData>& rewards, DailyRewardState state);
    DailyRewardState State() const { return _state; }
    Awards* GetAwards();

private:
    void findParts();

    Awards* _awards = nullptr;
    platform::GameObject* _normalBg = nullptr;
    platform::GameObject* _lockedBg = nullptr;
    platform::GameObject* _notClaimed = nullptr;
    platform::GameObject* _claimed = nullptr;
    platform::GameObject* _current = nullptr;
    platform::GameObject* _cantClaim = nullptr;
    platform::GameObject* _currentClaimed = nullptr;
    DailyRewardState _state = DailyRewardState::OutTime;
    bool _found = false;
};
