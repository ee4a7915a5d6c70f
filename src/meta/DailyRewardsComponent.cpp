/*
 * Turns the count of calendar days since the saved first login into today's reward list, and
 * checks claims and the opening of the screen against the saved record. computeToday sets the day
 * number, the open flag and the list that the queries and the claim rely on, so InitDailyRewards
 * has to run first. A claim records the day, passes the items to the award component and fires a
 * refresh event. The cross-day event runs computeToday again and fires the same refresh when the
 * day or the open flag changed.
 */
#include "meta/DailyRewardsComponent.h"

#include "levels/UIExtension.h"
#include "meta/AwardComponent.h"
#include "platform/engine/Log.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/UIComponent.h"
#include "shell/GameEntry.h"
#include "shell/GameEvents.h"
#include "shell/TimeUtility.h"
#include "shell/UserDataComponent.h"

#include <algorithm>
#include <cmath>

namespace {

// The position in the list is the day number, so there must be one entry for each of the DayCount
// days: day 2 gives 5 of Freeze. The third value sets IsSingle; 1800 on the time-limited items is
// in seconds, half an hour.
std::vector<std::vector<AwardItemData>> calendarRewards()
{
    auto id = [](ItemType t) { return static_cast<int>(t); };
    return {
        {{id(ItemType::GoldCoins), 1000}},
        {{id(ItemType::LimitTimeBomb), 1800, true}},
        {{id(ItemType::Freeze), 5}},
        {{id(ItemType::LimitEnergyDask), 1800, true}},
        {{id(ItemType::LimitLandMine), 1800, true}},
        {{id(ItemType::Hammer), 5}},
        {{id(ItemType::Missile), 8}, {id(ItemType::Hammer), 8}},
    };
}

const std::vector<int>& noDays()
{
    // Static because ClaimedRewardDays returns it by reference, so it must outlive the call.
    static const std::vector<int> none;
    return none;
}

} // namespace

void DailyRewardsComponent::InitDailyRewards()
{
    auto* userData = GameEntry::UserData();
    if (userData == nullptr)
        return;
    // Must come before computeToday, which counts from the FirstLoginTime of this record.
    userData->CheckInitDailyReward();
    computeToday();
    // The flag keeps a second InitDailyRewards from subscribing twice, and tells Shutdown whether
    // there is a subscription to remove.
    if (auto* events = GameEntry::Event(); !_listening && events != nullptr) {
        events->Subscribe(CrossDayEventArgs::EventId, this, &DailyRewardsComponent::onCrossDay);
        _listening = true;
    }
}

void DailyRewardsComponent::Shutdown()
{
    if (auto* events = GameEntry::Event(); _listening && events != nullptr)
        events->Unsubscribe(CrossDayEventArgs::EventId, this, &DailyRewardsComponent::onCrossDay);
    _listening = false;
}

void DailyRewardsComponent::computeToday()
{
    auto* userData = GameEntry::UserData();
    if (userData == nullptr)
        return;
    DailyRewardSaveData data = userData->GetDailyRewardData();
    // Calendar days between the first start-up's midnight and today's, so a 23- or 25-hour day
    // still counts as one.
    const double first = data.FirstLoginTime;
    const double today = TimeUtility::GetTotalSeconds(TimeUtility::TodayMidnight());
    // Rounding absorbs the clock change: six midnights on, with one 23-hour day among them, is
    // 514800 seconds or about 5.96 days, which rounds to 6 where truncation would give 5.
    const double days = std::round((today - first) / 86400.0);
    _isOpen = days >= 0 && days < DayCount;
    if (days < 0)
        platform::logLine(
            "daily rewards: the clock is before the calendar's first day; nothing to claim today");
    // A negative count becomes day 0, with _isOpen already false so that nothing can be claimed;
    // the upper cap keeps the cast to int in range.
    _curDay = static_cast<int>(std::clamp(days, 0.0, 1e6));
    _awardItemDatas.clear();
    if (_curDay >= DayCount)
        return;
    _awardItemDatas = calendarRewards();
    // Worked out from the claims, not carried over: a claimed day counts as shown and an unclaimed
    // one as not shown, so the screen can open again on a new day or after a restart.
    data.HasShowedRewards =
        std::find(data.GetRewardDays.begin(), data.GetRewardDays.end(), _curDay) != data.GetRewardDays.end();
    userData->SetDailyRewardData(std::move(data));
}

const std::vector<int>& DailyRewardsComponent::ClaimedRewardDays() const
{
    auto* userData = GameEntry::UserData();
    return userData != nullptr ? userData->GetDailyRewardData().GetRewardDays : noDays();
}

bool DailyRewardsComponent::HasClaimedCurDay() const
{
    if (!_isOpen)
        return true;
    const auto& days = ClaimedRewardDays();
    return std::find(days.begin(), days.end(), _curDay) != days.end();
}

bool DailyRewardsComponent::HasShowedRewards() const
{
    auto* userData = GameEntry::UserData();
    return userData != nullptr && userData->GetDailyRewardData().HasShowedRewards;
}

std::vector<AwardItemData> DailyRewardsComponent::GetItemDataByDay(int day) const
{
    if (day < 0 || day >= static_cast<int>(_awardItemDatas.size()))
        return {};
    return _awardItemDatas[static_cast<std::size_t>(day)];
}

bool DailyRewardsComponent::ClaimDayReward(AwardCompleteCallback callback, bool isDouble)
{
    auto* userData = GameEntry::UserData();
    // HasClaimedCurDay is also true on a closed calendar, so past this test _curDay is 0 to 6 and
    // a valid index.
    if (userData == nullptr || HasClaimedCurDay() || _awardItemDatas.empty())
        return false;
    std::vector<AwardItemData> list;
    // Doubling applies to Count whatever it measures: 1000 coins become 2000, and 1800 seconds
    // become 3600.
    for (const AwardItemData& a : _awardItemDatas[static_cast<std::size_t>(_curDay)])
        list.emplace_back(a.Id, isDouble ? a.Count * 2 : a.Count, a.IsSingle);
    // The claimed day and its rewards reach the file in one write.
    userData->BeginSaveBatch();
    // Recorded before GetAward, which runs the callback at once when no reward screen opens; a
    // callback that claims again then finds the day taken.
    DailyRewardSaveData data = userData->GetDailyRewardData();
    data.GetRewardDays.push_back(_curDay);
    userData->SetDailyRewardData(std::move(data));
    if (auto* award = GameEntry::Award())
        award->GetAward(list, std::move(callback), TreasureBoxType::None, "");
    userData->SaveUserData();
    userData->EndSaveBatch();
    if (auto* events = GameEntry::Event())
        events->Fire(this, ActivityDailyRewardRefreshEventArgs::Create());
    return true;
}

bool DailyRewardsComponent::ClaimDoubleDayReward(RewardAdsType adsKind, AwardCompleteCallback callback)
{
    if (adsKind != RewardAdsType::DoubleDaily)
        return false;
    return ClaimDayReward(std::move(callback), true);
}

void DailyRewardsComponent::CheckOpenDailyRewardFrom()
{
    auto* userData = GameEntry::UserData();
    if (userData == nullptr || !_isOpen || HasShowedRewards())
        return;
    if (auto* ui = GameEntry::UI())
        UIExtension::OpenUIForm(*ui, UIFormId::DailyRewardsForm);
    // This flag stops further openings until computeToday works it out afresh.
    DailyRewardSaveData data = userData->GetDailyRewardData();
    data.HasShowedRewards = true;
    userData->SetDailyRewardData(std::move(data));
    userData->SaveUserData();
}

void DailyRewardsComponent::onCrossDay(void*, platform::GameEventArgs&)
{
    // A new day while the game runs has its own reward: it need not wait for the next start.
    const int before = _curDay;
    const bool wasOpen = _isOpen;
    // Read before computeToday, which overwrites the saved flag from the claims alone.
    const bool shown = HasShowedRewards();
    computeToday();
    if (_curDay == before && _isOpen == wasOpen) {
        // The same day after all (a clock set back): the screen already shown stays shown.
        if (auto* userData = GameEntry::UserData()) {
            DailyRewardSaveData data = userData->GetDailyRewardData();
            data.HasShowedRewards = shown;
            userData->SetDailyRewardData(std::move(data));
        }
        return;
    }
    // Day 6 turning into day 7 gets here too, so listeners also hear that the calendar has closed.
    if (auto* events = GameEntry::Event())
        events->Fire(this, ActivityDailyRewardRefreshEventArgs::Create());
}
