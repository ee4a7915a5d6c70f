/*
 * Start-up's login calendar hook, with an empty body that changes nothing.
 */
#include "meta/DailyRewardsComponent.h"

void DailyRewardsComponent::InitDailyRewards() {}
