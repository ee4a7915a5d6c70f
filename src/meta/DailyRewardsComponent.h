#pragma once
// The seven-day login calendar.
// Provisional: carries the operations start-up calls; the behaviour comes with its own feature.
#include "platform/framework/FrameworkComponent.h"

class DailyRewardsComponent : public platform::FrameworkComponent
{
public:
    void InitDailyRewards();
};
