// The coin purchase screens: the life refill (coins or an advert) and the booster purchase opened
// from the in-game button, each paying and granting once whatever the taps, keeping the game held
// only while open, and letting go of every event and coin display when it closes.
#include "support/PlayHarness.h"
#include "support/TempFolder.h"

#include "levels/UIExtension.h"
#include "meta/AdsComponent.h"
#include "meta/ItemsComponent.h"
#include "meta/LifeComponent.h"
#include "platform/framework/BaseComponent.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/UIComponent.h"
#include "play/SurvivalGame.h"
#include "screens/GameForm.h"
#include "screens/PurchaseLifeForm.h"
#include "screens/PurchasePropForm.h"
#include "shell/GameEntry.h"
#include "shell/GameEvents.h"
#include "shell/PauseOwners.h"
#include "shell/UserDataComponent.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

int coins()
{
    return GameEntry::Items()->GetCoins();
}

// Sets an absolute count through AddItemData, which takes a change, by adding the difference: with
// 50 coins held, a value of 0 adds -50.
void setItem(ItemType type, int value)
{
    auto* items = GameEntry::Items();
    items->AddItemData(type, value - items->GetItemNum(type));
}

// Both taps go to the same object through the harness, and the two steps afterwards let the screen
// react before the caller checks what was paid or granted.
void doubleTap(AppHarness& app, const char* form, const char* path)
{
    app.doubleTapObject(form, path);
    app.step(2);
}

// The wait's result is not asserted here. If the screen never opens, or closes itself within the
// settling steps, the lookup gives null, so callers check the pointer before using it.
PurchaseLifeForm* openLifeRefill(AppHarness& app)
{
    UIExtension::OpenUIForm(*GameEntry::UI(), UIFormId::PurchaseLifeForm);
    app.stepUntil([&] { return app.form("PurchaseLifeForm") != nullptr; }, 60, "the life refill");
    app.step(20);
    return app.formAs<PurchaseLifeForm>("PurchaseLifeForm");
}

// Counts every opening the harness has recorded for that screen, whether or not it is still open,
// so a screen that opened twice shows up even after both have closed.
int opened(AppHarness& app, const char* form)
{
    return static_cast<int>(std::count(app.formsOpened().begin(), app.formsOpened().end(), form));
}

} // namespace

// Runs two app sessions over one save folder. The first tries to buy with no coins, then with
// enough, and the second checks that the coins and lives left behind were saved.
TEST(PurchaseLifeForm, CoinsRefillOnceShortCoinsOpenTheShopAndARestartKeepsTheRefill)
{
    TempFolder save;
    AppHarnessOptions o;
    o.saveDir = save.str();
    int price = 0;
    {
        // The inner block ends this app before the second one boots on the same save folder, so
        // what the second finds can only come from the save.
        AppHarness app(o);
        ASSERT_TRUE(app.bootToMenu());
        auto* life = GameEntry::Life();
        // Two lives must go first: at full lives the screen closes by itself and there would be
        // nothing to buy. The 3 expected below is five less these two.
        ASSERT_TRUE(life->UseLife());
        ASSERT_TRUE(life->UseLife());
        setItem(ItemType::GoldCoins, 0);
        PurchaseLifeForm* form = openLifeRefill(app);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(app.label("PurchaseLifeForm", "Content/Heart/Num"), "3"); // the lives, not the refill
        price = form->Price();
        ASSERT_GT(price, 0);
        EXPECT_FALSE(form->CanPurchase());
        ASSERT_TRUE(app.clickButton("PurchaseLifeForm", "Content/BuyButton"));
        app.step(3);
        EXPECT_EQ(life->CurLife(), 3); // nothing taken, nothing given
        EXPECT_NE(app.form("PurchaseLifeForm"), nullptr);
        ASSERT_TRUE(
            app.stepUntil([&] { return app.form("GameShopForm") != nullptr; }, 30, "the shop instead"));
        // The shop opened on top of the refill, which stayed open beneath it, so the same form
        // pointer serves for the second attempt.
        GameEntry::UI()->CloseUIForm(*app.form("GameShopForm"));
        app.step(2);

        // The 100 above the price makes the remainder exact: price + 100 - price = 100, the figure
        // the second session must find too.
        setItem(ItemType::GoldCoins, price + 100);
        app.step(2);
        EXPECT_TRUE(form->CanPurchase());
        doubleTap(app, "PurchaseLifeForm", "Content/BuyButton");
        app.step(10);
        EXPECT_EQ(coins(), 100);
        EXPECT_EQ(life->CurLife(), LifeComponent::MaxLifeValue);
        EXPECT_EQ(app.form("PurchaseLifeForm"), nullptr);
        // One reward screen for two taps shows that the refill was granted once, which the life
        // count cannot show because it is already at its maximum.
        EXPECT_EQ(opened(app, "GetAwardForm"), 1);
        // The game ends with the reward screen still up.
    }
    AppHarness app(o);
    ASSERT_TRUE(app.bootToMenu());
    EXPECT_EQ(coins(), 100);
    EXPECT_EQ(GameEntry::Life()->CurLife(), LifeComponent::MaxLifeValue);
    // Full lives: the screen has nothing to offer and goes at once.
    UIExtension::OpenUIForm(*GameEntry::UI(), UIFormId::PurchaseLifeForm);
    app.step(30);
    EXPECT_EQ(app.form("PurchaseLifeForm"), nullptr);
    EXPECT_EQ(coins(), 100);
}

// Subscriber counts are taken before the first opening and compared after ten open and close
// rounds, so one handler left behind per round would show as a surplus of ten.
TEST(PurchaseLifeForm, AnAdvertRefillsFreeAndTenOpeningsLeaveOneSubscription)
{
    AppHarness app;
    ASSERT_TRUE(app.bootToMenu());
    auto* life = GameEntry::Life();
    ASSERT_TRUE(life->UseLife());
    setItem(ItemType::GoldCoins, 50);

    auto* ev = GameEntry::Event();
    const int coinSubs = ev->Count(CoinsUpdateEventArgs::EventId);
    const int lifeSubs = ev->Count(LifeUpdateEventArgs::EventId);
    const int secondSubs = ev->Count(UpdatePerSecondEventArgs::EventId);
    for (int i = 0; i < 10; ++i) {
        ASSERT_NE(openLifeRefill(app), nullptr);
        EXPECT_EQ(ev->Count(CoinsUpdateEventArgs::EventId), coinSubs + 2); // the screen and its display
        ASSERT_TRUE(app.clickButton("PurchaseLifeForm", "Content/CloseButton"));
        app.step(30);
        ASSERT_EQ(app.form("PurchaseLifeForm"), nullptr);
    }
    EXPECT_EQ(ev->Count(CoinsUpdateEventArgs::EventId), coinSubs);
    EXPECT_EQ(ev->Count(LifeUpdateEventArgs::EventId), lifeSubs);
    EXPECT_EQ(ev->Count(UpdatePerSecondEventArgs::EventId), secondSubs);

    // Closing the screen bought nothing, so one life is still missing and the refill opens again
    // instead of closing itself.
    ASSERT_NE(openLifeRefill(app), nullptr);
    app.step(10); // the advert loads
    ASSERT_TRUE(app.clickButton("PurchaseLifeForm", "Content/AdButton"));
    app.step(20);
    EXPECT_EQ(life->CurLife(), LifeComponent::MaxLifeValue);
    EXPECT_EQ(coins(), 50);
    EXPECT_EQ(app.form("PurchaseLifeForm"), nullptr);
}

// The booster must be at zero before play so that its button stands in the Add state and a tap
// leads to the purchase instead of using one.
TEST(PurchasePropForm, ABoosterBoughtInPlayHoldsTheGameUntilItClosesAndPaysOnce)
{
    AppHarnessOptions o;
    o.startLevel = 6;
    AppHarness app(o);
    PlayHarness play(app);
    ASSERT_TRUE(app.stepUntilProcedure("ProcedureMenu", 1200));
    GameEntry::UserData()->SetDebugAllLevelData(50);
    setItem(ItemType::Hammer, 0);
    ASSERT_TRUE(play.stepToPlay());
    auto* hud = app.formAs<GameForm>("GameForm");
    ASSERT_EQ(hud->Skill(2).CurState(), SkillItem::SkillState::Add);
    // The tap has to wait for this: reaching play does not yet mean that the game allows a
    // booster.
    ASSERT_TRUE(app.stepUntil([&] { return play.game()->CanShowSkillPop(); }, 1200, "a booster allowed"));
    setItem(ItemType::GoldCoins, 5000);

    ASSERT_TRUE(app.clickButton("GameForm", "Bottom/Skills/Hammer"));
    ASSERT_TRUE(app.stepUntil([&] { return app.form("PurchasePropForm") != nullptr; }, 60, "the purchase"));
    app.step(20);
    auto* form = app.formAs<PurchasePropForm>("PurchasePropForm");
    EXPECT_TRUE(PauseOwners::IsHeldBy(PurchasePropForm::PauseOwner));
    // Game speed is zero while the purchase holds the pause, yet the harness steps still drive the
    // screen, so its buttons keep working.
    EXPECT_EQ(GameEntry::Base()->GameSpeed(), 0.0f);
    EXPECT_EQ(form->GetItemType(), ItemType::Hammer);
    EXPECT_FALSE(form->AdvertOffered()); // coins enough: no free booster
    EXPECT_EQ(app.label("PurchasePropForm", "Content/Icon/Num"), "x3");
    // Read while the screen is open, because the checks on the coins run after it has closed.
    const int price = form->Price();
    ASSERT_GT(price, 0);

    doubleTap(app, "PurchasePropForm", "Content/BuyButton");
    app.step(20);
    // A second charge would leave 5000 - 2 * price, and a second grant would make 6 hammers
    // instead of 3.
    EXPECT_EQ(coins(), 5000 - price);
    EXPECT_EQ(GameEntry::Items()->GetItemNum(ItemType::Hammer), 3);
    EXPECT_EQ(app.form("PurchasePropForm"), nullptr);
    EXPECT_FALSE(PauseOwners::IsHeldBy(PurchasePropForm::PauseOwner));
    EXPECT_TRUE(hud->SkillPop().Shown()) << "the booster's confirmation opens at once";
    EXPECT_EQ(opened(app, "PurchasePropForm"), 1);
}

// With no coins the purchase is first closed without buying, then opened again and paid for by an
// advert. Both rounds check that the screen's own hold on the pause ends with it.
TEST(PurchasePropForm, ShortCoinsOfferTheAdvertWhichGrantsOnceAndClosingLetsGoOnce)
{
    AppHarnessOptions o;
    o.startLevel = 6;
    AppHarness app(o);
    PlayHarness play(app);
    ASSERT_TRUE(app.stepUntilProcedure("ProcedureMenu", 1200));
    GameEntry::UserData()->SetDebugAllLevelData(50);
    setItem(ItemType::Hammer, 0);
    ASSERT_TRUE(play.stepToPlay());
    ASSERT_TRUE(app.stepUntil([&] { return play.game()->CanShowSkillPop(); }, 1200, "a booster allowed"));
    setItem(ItemType::GoldCoins, 0);

    // Another holder keeps the game still after the purchase screen lets go.
    PauseOwners::Hold("Other");
    ASSERT_TRUE(app.clickButton("GameForm", "Bottom/Skills/Hammer"));
    ASSERT_TRUE(app.stepUntil([&] { return app.form("PurchasePropForm") != nullptr; }, 60, "the purchase"));
    app.step(20);
    doubleTap(app, "PurchasePropForm", "Content/CloseButton");
    app.step(20);
    // IsHeldBy asks about one owner and IsHeld about any of them. The purchase's hold is gone
    // while the game stays held, until the other owner releases it too.
    EXPECT_FALSE(PauseOwners::IsHeldBy(PurchasePropForm::PauseOwner));
    EXPECT_TRUE(PauseOwners::IsHeld());
    PauseOwners::Release("Other");
    EXPECT_FALSE(PauseOwners::IsHeld());

    // Closing granted nothing, so the hammer count is still zero and the same button opens the
    // purchase again.
    ASSERT_TRUE(app.clickButton("GameForm", "Bottom/Skills/Hammer"));
    ASSERT_TRUE(app.stepUntil([&] { return app.form("PurchasePropForm") != nullptr; }, 60, "the purchase"));
    app.step(20);
    auto* form = app.formAs<PurchasePropForm>("PurchasePropForm");
    EXPECT_TRUE(form->AdvertOffered());
    ASSERT_TRUE(app.clickButton("PurchasePropForm", "Content/AdButton"));
    app.step(3);
    // Fired by hand after the button's own advert has had three steps to pay out; granting again
    // would make 6 hammers.
    GameEntry::Ads()->FinishWatchRewardAds(RewardAdsType::FreeProp); // a second completion
    app.step(20);
    EXPECT_EQ(GameEntry::Items()->GetItemNum(ItemType::Hammer), 3);
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(app.form("PurchasePropForm"), nullptr);
    EXPECT_FALSE(PauseOwners::IsHeldBy(PurchasePropForm::PauseOwner));
}
