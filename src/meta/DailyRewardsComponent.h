#pragma once
// The seven-day login calendar: day 0 starts at local midnight of the first start-up's day, and on
// each of days 0 to 6 the player may claim that day's rewards once, plainly or doubled after a
// rewarded advert. A day passed without a claim is lost; from day 7 on the calendar is over.
#include "meta/AwardItemData.h"
#include "meta/GetAwardParams.h"
#include "platform/framework/EventBus.h"
#include "platform/framework/FrameworkComponent.h"
#include "shell/SharedTypes.h"

#include <vector>

class DailyRewardsComponent : public platform::FrameworkComponent
{
public:
    static constexpr int DayCount = 7;

    // Start-up, after the timers: starts the calendar on a first run and works out today.
    void InitDailyRewards();
    void Shutdown() override;

    // Today's day number, 0 to 6 while the calendar runs; never negative.
    int CurDay() const { return _curDay; }
    // Whether today has a reward to claim at all (days 0 to 6, and a clock not set before day 0).
    bool IsCalendarOpen() const { return _isOpen; }
    const std::vector<int>& ClaimedRewardDays() const;
    const std::vector<std::vector<AwardItemData>>& GetDailyRewards() const { return _awardItemDatas; }
    // True too when there is nothing to claim today (the calendar is closed).
    bool HasClaimedCurDay() const;
    // The rewards of a day (0 to 6); empty for any other day.
    std::vector<AwardItemData> GetItemDataByDay(int day) const;

    // Claims today's rewards, doubled when asked. False, and nothing granted, when today is
    // already claimed or the calendar is closed.
    bool ClaimDayReward(AwardCompleteCallback callback, bool isDouble);
    // The doubled claim a completed advert pays for: only an advert of kind DoubleDaily doubles;
    // any other kind (a revive, a free booster) claims nothing.
    bool ClaimDoubleDayReward(RewardAdsType adsKind, AwardCompleteCallback callback);
    // Opens the calendar screen the first time the menu opens on a day not yet claimed.
    void CheckOpenDailyRewardFrom();

    bool HasShowedRewards() const;

private:
    void computeToday();
    void onCrossDay(void* sender, platform::GameEventArgs& e);

    std::vector<std::vector<AwardItemData>> _awardItemDatas;
    int _curDay = 0;
    bool _isOpen = false;
    bool _listening = false;
};
