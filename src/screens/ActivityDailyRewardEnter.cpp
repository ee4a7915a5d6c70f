/*
 * Paints the calendar entry from DailyRewardsComponent and keeps it current while the menu is
 * open. OnOpen finds the child objects, subscribes to two events and paints once; from then on the
 * reward event repaints everything, while the time event rewrites the countdown text alone.
 * Refresh stores the claim flag and the current day, and ShownDay works out the displayed day from
 * that pair, so both must be stored before it is called.
 */
#include "screens/ActivityDailyRewardEnter.h"

#include "meta/DailyRewardsComponent.h"
#include "meta/TaskComponent.h"
#include "platform/framework/EventComponent.h"
#include "platform/ui/UIText.h"
#include "screens/Awards.h"
#include "shell/GameEntry.h"
#include "shell/GameEvents.h"

namespace {
constexpr int kLastDay = DailyRewardsComponent::DayCount - 1;
}

void ActivityDailyRewardEnter::findParts()
{
    if (_found)
        return;
    // Set before the lookups: a child that is missing now stays null for good, which is why later
    // uses check for it.
    _found = true;
    if (platform::GameObject* go = gameObject().find("Claimed/Time"))
        _updateSecond = go->getComponent<platform::UIText>();
    _claimed = gameObject().find("Claimed");
    _canClaim = gameObject().find("CanClaim");
    if (platform::GameObject* go = gameObject().find("Awards"))
        _awards = go->getComponent<Awards>();
    _finalAwards = gameObject().find("FinalAwards");
}

void ActivityDailyRewardEnter::OnOpen()
{
    findParts();
    auto* ev = GameEntry::Event();
    _events.Add(ev, TaskLastTimeUpdateEventArgs::EventId, this, &ActivityDailyRewardEnter::lastTimeUpdate);
    _events.Add(ev, ActivityDailyRewardRefreshEventArgs::EventId, this,
                &ActivityDailyRewardEnter::rewardRefresh);
    Refresh();
}

void ActivityDailyRewardEnter::OnClose()
{
    // Also reached from onDestroy, so no subscription outlives the component.
    _events.Clear();
}

void ActivityDailyRewardEnter::Refresh()
{
    findParts();
    auto* daily = GameEntry::DailyRewards();
    if (daily == nullptr) {
        gameObject().setActive(false);
        return;
    }
    // A calendar that is not running (over, or a clock set before its first day) counts as taken:
    // nothing here may look claimable then.
    _hasClaimed = daily->HasClaimedCurDay();
    _curDay = daily->CurDay();
    const int day = ShownDay();
    // With a DayCount of 7, kLastDay is 6: an untaken day 6 shows the big gift, and once it is
    // taken the shown day is 7 and the entry hides.
    if (day > kLastDay) {
        gameObject().setActive(false);
        return;
    }
    gameObject().setActive(true);
    if (_claimed != nullptr)
        _claimed->setActive(_hasClaimed);
    if (_canClaim != nullptr)
        _canClaim->setActive(!_hasClaimed);
    const bool lastDay = day == kLastDay;
    if (_awards != nullptr) {
        _awards->gameObject().setActive(!lastDay);
        if (!lastDay)
            _awards->ShowAward(daily->GetItemDataByDay(day));
    }
    if (_finalAwards != nullptr)
        _finalAwards->setActive(lastDay);
    if (_updateSecond != nullptr)
        if (auto* tasks = GameEntry::Task())
            _updateSecond->setText(tasks->LastTime());
}

void ActivityDailyRewardEnter::lastTimeUpdate(void*, platform::GameEventArgs& e)
{
    // The cast holds because OnOpen binds this handler to TaskLastTimeUpdateEventArgs::EventId
    // alone.
    if (_updateSecond != nullptr)
        _updateSecond->setText(static_cast<TaskLastTimeUpdateEventArgs&>(e).ShowTime);
}

void ActivityDailyRewardEnter::rewardRefresh(void*, platform::GameEventArgs&)
{
    Refresh();
}
