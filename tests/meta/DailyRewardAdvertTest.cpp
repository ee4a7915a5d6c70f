// The calendar's doubled claim through a real advert completion: only the advert kind offered for
// doubling pays for it.
#include "support/AppHarness.h"

#include "meta/AdsComponent.h"
#include "meta/DailyRewardsComponent.h"
#include "meta/ItemsComponent.h"
#include "platform/framework/EventComponent.h"
#include "shell/GameEntry.h"
#include "shell/GameEvents.h"

#include <gtest/gtest.h>

namespace {

// What the calendar screen does with an advert completion.
struct CalendarListener
{
    void onAdvert(void*, platform::GameEventArgs& e)
    {
        auto& done = static_cast<ReviveRewardAdsCompleteEventArgs&>(e);
        // The claim stands left of || so that it is made for each completion. With claimed first,
        // the short circuit would skip the call after a success and the second completion would
        // never reach the component.
        claimed = GameEntry::DailyRewards()->ClaimDoubleDayReward(done.RewardAdsType, nullptr) || claimed;
    }
    bool claimed = false;
};

} // namespace

TEST(DailyRewardAdvert, ARevivesAdvertNeverDoublesTheDailyReward)
{
    AppHarness app;
    ASSERT_TRUE(app.bootToMenu());
    CalendarListener calendar;
    GameEntry::Event()->Subscribe(ReviveRewardAdsCompleteEventArgs::EventId, &calendar,
                                  &CalendarListener::onAdvert);
    // Reported straight to the ads component, without a viewing; the listener hears of it during
    // the steps that follow.
    GameEntry::Ads()->FinishWatchRewardAds(RewardAdsType::Revive);
    GameEntry::Ads()->FinishWatchRewardAds(RewardAdsType::FreeProp);
    app.step(2);
    EXPECT_FALSE(calendar.claimed);
    EXPECT_EQ(GameEntry::Items()->GetCoins(), 0);
    EXPECT_FALSE(GameEntry::DailyRewards()->HasClaimedCurDay());

    GameEntry::Ads()->FinishWatchRewardAds(RewardAdsType::DoubleDaily);
    GameEntry::Ads()->FinishWatchRewardAds(RewardAdsType::DoubleDaily); // a second completion
    app.step(2);
    EXPECT_TRUE(calendar.claimed);
    // Day 0 gives 1000, doubled 2000. A second payment would make 4000.
    EXPECT_EQ(GameEntry::Items()->GetCoins(), 2000);
    EXPECT_TRUE(GameEntry::DailyRewards()->HasClaimedCurDay());
    // The subscription holds a pointer to calendar, which is destroyed before app, so it must be
    // removed first.
    GameEntry::Event()->Unsubscribe(ReviveRewardAdsCompleteEventArgs::EventId, &calendar,
                                    &CalendarListener::onAdvert);
}
