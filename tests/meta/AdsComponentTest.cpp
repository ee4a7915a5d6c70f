// Rewarded adverts with a scripted service: a button is clickable only with an advert loaded, one
// click shows one advert, and only a completed one pays, by its own kind, to its own button.
#include "support/AppHarness.h"

#include "meta/AdsComponent.h"
#include "meta/ItemsComponent.h"
#include "meta/LifeComponent.h"
#include "meta/RewardedAdsButton.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/framework/EventComponent.h"
#include "platform/services/FakeAdsService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "shell/GameEntry.h"
#include "shell/GameEvents.h"

#include <gtest/gtest.h>

namespace {

using platform::AdsShowCompletionState;
using platform::FakeAdsService;

// Records the kinds of the completed-advert events it hears.
class KindListener
{
public:
    // Subscribes with a raw this, so the event component must already exist: the tests create the
    // listener after bootToMenu. Declaring it after the game also means it is destroyed first,
    // while there is still a component to unsubscribe from.
    KindListener()
    {
        GameEntry::Event()->Subscribe(ReviveRewardAdsCompleteEventArgs::EventId, this, &KindListener::on);
    }
    ~KindListener()
    {
        if (auto* ev = GameEntry::Event())
            ev->Unsubscribe(ReviveRewardAdsCompleteEventArgs::EventId, this, &KindListener::on);
    }
    std::vector<RewardAdsType> kinds;

private:
    void on(void*, platform::GameEventArgs& e)
    {
        // The cast is unchecked. It holds because the handler is subscribed under
        // ReviveRewardAdsCompleteEventArgs::EventId alone, so a subscription for another event
        // would need its own handler.
        kinds.push_back(static_cast<ReviveRewardAdsCompleteEventArgs&>(e).RewardAdsType);
    }
};

struct AdsGame
{
    explicit AdsGame(bool failInit = false)
    {
        ads->FailInitialization(failInit);
        AppHarnessOptions o;
        o.services.ads = ads;
        app = std::make_unique<AppHarness>(o);
    }
    // Builds a new object per call; the scene holds it and the caller gets a reference. No
    // CanvasGroup is added by hand here although alpha() dereferences one, so alpha() relies on
    // the added components having put it on the object.
    RewardedAdsButton& button(RewardAdsType kind)
    {
        auto& go = app->engine().scene().create("AdButton");
        go.addComponent<platform::RectTransform>();
        go.addComponent<platform::Button>();
        auto& b = go.addComponent<RewardedAdsButton>();
        b.SetRewardAdsType(kind);
        return b;
    }
    static float alpha(RewardedAdsButton& b)
    {
        return b.gameObject().getComponent<platform::CanvasGroup>()->alpha();
    }
    // Presses the plain Button and not RewardedAdsButton, so a test goes the way of a real tap and
    // sees whether the press is let through.
    static void click(RewardedAdsButton& b) { b.gameObject().getComponent<platform::Button>()->Press(); }

    std::shared_ptr<FakeAdsService> ads = std::make_shared<FakeAdsService>();
    std::unique_ptr<AppHarness> app;
};

} // namespace

TEST(AdsComponent, AButtonWaitsForItsAdvertAndOneClickShowsOne)
{
    AdsGame game;
    ASSERT_TRUE(game.app->bootToMenu());
    KindListener heard;
    RewardedAdsButton& b = game.button(RewardAdsType::Revive);
    // No frame has run since the button was made, so its advert is not there yet: it is dimmed to
    // 0.7 and refuses clicks.
    EXPECT_FALSE(b.IsClickable());
    EXPECT_FLOAT_EQ(AdsGame::alpha(b), 0.7f);
    game.app->step(4);
    ASSERT_TRUE(b.IsClickable());
    EXPECT_FLOAT_EQ(AdsGame::alpha(b), 1.0f);
    EXPECT_TRUE(game.app->logContains("Ad Loaded: Rewarded_Android"));

    AdsGame::click(b);
    AdsGame::click(b); // the second click of a quick double tap
    EXPECT_FALSE(b.IsClickable());
    EXPECT_TRUE(heard.kinds.empty()); // never inside the request
    game.app->step(4);
    EXPECT_EQ(game.ads->ShowRequests().size(), 1u);
    ASSERT_EQ(heard.kinds.size(), 1u);
    EXPECT_EQ(heard.kinds[0], RewardAdsType::Revive);
    EXPECT_TRUE(b.IsClickable()); // loaded again after a completed viewing
}

TEST(AdsComponent, EachKindPaysItsOwnWay)
{
    for (RewardAdsType kind : {RewardAdsType::TaskReward, RewardAdsType::RefillLife, RewardAdsType::Revive,
                               RewardAdsType::DoubleDaily, RewardAdsType::FreeProp}) {
        AdsGame game;
        ASSERT_TRUE(game.app->bootToMenu());
        game.app->watchEvent(LifeUpdateEventArgs::EventId);
        KindListener heard;
        // The baseline for the refill case. A new save has five lives, so taking three leaves two,
        // and the finished advert must bring CurLife back to 5.
        const int lifeUpdates = game.app->eventCount(LifeUpdateEventArgs::EventId);
        if (kind == RewardAdsType::RefillLife)
            GameEntry::Items()->AddItemData(ItemType::Life, -3);
        RewardedAdsButton& b = game.button(kind);
        game.app->step(4);
        AdsGame::click(b);
        game.app->step(6);
        // Revive, DoubleDaily and FreeProp adverts report through the event that KindListener
        // hears. TaskReward and RefillLife must leave it silent, or a screen waiting for its own
        // advert would react to somebody else's.
        const bool screenKind = kind == RewardAdsType::Revive || kind == RewardAdsType::DoubleDaily ||
                                kind == RewardAdsType::FreeProp;
        if (screenKind) {
            ASSERT_EQ(heard.kinds.size(), 1u) << static_cast<int>(kind);
            EXPECT_EQ(heard.kinds[0], kind); // a revive advert never reads as a doubled daily reward
        } else {
            EXPECT_TRUE(heard.kinds.empty()) << static_cast<int>(kind);
        }
        if (kind == RewardAdsType::RefillLife) {
            EXPECT_GT(game.app->eventCount(LifeUpdateEventArgs::EventId), lifeUpdates);
            EXPECT_EQ(GameEntry::Life()->CurLife(), 5);
        }
    }
}

TEST(AdsComponent, ASkippedFailedOrUnheardAdvertPaysNothing)
{
    AdsGame game;
    ASSERT_TRUE(game.app->bootToMenu());
    // The interstitial's, and the calendar's that the menu opened by itself.
    const std::size_t atMenu = game.ads->LoadRequests().size();
    KindListener heard;
    RewardedAdsButton& b = game.button(RewardAdsType::DoubleDaily);
    game.app->step(4);
    game.ads->Script(AdsShowCompletionState::Skipped);
    AdsGame::click(b);
    game.app->step(4);
    EXPECT_TRUE(heard.kinds.empty());
    EXPECT_FALSE(b.IsClickable());                          // a skipped viewing requests no new load
    // A reload after the skipped viewing would make this atMenu + 2.
    EXPECT_EQ(game.ads->LoadRequests().size(), atMenu + 1); // and the button's

    // A button hidden while its advert shows hears nothing of it.
    RewardedAdsButton& other = game.button(RewardAdsType::Revive);
    game.app->step(4);
    // Holding the show keeps the advert up until FinishShow, which leaves room to deactivate the
    // button in between. The viewing then ends as Completed, so the silence comes from the hidden
    // button and not from the outcome.
    game.ads->HoldShows(true);
    AdsGame::click(other);
    other.gameObject().setActive(false);
    game.ads->FinishShow(AdsShowCompletionState::Completed);
    game.app->step(4);
    EXPECT_TRUE(heard.kinds.empty());
}

TEST(AdsComponent, WithoutInitialisationButtonsStayDimmedAndInterstitialsAreSkipped)
{
    AdsGame game(true);
    ASSERT_TRUE(game.app->bootToMenu());
    game.app->step(4);
    EXPECT_FALSE(GameEntry::Ads()->HasInitialized);
    EXPECT_TRUE(game.app->logContains("Ads Initialization Failed: INTERNAL_ERROR"));
    RewardedAdsButton& b = game.button(RewardAdsType::RefillLife);
    game.app->step(10);
    EXPECT_FALSE(b.IsClickable());
    EXPECT_FLOAT_EQ(AdsGame::alpha(b), 0.7f);
    int called = 0;
    // No frame runs between the call and the check: with no advert to show the callback comes
    // inside the call, and a flow waiting for it goes on.
    GameEntry::Ads()->ShowInterstitialAd([&] { ++called; });
    EXPECT_EQ(called, 1);
}

TEST(AdsComponent, TheInterstitialRunsItsCallbackWhenItEnds)
{
    AdsGame game;
    ASSERT_TRUE(game.app->bootToMenu());
    game.app->step(4);
    // Needed for the rest of the test: without a loaded advert the callback would run at once and
    // the check for zero calls would fail.
    ASSERT_TRUE(GameEntry::Ads()->Interstitial().HasLoaded());
    game.ads->HoldShows(true);
    int called = 0;
    GameEntry::Ads()->ShowInterstitialAd([&] { ++called; });
    game.app->step(3);
    EXPECT_EQ(called, 0);
    EXPECT_EQ(game.ads->Showing(), "Interstitial_Android");
    // A skipped interstitial still runs the callback, unlike a rewarded advert, where a skip pays
    // nothing.
    game.ads->FinishShow(AdsShowCompletionState::Skipped);
    game.app->step(3);
    EXPECT_EQ(called, 1);
    GameEntry::Ads()->ShowInterstitialAd([&] { ++called; }); // used up: at once
    EXPECT_EQ(called, 2);
}
