#pragma once
// The menu's way into the login calendar: today's rewards with a mark while they wait, or, once
// taken, tomorrow's with the time until then. The seventh day shows its big gift instead of the
// reward list; after the calendar's last day the entry is gone. A tap opens the calendar.
#include "platform/engine/GameObject.h"
#include "platform/framework/EventSubscriptions.h"

class Awards;

namespace platform {
class UIText;
}

class ActivityDailyRewardEnter final : public platform::Component
{
public:
    // Children: "Awards", "FinalAwards", "Claimed" with "Claimed/Time" (the countdown), "CanClaim".
    // The menu calls these when it opens and closes.
    void OnOpen();
    void OnClose();
    void onDestroy() override { OnClose(); }
    void Refresh();

    bool HasClaimed() const { return _hasClaimed; }
    int CurDay() const { return _curDay; }
    // The day whose rewards show: today's, or tomorrow's once today is taken.
    int ShownDay() const { return _hasClaimed ? _curDay + 1 : _curDay; }

private:
    void findParts();
    void lastTimeUpdate(void* sender, platform::GameEventArgs& e);
    void rewardRefresh(void* sender, platform::GameEventArgs& e);

    platform::UIText* _updateSecond = nullptr;
    platform::GameObject* _claimed = nullptr;
    platform::GameObject* _canClaim = nullptr;
    Awards* _awards = nullptr;
    platform::GameObject* _finalAwards = nullptr;
    bool _hasClaimed = false;
    int _curDay = 0;
    bool _found = false;
    platform::EventSubscriptions _events;
};
