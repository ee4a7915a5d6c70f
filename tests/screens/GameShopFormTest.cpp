// The shop screen's offer cards: one per entry the store shows, each kind with its rewards, a buy
// button that buys once through the store however often it is tapped, and the beginner pack gone
// after its one purchase.
#include "support/AppHarness.h"

#include "levels/DRPay.h"
#include "levels/UIExtension.h"
#include "meta/ItemsComponent.h"
#include "meta/StoreComponent.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/UIComponent.h"
#include "platform/services/FakePurchaseService.h"
#include "platform/ui/UIText.h"
#include "screens/AwardItem.h"
#include "screens/Awards.h"
#include "screens/GameShopForm.h"
#include "screens/MenuShopPage.h"
#include "screens/ShopItem.h"
#include "screens/ShopItem_Always.h"
#include "screens/ShopItem_Beginner.h"
#include "screens/ShopItem_CoinItem.h"
#include "screens/ShopItem_Limit.h"
#include "shell/GameEntry.h"
#include "shell/GameEvents.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

// Pay ids, matched against ShopItem::PayId() to find a card. They are not positions in the list,
// so the store may reorder its offers without breaking the lookups.
constexpr int kBeginner = 1;
constexpr int kCoins2000 = 9;

// One running game with a fake purchase service that the test can still read. The tests boot to
// the menu first, then open the shop, and only then ask for a card.
struct ShopScreen
{
    ShopScreen()
    {
        AppHarnessOptions o;
        // The game gets the same fake object the test holds, so a purchase made through a card
        // shows up in store->Requested().
        o.services.purchases = store;
        o.offscreenRender = std::getenv("MARBLE_FORM_SHOTS") != nullptr; // pictures to look at
        app = std::make_unique<AppHarness>(o);
    }
    // Steps up to 60 frames until the form exists, then 20 more to let it settle. The outcome of
    // the wait is not checked here; callers assert that the returned pointer is not null.
    GameShopForm* open()
    {
        UIExtension::OpenUIForm(*GameEntry::UI(), UIFormId::GameShopForm);
        app->stepUntil([&] { return app->form("GameShopForm") != nullptr; }, 60, "the shop");
        app->step(20);
        return app->formAs<GameShopForm>("GameShopForm");
    }
    // Searches the cards as they are now, so a call after a sale sees the rebuilt list. Gives null
    // when no card has the id. The shop form must be open, because it is dereferenced unchecked.
    ShopItem* card(int payId) const
    {
        auto* form = app->formAs<GameShopForm>("GameShopForm");
        for (ShopItem* c : form->Page()->Cards())
            if (c->PayId() == payId)
                return c;
        return nullptr;
    }
    // Two presses of the card's buy button in one frame (straight at the card: the list need not
    // be scrolled to it).
    static void doubleTap(ShopItem* c)
    {
        // No frame runs between the two calls, so the second one arrives before any per-frame
        // update could remove or disable the card.
        c->Purchase();
        c->Purchase();
    }

    // Declared before app: it has to exist when the constructor body hands it to the harness, and
    // it is destroyed after the game that uses it.
    std::shared_ptr<platform::FakePurchaseService> store = std::make_shared<platform::FakePurchaseService>();
    std::unique_ptr<AppHarness> app;
};

} // namespace

TEST(GameShopForm, EachCardKindShowsItsRewardsAndBuysOnceThroughTheStore)
{
    ShopScreen shop;
    ASSERT_TRUE(shop.app->bootToMenu());
    shop.app->step(5);
    GameShopForm* form = shop.open();
    ASSERT_NE(form, nullptr);
    const auto rows = GameEntry::Store()->GetDisplayItems();
    // Cards and rows are paired by index below, so a difference in size must stop the test before
    // the loop.
    ASSERT_EQ(form->Page()->Cards().size(), rows.size());
    // One counter per card kind, indexed by the row's ItemType(), which therefore has to lie in 0
    // to 3.
    int kinds[4] = {0, 0, 0, 0};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        ShopItem* c = form->Page()->Cards()[i];
        EXPECT_EQ(c->PayId(), rows[i]->Id()) << "in the store's order";
        const std::string price =
            c->gameObject().find("BuyButton/Price")->getComponent<platform::UIText>()->text();
        EXPECT_EQ(price, "$" + rows[i]->Price());
        ++kinds[rows[i]->ItemType()];
        // Coin cards count towards their kind and have their id and price checked, but skip the
        // rewards panel checks that follow.
        if (dynamic_cast<ShopItem_CoinItem*>(c) != nullptr)
            continue;
        // The rewards panel shows every reward of the pack.
        ASSERT_GE(c->ShownPanel(), 0) << rows[i]->Id();
        // A card has two panels and shows one of them: ShownPanel() 0 means Awards0, any higher
        // value means Awards1. A negative value was ruled out just above.
        auto* panel =
            c->gameObject().find(c->ShownPanel() == 0 ? "Awards0" : "Awards1")->getComponent<Awards>();
        EXPECT_EQ(panel->Items().size(), c->AwardItemDatas().size()) << rows[i]->Id();
        if (auto* always = dynamic_cast<ShopItem_Always*>(c); always && c->AwardItemDatas().size() == 8) {
            // Latches at the first item type above 7; from then on no type of 7 or less may
            // follow. Types 1, 7, 11 pass, while 1, 11, 7 fail at the last item.
            bool high = false; // coins and boosters before lives and time-limited items
            for (AwardItem* item : panel->Items()) {
                high = high || static_cast<int>(item->GetItemType()) > 7;
                EXPECT_FALSE(high && static_cast<int>(item->GetItemType()) <= 7);
            }
        }
    }
    // Without this a kind missing from the store would leave its checks in the loop unrun and the
    // test would still pass.
    for (int k = 0; k < 4; ++k)
        EXPECT_GT(kinds[k], 0) << "card kind " << k;

    // Read before buying, so the check is on the gain and not on the starting balance. Buying
    // twice would show as 4000 more instead of 2000.
    const int coins = GameEntry::Items()->GetCoins();
    shop.doubleTap(shop.card(kCoins2000));
    shop.app->step(5);
    EXPECT_EQ(GameEntry::Items()->GetCoins(), coins + 2000);
    EXPECT_EQ(shop.store->Requested().size(), 1u);
}

TEST(GameShopForm, TheBeginnerPackGoesAfterOnePurchaseAndClosingLetsGo)
{
    ShopScreen shop;
    ASSERT_TRUE(shop.app->bootToMenu());
    shop.app->step(5);
    auto* ev = GameEntry::Event();
    // Subscriber counts before the shop opens. Other parts of the game may listen to the same
    // events, so the counts after closing are compared with these and not with zero.
    const int storeSubs = ev->Count(StoreUpdateEventArgs::EventId);
    const int coinSubs = ev->Count(CoinsUpdateEventArgs::EventId);
    ASSERT_NE(shop.open(), nullptr);
    ASSERT_NE(shop.card(kBeginner), nullptr);
    ASSERT_NE(dynamic_cast<ShopItem_Beginner*>(shop.card(kBeginner)), nullptr);
    shop.doubleTap(shop.card(kBeginner));
    shop.app->step(10);
    EXPECT_EQ(shop.store->Requested().size(), 1u);
    // The card is looked up again here; the pointer tapped above may no longer be valid once the
    // sale has rebuilt the list.
    EXPECT_EQ(shop.card(kBeginner), nullptr) << "sold out, the card is gone";
    GameEntry::UI()->CloseUIForm(*shop.app->form("GameShopForm"));
    shop.app->step(2);
    EXPECT_EQ(ev->Count(StoreUpdateEventArgs::EventId), storeSubs);
    EXPECT_EQ(ev->Count(CoinsUpdateEventArgs::EventId), coinSubs);
    // A second opening builds its cards from the store's present state, so the pack has to stay
    // away there too and not only in the form that sold it.
    ASSERT_NE(shop.open(), nullptr);
    EXPECT_EQ(shop.card(kBeginner), nullptr);
}

TEST(GameShopForm, TheMenusShopPageShowsTheCardsAndRebuildsWhenAPackSellsOut)
{
    ShopScreen shop;
    ASSERT_TRUE(shop.app->bootToMenu());
    shop.app->step(5);
    const platform::Rect tab = shop.app->screenRect("MenuForm", "Content/Bottom/Shop");
    // Taps the centre of the tab, so the page is reached the way a player reaches it, through the
    // menu's own input handling.
    shop.app->tapScreen({tab.x + tab.w * 0.5f, tab.y + tab.h * 0.5f});
    shop.app->step(60);
    auto* page = shop.app->uiObject("MenuForm", "Content/Pages/ShopPage/Shop")->getComponent<MenuShopPage>();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->Cards().size(), GameEntry::Store()->GetDisplayItems().size());
    if (const char* shots = std::getenv("MARBLE_FORM_SHOTS"))
        shop.app->screenshot(std::string(shots) + "/MenuShopPage-en-us-540x960.png");
    // Stays null if the page has no beginner card, which the assertion after the loop catches. It
    // must not be used after the purchase, when the page has rebuilt its cards.
    ShopItem* beginner = nullptr;
    for (ShopItem* c : page->Cards())
        if (c->PayId() == kBeginner)
            beginner = c;
    ASSERT_NE(beginner, nullptr);
    ShopScreen::doubleTap(beginner);
    shop.app->step(10);
    EXPECT_EQ(shop.store->Requested().size(), 1u);
    for (ShopItem* c : page->Cards())
        EXPECT_NE(c->PayId(), kBeginner);
}
