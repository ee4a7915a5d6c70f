// The desktop's store and adverts in the game: their windows come up over everything, the game
// stands still beneath them (no updates, no input, no sound), and the player's answer decides.
// Analytics hears of a newly passed level in the save folder.
#include "support/AppHarness.h"
#include "support/PlayHarness.h"

#include "levels/DRPay.h"
#include "levels/LevelComponent.h"
#include "meta/AdsComponent.h"
#include "meta/ItemsComponent.h"
#include "meta/RewardedAdsButton.h"
#include "meta/StoreComponent.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/services/LocalAnalyticsService.h"
#include "platform/services/SandboxAdsService.h"
#include "platform/services/SandboxPurchaseService.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "play/SurvivalGame.h"
#include "shell/GameEntry.h"
#include "shell/GameEvents.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using platform::SandboxAdsService;
using platform::SandboxPurchaseService;
using platform::ServiceOverlay;

platform::Vec2 centre(platform::Rect r)
{
    return {r.x + r.w / 2, r.y + r.h / 2};
}

// Buys the first item slot of the store row as item 1, with the row's own product, limit and
// price. True means that the purchase was started: in "ask" mode the coins arrive only after the
// player's answer.
bool buyCoins(int payId)
{
    const DRPay* row = GameEntry::Store()->GetStoreData(payId);
    return GameEntry::Store()->Buy({{1, row->GetNumAt(0)}}, payId, row->Sku_Id(), row->Limit(),
                                   row->Discounted_price());
}

} // namespace

TEST(SandboxOverlay, ThePaymentSheetSuspendsTheGameAndBuyGrants)
{
    AppHarnessOptions o;
    o.iapMode = "ask";
    AppHarness app(o);
    ASSERT_TRUE(app.bootToMenu());
    app.step(5);
    // The cast shows that the "ask" mode really installed the sandbox store, and it gives access
    // to the sheet, which the general purchase interface is not used for here.
    auto* store = dynamic_cast<SandboxPurchaseService*>(&platform::Services::Purchases());
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(buyCoins(9));
    app.step(2);
    ServiceOverlay& sheet = store->Overlay();
    ASSERT_TRUE(sheet.Shown());
    EXPECT_EQ(sheet.Title(), "Sandbox purchase \xE2\x80\x94 no money is charged");
    EXPECT_NE(sheet.Body().find("Coins"), std::string::npos); // the product, by its shop name
    EXPECT_NE(sheet.Body().find("1.99"), std::string::npos);
    EXPECT_EQ(sheet.ButtonNames(), (std::vector<std::string>{"Buy", "Cancel", "Decline"}));
    EXPECT_NE(app.engine().scene().find(SandboxPurchaseService::OverlayName), nullptr);

    // Beneath it nothing moves: no game clock, no timer, no sound.
    EXPECT_TRUE(app.engine().suspended());
    EXPECT_TRUE(app.engine().audio().paused());
    // Compared for exact equality after 30 frames, because a suspended clock must not advance even
    // by a fraction.
    const double gameTime = app.engine().time().time;
    app.step(30);
    EXPECT_EQ(app.engine().time().time, gameTime);
    EXPECT_EQ(GameEntry::Items()->GetCoins(), 0);

    // A tap at screen coordinates goes through the real input path and shows that the sheet still
    // receives input while the game is suspended. The refusals below press the buttons by name
    // instead.
    app.tapScreen(centre(sheet.ButtonRect("Buy")));
    app.step(3);
    EXPECT_FALSE(sheet.Shown());
    EXPECT_FALSE(app.engine().suspended());
    EXPECT_FALSE(app.engine().audio().paused());
    EXPECT_GT(app.engine().time().time, gameTime);
    EXPECT_EQ(GameEntry::Items()->GetCoins(), 2000);

    // Cancel and Decline payment give nothing.
    for (const char* answer : {"Cancel", "Decline"}) {
        // The same sheet object is shown again for each purchase, so the reference taken earlier
        // stays in use. The balance must remain at the 2000 from the first purchase after both
        // answers.
        ASSERT_TRUE(buyCoins(9));
        app.step(2);
        ASSERT_TRUE(sheet.Shown()) << answer;
        EXPECT_TRUE(sheet.Press(answer));
        app.step(3);
        EXPECT_FALSE(app.engine().suspended());
        EXPECT_EQ(GameEntry::Items()->GetCoins(), 2000) << answer;
    }
}

TEST(SandboxOverlay, TheAdvertCountsDownThenCloseCompletesAndSkipPaysNothing)
{
    AppHarnessOptions o;
    o.adsMode = "ask";
    AppHarness app(o);
    ASSERT_TRUE(app.bootToMenu());
    auto* ads = dynamic_cast<SandboxAdsService*>(&platform::Services::Ads());
    ASSERT_NE(ads, nullptr);
    // Watching starts before the first press, so the counts below cover both adverts.
    app.watchEvent(ReviveRewardAdsCompleteEventArgs::EventId);
    // The offer is tested without a form around it: a bare scene object carries the button and the
    // advert component, and pressing the one starts the other. The five frames that follow give
    // the advert time to load.
    auto& go = app.engine().scene().create("AdButton");
    go.addComponent<platform::RectTransform>();
    auto& button = go.addComponent<platform::Button>();
    auto& offer = go.addComponent<RewardedAdsButton>();
    offer.SetRewardAdsType(RewardAdsType::Revive);
    app.step(5);
    ASSERT_TRUE(offer.IsClickable());

    button.Press();
    app.step(2);
    ServiceOverlay& window = ads->Overlay();
    ASSERT_TRUE(window.Shown());
    EXPECT_TRUE(app.engine().suspended());
    EXPECT_EQ(window.ButtonNames(), (std::vector<std::string>{"Skip", "Fail"}));
    EXPECT_NE(window.Body().find("Reward in 5 s"), std::string::npos);
    // At 60 frames a second, 150 frames are 2.5 seconds, so about 2.5 of the 5 seconds remain and
    // the window shows 3. The countdown runs although the engine is suspended.
    app.step(150);
    EXPECT_NE(window.Body().find("Reward in 3 s"), std::string::npos) << window.Body();
    // Together with the 150 frames before, this makes 310, past the 300 of the full countdown.
    // Skip and Fail then give way to Close.
    app.step(160);
    ASSERT_EQ(window.ButtonNames(), std::vector<std::string>{"Close"});
    app.tapScreen(centre(window.ButtonRect("Close")));
    app.step(4);
    EXPECT_FALSE(window.Shown());
    EXPECT_EQ(app.eventCount(ReviveRewardAdsCompleteEventArgs::EventId), 1);

    app.step(3); // loaded again
    ASSERT_TRUE(offer.IsClickable());
    button.Press();
    app.step(2);
    ASSERT_TRUE(window.Shown());
    EXPECT_TRUE(window.Press("Skip"));
    app.step(4);
    // Still 1, the count from the completed advert: skipping must not send the reward event again.
    EXPECT_EQ(app.eventCount(ReviveRewardAdsCompleteEventArgs::EventId), 1);
    EXPECT_FALSE(app.engine().suspended());

    // The interstitial has Close only.
    int closed = 0;
    // The callback increments a counter instead of setting a flag, so being called twice would
    // fail the test as well.
    GameEntry::Ads()->ShowInterstitialAd([&] { ++closed; });
    app.step(2);
    ASSERT_TRUE(window.Shown());
    EXPECT_EQ(window.ButtonNames(), std::vector<std::string>{"Close"});
    window.Press("Close");
    app.step(3);
    EXPECT_EQ(closed, 1);
}

TEST(Analytics, ANewlyPassedLevelIsOneLineAndAReplayIsNone)
{
    AppHarness app;
    ASSERT_TRUE(app.bootToMenu());
    app.step(5);
    LevelComponent* level = GameEntry::Level();
    level->CurLevelId = 1;
    level->PassLevel(3);
    level->CurLevelId = 1; // the same level played again
    level->PassLevel(3);
    // Read while the application is still running and without a frame in between, so the line has
    // to be on disk by the time PassLevel returns.
    std::ifstream in(app.saveDir() / platform::LocalAnalyticsService::FileName);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);)
        lines.push_back(l);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("\"event\":\"levelComplete\""), std::string::npos);
    // The closing brace is part of the match, so a level such as 12 would not pass for 1, and the
    // level has to be the last value in its object.
    EXPECT_NE(lines[0].find("\"Level\":1}"), std::string::npos) << lines[0];
    // MARBLE_VERSION is joined to its neighbours by the compiler, so it has to be defined as a
    // string literal.
    EXPECT_NE(lines[0].find("\"clientVersion\":\"" MARBLE_VERSION "\""), std::string::npos) << lines[0];
    EXPECT_EQ(app.countLog("Record Custom Event With Parameters Finished Pass LV 1"), 1);
    EXPECT_TRUE(app.logContains("Analytics user id: "));
}

// Follows the whole route in a real level: defeat, the revive form, its advert button, the advert
// window and back into play. Each wait has a frame limit, so a stage that fails to come ends the
// test instead of hanging it.
TEST(SandboxOverlay, TheReviveScreensAdvertRevivesThroughTheAdvertWindow)
{
    AppHarnessOptions o;
    o.startLevel = 1;
    o.adsMode = "ask";
    AppHarness app(o);
    PlayHarness play(app);
    ASSERT_TRUE(play.stepToPlay());
    // Nobody shoots: the chain reaches the hole and the revive offer opens.
    ASSERT_TRUE(play.stepUntilState(GameState::Defeat, 8000));
    ASSERT_TRUE(
        app.stepUntil([&] { return play.formOpen("GameResurrectionForm"); }, 600, "the revive offer"));
    app.step(30);
    platform::GameObject* adsButton = app.uiObject("GameResurrectionForm", "Content/Buttons/WatchAdsButton");
    ASSERT_NE(adsButton, nullptr);
    auto* offer = adsButton->getComponent<RewardedAdsButton>();
    ASSERT_NE(offer, nullptr);
    // The button takes clicks only once an advert is loaded, so the click has to wait for that.
    ASSERT_TRUE(app.stepUntil([&] { return offer->IsClickable(); }, 60, "the advert loaded"));
    ASSERT_TRUE(app.clickButton("GameResurrectionForm", "Content/Buttons/WatchAdsButton"));
    auto* ads = dynamic_cast<SandboxAdsService*>(&platform::Services::Ads());
    ASSERT_TRUE(app.stepUntil([&] { return ads->Overlay().Shown(); }, 10, "the advert window"));
    // The countdown's 5 seconds at 60 frames each, plus ten frames to spare, 310 in total.
    app.step(5 * 60 + 10);
    ASSERT_EQ(ads->Overlay().ButtonNames(), std::vector<std::string>{"Close"});
    app.tapScreen(centre(ads->Overlay().ButtonRect("Close")));
    ASSERT_TRUE(app.stepUntil([&] { return !play.formOpen("GameResurrectionForm"); }, 30, "the revive"));
    EXPECT_EQ(GameEntry::Ads()->WatchAdsReviveTimes, 1);
    EXPECT_EQ(play.game()->ResurrectionTimes(), 2);
}
