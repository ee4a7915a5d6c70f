// Revive offers: the price row of each revive of a level play, and the revive screen that takes
// the coins once, grants its bonus item, follows the coins as they change, and offers the advert
// only for the first revive of a play.
#include "support/PlayHarness.h"

#include "levels/DRResurrection.h"
#include "levels/LevelComponent.h"
#include "meta/AdsComponent.h"
#include "meta/ItemsComponent.h"
#include "meta/ResurrectionComponent.h"
#include "platform/engine/GameObject.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/UIComponent.h"
#include "platform/ui/UIText.h"
#include "play/SurvivalGame.h"
#include "screens/GameResurrectionForm.h"
#include "screens/GameVictoryForm.h"
#include "shell/GameEntry.h"
#include "shell/GameEvents.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

constexpr const char* kRevive = "Content/Buttons/ReviveButton";
constexpr const char* kPrice = "Content/Buttons/ReviveButton/Price/Text";

AppHarnessOptions levelOptions(int level)
{
    AppHarnessOptions o;
    o.startLevel = level;
    return o;
}

int coins()
{
    return GameEntry::Items()->GetCoins();
}

void setCoins(int value)
{
    GameEntry::Items()->AddItemData(ItemType::GoldCoins, value - coins());
}

// Nobody shoots: the chain reaches the hole and the revive offer opens, settled.
class ReviveOffer : public testing::Test
{
protected:
    ReviveOffer() : app(levelOptions(1)), play(app) {}

    GameResurrectionForm* lose()
    {
        EXPECT_TRUE(play.stepUntilState(GameState::Defeat, 8000));
        EXPECT_TRUE(
            app.stepUntil([&] { return play.formOpen("GameResurrectionForm"); }, 600, "the revive offer"));
        app.step(30);
        return app.formAs<GameResurrectionForm>("GameResurrectionForm");
    }
    // Two taps on the button before the game gets a frame in between.
    void doubleTap(const char* path) { app.doubleTapObject("GameResurrectionForm", path); }

    AppHarness app;
    PlayHarness play;
};

TEST(ReviveOffers, EachReviveOfALevelPlayTakesItsRowAndTheLastRowHoldsBeyond)
{
    AppHarness app;
    ASSERT_TRUE(app.bootToMenu());
    auto* offers = GameEntry::Resurrection();
    ASSERT_EQ(offers->MaxResurrectionTimes(), 3);
    const std::pair<int, int> cases[] = {{1, 900}, {2, 1500}, {3, 2400}, {4, 2400}, {9, 2400}};
    for (const auto& [times, price] : cases) {
        const DRResurrection* row = offers->GetResurrection(times);
        ASSERT_NE(row, nullptr) << times;
        EXPECT_EQ(row->Price(), price) << "revive " << times;
    }
}

TEST_F(ReviveOffer, CoinsAreTakenOnceOnADoubleTapThenTheLevelIsWon)
{
    ASSERT_TRUE(play.stepToPlay());
    SurvivalGame* game = play.game();
    setCoins(1000);
    GameResurrectionForm* offer = lose();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(app.label("GameResurrectionForm", kPrice), "900");
    EXPECT_EQ(app.label("GameResurrectionForm", "Content/Coins/Text"), "1000");
    EXPECT_FALSE(offer->BonusShown()) << "the first revive brings no item";
    EXPECT_TRUE(offer->AdvertOffered());

    doubleTap(kRevive);
    EXPECT_EQ(coins(), 100) << "one revive paid once";
    EXPECT_FALSE(play.formOpen("GameResurrectionForm"));
    ASSERT_TRUE(play.stepUntilState(GameState::Resurrection, 10));
    EXPECT_EQ(game->ResurrectionTimes(), 2);
    // An advert that finishes now revives nothing more.
    GameEntry::Event()->Fire(nullptr, ReviveRewardAdsCompleteEventArgs::Create(RewardAdsType::Revive));
    ASSERT_TRUE(play.stepUntilState(GameState::Play, 1200));
    EXPECT_EQ(game->ResurrectionTimes(), 2);
    EXPECT_EQ(GameEntry::Ads()->WatchAdsReviveTimes, 0);

    // Then won, and on to the next level from the victory screen.
    game->GameVictory();
    ASSERT_TRUE(app.stepUntil(
        [&] {
            auto* victory = app.formAs<GameVictoryForm>("GameVictoryForm");
            return victory != nullptr && victory->ButtonsShown();
        },
        1800, "the victory screen's buttons"));
    ASSERT_TRUE(app.clickButton("GameVictoryForm", "Content/Buttons/NextButton"));
    ASSERT_TRUE(app.stepUntilProcedure("ProcedureMenu", 60));
    ASSERT_TRUE(app.startFromLevelStart()) << "the next level starts";
    EXPECT_EQ(GameEntry::Level()->CurLevelId, 2);
}

TEST_F(ReviveOffer, TheSecondReviveCostsMoreBringsItsBonusAndNoAdvert)
{
    ASSERT_TRUE(play.stepToPlay());
    setCoins(900);
    lose();
    ASSERT_TRUE(app.clickButton("GameResurrectionForm", kRevive));
    ASSERT_TRUE(play.stepUntilState(GameState::Play, 1500));
    EXPECT_EQ(coins(), 0);

    const int freeze = GameEntry::Items()->GetItemNum(ItemType::Freeze);
    GameResurrectionForm* offer = lose();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->Price(), 1500);
    EXPECT_TRUE(offer->BonusShown());
    EXPECT_FALSE(offer->AdvertOffered()) << "only the first revive of a play";
    EXPECT_FALSE(app.uiObject("GameResurrectionForm", "Content/Buttons/WatchAdsButton")->activeSelf());

    // Too few coins: the price turns red, a tap takes nothing and revives nothing.
    EXPECT_FALSE(offer->CanPurchase());
    auto* price = app.uiObject("GameResurrectionForm", kPrice)->getComponent<platform::UIText>();
    EXPECT_GT(price->color().r, price->color().g);
    ASSERT_TRUE(app.clickButton("GameResurrectionForm", kRevive));
    app.step(2);
    EXPECT_EQ(play.game()->CurGameState(), GameState::Defeat);
    EXPECT_TRUE(play.formOpen("GameResurrectionForm"));
    // The shop it opened instead is closed again.
    ASSERT_TRUE(app.stepUntil([&] { return app.form("GameShopForm") != nullptr; }, 30, "the shop"));
    GameEntry::UI()->CloseUIForm(*app.form("GameShopForm"));
    app.step(2);

    // Coins bought meanwhile (the shop) turn it white and the revive goes through with its bonus.
    GameEntry::Items()->AddItemData(ItemType::GoldCoins, 1600);
    app.step(2);
    EXPECT_TRUE(offer->CanPurchase());
    EXPECT_EQ(price->color().g, 1.0f);
    EXPECT_EQ(app.label("GameResurrectionForm", "Content/Coins/Text"), "1600");
    doubleTap(kRevive);
    EXPECT_EQ(coins(), 100);
    EXPECT_EQ(GameEntry::Items()->GetItemNum(ItemType::Freeze), freeze + 1) << "one bonus, once";
    ASSERT_TRUE(play.stepUntilState(GameState::Resurrection, 120)) << "the revive follows the reward";
    EXPECT_EQ(play.game()->ResurrectionTimes(), 3);
}

TEST_F(ReviveOffer, TheAdvertRevivesOnceAndTheScreenLetsGoOfItsEventsOnClose)
{
    ASSERT_TRUE(play.stepToPlay());
    setCoins(5000);
    auto* events = GameEntry::Event();
    const int before = events->Count(CoinsUpdateEventArgs::EventId);
    lose();
    EXPECT_EQ(events->Count(CoinsUpdateEventArgs::EventId), before + 1);
    GameEntry::Event()->Fire(nullptr, ReviveRewardAdsCompleteEventArgs::Create(RewardAdsType::Revive));
    GameEntry::Event()->Fire(nullptr, ReviveRewardAdsCompleteEventArgs::Create(RewardAdsType::Revive));
    app.step(2);
    EXPECT_FALSE(play.formOpen("GameResurrectionForm"));
    EXPECT_EQ(GameEntry::Ads()->WatchAdsReviveTimes, 1);
    EXPECT_EQ(play.game()->ResurrectionTimes(), 2);
    EXPECT_EQ(coins(), 5000) << "an advert revive costs nothing";
    EXPECT_EQ(events->Count(CoinsUpdateEventArgs::EventId), before);
    EXPECT_EQ(events->Count(ReviveRewardAdsCompleteEventArgs::EventId), 0);
}

} // namespace

namespace {

TEST_F(ReviveOffer, ARevivalTheGameNoLongerTakesCostsNothing)
{
    ASSERT_TRUE(play.stepToPlay());
    setCoins(1000);
    lose();
    // The defeat was settled meanwhile (the chain runs into the hole): the revive is refused.
    play.game()->ConfirmDefeat();
    ASSERT_TRUE(app.clickButton("GameResurrectionForm", kRevive));
    app.step(2);
    EXPECT_EQ(coins(), 1000);
    EXPECT_EQ(play.game()->ResurrectionTimes(), 1);
    EXPECT_FALSE(play.formOpen("GameResurrectionForm"));
}

} // namespace
