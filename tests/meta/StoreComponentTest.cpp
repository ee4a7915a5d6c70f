// The shop with a scripted store: every purchase is granted once by its product, whatever waits,
// dies or is delivered twice; limited packs count and come back by calendar date.
#include "meta/MetaTestSupport.h"
#include "support/AppHarness.h"
#include "support/TempFolder.h"

#include "levels/DRPay.h"
#include "meta/InAppPurchaseComponent.h"
#include "meta/ItemsComponent.h"
#include "meta/StoreComponent.h"
#include "platform/services/FakePurchaseService.h"
#include "shell/GameEvents.h"

#include <gtest/gtest.h>

namespace {

using platform::FakePurchaseService;
using Outcome = platform::SimulatedStore::Outcome;

const DateTime kNoon = TimeUtility::MakeLocal(2024, 3, 5, 12, 0, 0); // a Tuesday

// Rows of the shipped "Pay" table.
constexpr int kBeginner = 1;  // limited (4), once
constexpr int kDaily = 2;     // the daily pack
constexpr int kCoins2000 = 9; // unlimited, 2000 coins
constexpr int kCoins5000 = 10;
// The store's names for rows 9 and 10, for tests that let the store complete a purchase without
// buy() or look for one in the log.
const std::string kCoins2000Product = "com.nimbrel.brondale.bd_gold_199";
const std::string kCoins5000Product = "com.nimbrel.brondale.bd_gold_499";

// The game over one save folder and one store that outlives restarts of the game.
class Shop
{
public:
    explicit Shop(DateTime start = kNoon) : clock(start) {}

    // Starts a game on the same save folder and store each time, so whatever a run leaves in
    // either is found by the next one. False means the menu was not reached.
    bool boot()
    {
        AppHarnessOptions o;
        o.saveDir = save.str();
        o.services.purchases = store;
        app = std::make_unique<AppHarness>(o);
        if (!app->bootToMenu())
            return false;
        app->step(5); // the store's start-up answers
        return true;
    }
    bool restart()
    {
        // The old game has to go first. In boot() the new harness is built before the assignment
        // frees the old one, so without this line two games would be alive at once over one save
        // folder.
        app.reset();
        return boot();
    }
    // Takes contents, product number, limit and price from the table row, leaving out empty item
    // slots. payId must name an existing row. The result says only whether the request was
    // accepted; the goods come in later steps.
    bool buy(int payId)
    {
        const DRPay* row = GameEntry::Store()->GetStoreData(payId);
        std::vector<AwardItemData> contents;
        for (int i = 0; i < row->ItemCount(); ++i)
            if (row->GetItemAt(i) != 0)
                contents.emplace_back(row->GetItemAt(i), row->GetNumAt(i));
        return GameEntry::Store()->Buy(contents, payId, row->Sku_Id(), row->Limit(), row->Discounted_price());
    }
    int coins() const { return GameEntry::Items()->GetCoins(); }
    std::size_t ledger() const { return GameEntry::InAppPurchase()->Ledger().Entries().size(); }
    // A pack with no record and one whose record was reset to zero both give 0.
    int recordNum(int payId) const
    {
        const PurchaseData* p = GameEntry::Store()->GetPurchaseData(payId);
        return p != nullptr ? p->Num : 0;
    }
    bool shown(int payId) const
    {
        for (const DRPay* row : GameEntry::Store()->GetDisplayItems())
            if (row->Id() == payId)
                return true;
        return false;
    }

    // The order matters: the game is declared last and so destroyed first, while its clock, save
    // folder and store still exist.
    ManualClock clock;
    TempFolder save;
    std::shared_ptr<FakePurchaseService> store = std::make_shared<FakePurchaseService>();
    std::unique_ptr<AppHarness> app;
};

} // namespace

TEST(StoreComponent, LimitedRecordsResetByCalendarDate)
{
    struct Case
    {
        const char* what;
        DateTime last, now;
        bool daily, weekly;
    };
    auto at = [](int d, int h) {
        return TimeUtility::MakeLocal(2024, 3, d, h, 0, 0);
    }; // 2024-03-04 is a Monday
    // Dates count, not hours: 23:00 to midnight is one hour and yet a new day. Weeks begin on
    // Sunday, so Saturday the 9th to Sunday the 10th resets both, while Sunday to the Saturday
    // after stays in one week. The two Mondays share a weekday but not a week. With the clock set
    // back nothing is due.
    const Case cases[] = {
        {"same day", at(4, 1), at(4, 23), false, false},
        {"next day", at(4, 23), at(5, 0), true, false},
        {"Saturday to Sunday", at(9, 12), at(10, 9), true, true},
        {"Sunday to the next Saturday", at(10, 9), at(16, 9), true, false},
        {"Monday 23:00 to the next Monday", at(4, 23), at(11, 8), true, true},
        {"eight days later", at(4, 12), at(12, 12), true, true},
        {"clock set back", at(6, 12), at(4, 12), false, false},
    };
    for (const Case& c : cases) {
        const StoreComponent::ResetDue due = StoreComponent::ResetsDue(c.last, c.now);
        EXPECT_EQ(due.Daily, c.daily) << c.what;
        EXPECT_EQ(due.Weekly, c.weekly) << c.what;
    }
}

TEST(StoreComponent, APurchaseIsGrantedOnceAndADoubleTapIsRefused)
{
    Shop shop;
    ASSERT_TRUE(shop.boot());
    ASSERT_TRUE(GameEntry::InAppPurchase()->HasInitialized());
    ASSERT_TRUE(shop.app->logContains("In-App Purchasing successfully initialized"));
    // Later checks compare with this balance, so the test does not depend on what a new save
    // starts with.
    const int before = shop.coins();
    EXPECT_TRUE(shop.buy(kCoins2000));
    EXPECT_FALSE(shop.buy(kCoins2000)); // the second tap while the first is in flight
    EXPECT_EQ(shop.coins(), before);    // nothing inside the request
    shop.app->step(3);
    EXPECT_EQ(shop.coins(), before + 2000);
    // The refused tap never got as far as the store: one request, one finished transaction and one
    // ledger entry belong together.
    EXPECT_EQ(shop.store->Requested().size(), 1u);
    EXPECT_EQ(shop.store->FinishedCount(), 1);
    EXPECT_TRUE(shop.store->Unfinished().empty());
    EXPECT_EQ(shop.ledger(), 1u);
    EXPECT_TRUE(shop.app->logContains("Purchase Complete - Product: " + kCoins2000Product));
    EXPECT_TRUE(shop.shown(kCoins2000)); // unlimited: no record, always shown
    EXPECT_EQ(shop.recordNum(kCoins2000), 0);

    ASSERT_TRUE(shop.restart());
    // Both the coins and the ledger entry were saved, and the store had nothing left to deliver,
    // so the restart adds nothing.
    EXPECT_EQ(shop.coins(), before + 2000);
    EXPECT_EQ(shop.ledger(), 1u);
}

TEST(StoreComponent, ACancelledOrDeclinedPurchaseGivesNothing)
{
    const std::pair<Outcome, const char*> cases[] = {{Outcome::Cancel, "UserCancelled"},
                                                     {Outcome::Decline, "PaymentDeclined"}};
    for (const auto& [outcome, reason] : cases) {
        // A new shop for each outcome, so neither the script nor the balance carries over.
        Shop shop;
        ASSERT_TRUE(shop.boot());
        shop.store->Script(outcome);
        const int before = shop.coins();
        // True even though the purchase will fail: the request was accepted, and the store's
        // answer comes only with the steps below.
        EXPECT_TRUE(shop.buy(kCoins2000));
        shop.app->step(3);
        EXPECT_EQ(shop.coins(), before) << reason;
        EXPECT_EQ(shop.ledger(), 0u) << reason;
        EXPECT_TRUE(shop.app->logContains("Purchase failed - Product: '" + kCoins2000Product +
                                          "', PurchaseFailureReason: " + reason));
        EXPECT_FALSE(GameEntry::InAppPurchase()->IsPurchaseInFlight());
        EXPECT_TRUE(shop.buy(kCoins2000)) << "a failed purchase may be tried again";
    }
}

TEST(StoreComponent, WithoutInitialisationNothingIsBought)
{
    Shop shop;
    // Set before boot(), since the store is initialised during the start. The menu still has to be
    // reached without it.
    shop.store->FailInitialization(platform::InitializationFailureReason::PurchasingUnavailable);
    ASSERT_TRUE(shop.boot());
    EXPECT_TRUE(shop.app->logContains("In-App Purchasing initialize failed: PurchasingUnavailable"));
    EXPECT_FALSE(shop.buy(kCoins2000));
    EXPECT_TRUE(shop.store->Requested().empty());
}

TEST(StoreComponent, AnUnknownSkuIsRefusedLocally)
{
    Shop shop;
    ASSERT_TRUE(shop.boot());
    // Row and price belong to a real entry, and only the product number is wrong, so the refusal
    // can come from nothing else.
    EXPECT_FALSE(GameEntry::Store()->Buy({{1, 100}}, kCoins2000, 99999, 0, 199));
    EXPECT_TRUE(shop.store->Requested().empty());
    EXPECT_EQ(InAppPurchaseComponent::ProductIdOf(99999), "");
    EXPECT_EQ(InAppPurchaseComponent::ProductIdOf(15002), "com.nimbrel.brondale.bd_gift_1999");
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(GameEntry::Store()->TableProblems().empty()) << GameEntry::Store()->TableProblems().front();
}

TEST(StoreComponent, APurchaseFinishedWhileTheGameWasClosedIsGrantedAtTheNextStart)
{
    Shop shop;
    shop.store->CompleteElsewhere(kCoins5000Product); // bought while the game was not running
    ASSERT_TRUE(shop.boot());
    // The whole balance is compared: a new save holds no coins, so 5000 is exactly one grant.
    EXPECT_EQ(shop.coins(), 5000);
    EXPECT_TRUE(shop.store->Unfinished().empty());
    EXPECT_EQ(shop.ledger(), 1u);
}

TEST(StoreComponent, ACompletionOfAnotherProductIsDeliveredAsThatProduct)
{
    Shop shop;
    ASSERT_TRUE(shop.boot());
    // Holding keeps request A open until Resolve answers it. The cancel ends A without a grant,
    // and B then arrives with no buy() of its own.
    shop.store->HoldPurchases(true);
    ASSERT_TRUE(shop.buy(kCoins2000)); // A
    shop.store->Resolve(Outcome::Cancel);
    shop.app->step(3);
    shop.store->CompleteElsewhere(kCoins5000Product); // B, while A's request still waits
    shop.app->step(3);
    EXPECT_EQ(shop.coins(), 5000);
    // The entry carries row 10 although the last request was for row 9, so the row is found from
    // the product delivered, not from what was last asked for.
    EXPECT_EQ(GameEntry::InAppPurchase()->Ledger().Entries().back().PayId, kCoins5000);
    // A approved after all (a payment approved later) still finds its own row.
    shop.store->CompleteElsewhere(kCoins2000Product);
    shop.app->step(3);
    // 5000 from B and 2000 from A: the earlier cancel does not block a later completion of the
    // same product.
    EXPECT_EQ(shop.coins(), 7000);
}

TEST(StoreComponent, TheSameTransactionDeliveredTwiceIsGrantedOnce)
{
    Shop shop;
    ASSERT_TRUE(shop.boot());
    // The game grants the coins, but its answer does not arrive, so the store keeps the
    // transaction as unfinished and may deliver it again.
    shop.store->LoseAnswers(true);
    ASSERT_TRUE(shop.buy(kCoins2000));
    shop.app->step(3);
    ASSERT_EQ(shop.store->Unfinished().size(), 1u);
    shop.store->LoseAnswers(false);
    shop.store->RedeliverUnfinished();
    shop.app->step(3);
    // A second grant would make this 4000. The repeated delivery is recognised, answered and
    // closed without one.
    EXPECT_EQ(shop.coins(), 2000);
    EXPECT_TRUE(shop.store->Unfinished().empty());
    EXPECT_TRUE(shop.app->logContains("Purchase already delivered - Product: " + kCoins2000Product));
}

TEST(StoreComponent, AKillBetweenGrantAndAnswerGrantsOnceAfterRestart)
{
    Shop shop;
    ASSERT_TRUE(shop.boot());
    shop.store->LoseAnswers(true); // the run dies before the store hears "complete"
    ASSERT_TRUE(shop.buy(kBeginner));
    shop.app->step(3);
    // Taken after the grant, so the comparison after the restart holds whatever the pack contains.
    const int coins = shop.coins();
    EXPECT_EQ(shop.recordNum(kBeginner), 1);
    shop.store->LoseAnswers(false);
    ASSERT_TRUE(shop.restart()); // the store delivers it again at start
    EXPECT_TRUE(shop.store->Unfinished().empty());
    // The restart finds the transaction in the saved ledger: coins, pack count and ledger all stay
    // as they were, and the store gets the answer it missed.
    EXPECT_EQ(shop.coins(), coins);
    EXPECT_EQ(shop.recordNum(kBeginner), 1);
    EXPECT_EQ(shop.ledger(), 1u);
}

TEST(StoreComponent, ALimitedPackSellsOutAndTheDailyPackReturnsAtMidnight)
{
    // One minute before midnight, so the two minutes added below end on the next date.
    Shop shop(TimeUtility::MakeLocal(2024, 3, 5, 23, 59, 0));
    ASSERT_TRUE(shop.boot());
    ASSERT_TRUE(shop.shown(kDaily));
    ASSERT_TRUE(shop.buy(kDaily));
    shop.app->step(3);
    EXPECT_EQ(shop.recordNum(kDaily), 1);
    EXPECT_FALSE(shop.shown(kDaily));
    EXPECT_FALSE(shop.buy(kDaily)); // sold out
    // Still the one request from the first purchase: the limit is checked before the store is
    // asked.
    EXPECT_EQ(shop.store->Requested().size(), 1u);

    // Midnight passes while the game runs: the pack is back and open shops hear of it.
    shop.app->watchEvent(StoreUpdateEventArgs::EventId);
    shop.clock.advanceMinutes(2);
    // Moving the clock does nothing by itself; the game has to run some frames to notice the new
    // date.
    shop.app->step(150);
    EXPECT_EQ(shop.recordNum(kDaily), 0);
    EXPECT_TRUE(shop.shown(kDaily));
    EXPECT_GE(shop.app->eventCount(StoreUpdateEventArgs::EventId), 1);

    // Bought again, then the clock set back a day and the game started again: still sold out.
    ASSERT_TRUE(shop.buy(kDaily));
    shop.app->step(3);
    // From 6 March, 00:01, back to 5 March, 00:01. The date differs from the last one seen but
    // lies before it, so no reset is due and the spent limit stays spent.
    shop.clock.advanceMinutes(-24 * 60);
    ASSERT_TRUE(shop.restart());
    EXPECT_EQ(shop.recordNum(kDaily), 1);
    EXPECT_FALSE(shop.shown(kDaily));
}

TEST(StoreComponent, TheDisplayListKeepsTableOrderForEqualSort)
{
    Shop shop;
    ASSERT_TRUE(shop.boot());
    const auto list = GameEntry::Store()->GetDisplayItems();
    ASSERT_FALSE(list.empty());
    // Comparing neighbours is enough to prove the whole order. Where Sort is equal the smaller Id
    // must come first, which also rules out an entry listed twice in a row.
    for (std::size_t i = 1; i < list.size(); ++i) {
        EXPECT_LE(list[i - 1]->Sort(), list[i]->Sort());
        if (list[i - 1]->Sort() == list[i]->Sort()) {
            EXPECT_LT(list[i - 1]->Id(), list[i]->Id());
        }
    }
}

TEST(StoreComponent, BadRowsOfThePayTableAreReportedWithFileRowAndReason)
{
    // No game is started: the check needs only the tables and the store component, registered by
    // hand before GameEntry is initialised.
    platform::DataTableComponent tables;
    StoreComponent store;
    platform::ComponentRegistry::Register(&tables);
    platform::ComponentRegistry::Register(&store);
    GameEntry::InitBuiltinComponents();
    GameEntry::InitCustomComponents();
    std::string pay = readShippedTable("Pay");
    // Replaces the first match only, so the patterns include neighbouring cells to hit the
    // intended row. A failed ASSERT in here leaves just the lambda; the test goes on with the text
    // unchanged.
    auto swap = [&](const std::string& from, const std::string& to) {
        const auto at = pay.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        pay.replace(at, from.size(), to);
    };
    swap("\t3.99\t399\t", "\t3.49\t399\t");                    // row 3: price text and cents disagree
    swap("\t4\t3\t15001\t4\t", "\t4\t3\t99999\t4\t");          // row 4: no such product
    swap("Shop.TagDaily\t1\t1\t", "Shop.TagDaily\t1\t0\t");    // row 2: a limit that never sells
    swap("bd_gold_199\t1\t2000\t", "bd_gold_199\t77\t2000\t"); // row 9: no such item
    std::string error;
    // The item table has to be loaded, or item 77 could not be told from a real one.
    for (const char* name : {"Items"})
        ASSERT_NE(DataTableExtension::ParseDataTable(tables, name, readShippedTable(name), &error), nullptr);
    ASSERT_NE(DataTableExtension::ParseDataTable(tables, "Pay", pay, &error), nullptr) << error;
    store.InitStoreData();
    const auto& problems = store.TableProblems();
    // Looks for a part of any message, so neither the order of the problems nor further ones
    // matter.
    auto reported = [&](const std::string& part) {
        return std::any_of(problems.begin(), problems.end(),
                           [&](const std::string& p) { return p.find(part) != std::string::npos; });
    };
    EXPECT_TRUE(
        reported("Pay.txt row 3 (Id 3): Price '3.49' does not agree with Discounted_price 399 cents"));
    EXPECT_TRUE(reported("row 4 (Id 4): Sku_Id 99999 is no product"));
    EXPECT_TRUE(reported("row 2 (Id 2): limited entry with Limit_Num 0"));
    EXPECT_TRUE(reported("row 9 (Id 9): Item1 77 is no item"));
    // The check also runs from products to rows: a product that no row sells is a problem too.
    EXPECT_TRUE(reported("no row sells the product com.nimbrel.brondale.bd_treasure_gift_999"));
    for (const DRPay* row : store.GetDisplayItems())
        EXPECT_NE(row->Id(), 4) << "an entry that cannot be bought is not shown";
    // Both components are locals, so GameEntry and the registry must let go of them before the
    // test returns.
    GameEntry::Reset();
    platform::ComponentRegistry::Unregister(&store);
    platform::ComponentRegistry::Unregister(&tables);
}
