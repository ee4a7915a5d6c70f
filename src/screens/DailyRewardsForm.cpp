/*
 * Fills the seven day items from the daily rewards component and lets today be claimed once.
 * Opening sets the titles, subscribes to the events and calls Refresh, which reads the claimed
 * flag back from the component and redraws everything. Both ways to claim, the button and the
 * finished advert, set the flag, pass the claim to the component and then refresh. Because Refresh
 * overwrites the flag, the claim has to reach the component before it.
 */
#include "screens/DailyRewardsForm.h"

#include "levels/LevelComponent.h"
#include "levels/UIExtension.h"
#include "meta/DailyRewardsComponent.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/LocalizationComponent.h"
#include "platform/framework/UIComponent.h"
#include "platform/ui/UIText.h"
#include "screens/DailyRewardItem.h"
#include "shell/GameEntry.h"
#include "shell/GameEvents.h"

#include <algorithm>

void DailyRewardsForm::OnInit(void* userData)
{
    UGuiForm::OnInit(userData);
    for (int i = 0; i < 7; ++i)
        _dailyRewardItems[static_cast<std::size_t>(i)] =
            componentAt<DailyRewardItem>("Content/Days/Day" + std::to_string(i));
    _btns[0] = gameObject().find("Content/ClaimButtons");
    _btns[1] = gameObject().find("Content/ClaimedPanel");
    _lastTime = componentAt<platform::UIText>("Content/ClaimedPanel/Time");
}

void DailyRewardsForm::OnOpen(void* userData)
{
    UGuiForm::OnOpen(userData);
    if (_lastTime != nullptr)
        _lastTime->setText("");
    // Day objects count from 0 and titles from 1, so Day0 is given the number 1. The text is
    // fetched at each opening.
    for (int i = 0; i < DailyRewardsComponent::DayCount; ++i)
        if (auto* title = componentAt<platform::UIText>("Content/Days/Day" + std::to_string(i) + "/Title"))
            title->setText(GameEntry::Localization()->GetString("DailyRewardsForm.Day", i + 1));
    subscribe();
    Refresh();
}

void DailyRewardsForm::OnClose(bool isShutdown, void* userData)
{
    // Subscriptions go before the base close, so neither handler is called on a closed screen. The
    // next opening subscribes again.
    _events.Clear();
    UGuiForm::OnClose(isShutdown, userData);
}

void DailyRewardsForm::subscribe()
{
    auto* ev = GameEntry::Event();
    _events.Add(ev, TaskLastTimeUpdateEventArgs::EventId, this, &DailyRewardsForm::lastTimeUpdate);
    _events.Add(ev, ReviveRewardAdsCompleteEventArgs::EventId, this, &DailyRewardsForm::rewardAdsComplete);
}

void DailyRewardsForm::Refresh()
{
    auto* daily = GameEntry::DailyRewards();
    if (daily == nullptr)
        return;
    const int curDay = daily->CurDay();
    const std::vector<int>& claimed = daily->ClaimedRewardDays();
    auto isClaimed = [&](int day) { return std::find(claimed.begin(), claimed.end(), day) != claimed.end(); };
    // A calendar that is over (or a clock set before it began) has nothing to claim today.
    _hasClaimed = daily->HasClaimedCurDay();
    // After the last day is claimed there is no next day to count down to, so the screen closes.
    // As OnOpen calls Refresh, this can happen while it opens.
    if (curDay == DailyRewardsComponent::DayCount - 1 && _hasClaimed && isClaimed(curDay)) {
        Close();
        return;
    }
    if (_btns[0] != nullptr)
        _btns[0]->setActive(!_hasClaimed);
    if (_btns[1] != nullptr)
        _btns[1]->setActive(_hasClaimed);
    for (int i = 0; i < DailyRewardsComponent::DayCount; ++i) {
        DailyRewardItem* item = _dailyRewardItems[static_cast<std::size_t>(i)];
        if (item == nullptr)
            continue;
        DailyRewardState state = DailyRewardState::OutTime;
        // With the calendar shut no day is shown as current. For curDay 3, days 0 to 2 show
        // Claimed or NotClaimed, day 3 or later shows Claimed if it was claimed, and the rest show
        // OutTime.
        if (!daily->IsCalendarOpen())
            state = i < curDay || isClaimed(i)
                        ? (isClaimed(i) ? DailyRewardState::Claimed : DailyRewardState::NotClaimed)
                        : DailyRewardState::OutTime;
        else if (i < curDay)
            state = isClaimed(i) ? DailyRewardState::Claimed : DailyRewardState::NotClaimed;
        else if (i == curDay)
            state = isClaimed(i) ? DailyRewardState::Current_Claimed : DailyRewardState::Current;
        item->SetData(daily->GetItemDataByDay(i), state);
    }
}

void DailyRewardsForm::Claim()
{
    if (_hasClaimed)
        return;
    // Shown as claimed at once: a second tap before the reward screen opens claims nothing.
    _hasClaimed = true;
    GameEntry::DailyRewards()->ClaimDayReward(nullptr, false);
    Refresh();
}

void DailyRewardsForm::rewardAdsComplete(void*, platform::GameEventArgs& e)
{
    const auto kind = static_cast<ReviveRewardAdsCompleteEventArgs&>(e).RewardAdsType;
    // The event is shared by several kinds of advert, so the others are ignored here, and so is a
    // doubled claim once today has been taken.
    if (_hasClaimed || kind != RewardAdsType::DoubleDaily)
        return;
    _hasClaimed = true;
    GameEntry::DailyRewards()->ClaimDoubleDayReward(kind, nullptr);
    Refresh();
}

void DailyRewardsForm::lastTimeUpdate(void*, platform::GameEventArgs& e)
{
    // The time label sits in the claimed panel, which is hidden until today is claimed, so earlier
    // updates are dropped.
    if (_hasClaimed && _lastTime != nullptr)
        _lastTime->setText(static_cast<TaskLastTimeUpdateEventArgs&>(e).ShowTime);
}

void DailyRewardsForm::CloseForm()
{
    Close();
    // A new player goes straight on to the first level.
    auto* daily = GameEntry::DailyRewards();
    auto* level = GameEntry::Level();
    if (daily != nullptr && level != nullptr && daily->CurDay() == 0 && level->PassedLevelId() == 1) {
        // Static, because its address is handed to the next screen and has to stay valid after
        // this function returns.
        static int firstLevel = 1;
        UIExtension::OpenUIForm(*GameEntry::UI(), UIFormId::PlayGameForm, &firstLevel);
    }
}

bool DailyRewardsForm::OnUIAction(const std::string& action, const std::string& argument,
                                  platform::GameObject& sender)
{
    if (action == "Claim") {
        PlayUISound(static_cast<int>(SoundType::Click));
        Claim();
        return true;
    }
    if (action == "CloseForm") {
        PlayUISound(static_cast<int>(SoundType::Click));
        CloseForm();
        return true;
    }
    return UGuiForm::OnUIAction(action, argument, sender);
}
