// Rewards go into the inventory before the reward screen shows; screens wait their turn and every
// callback runs once, after its own screen has closed.
#include "meta/MetaTestSupport.h"
#include "support/AppHarness.h"
#include "support/TempFolder.h"

#include "meta/AwardComponent.h"
#include "meta/ItemsComponent.h"
#include "platform/framework/UIComponent.h"
#include "screens/GetAwardForm.h"
#include "shell/GameEntry.h"

#include <gtest/gtest.h>

namespace {

const DateTime kNoon = TimeUtility::MakeLocal(2024, 3, 5, 12, 0, 0);

bool awardFormOpen(AppHarness& app)
{
    return app.form("GetAwardForm") != nullptr;
}

} // namespace

TEST(AwardComponent, RewardsAreInBeforeTheScreenAndKeptOverARestart)
{
    // Clock and folder live outside the inner scope because both runs share them; the first
    // harness has to be gone before the second opens the same folder.
    ManualClock clock(kNoon);
    TempFolder save;
    {
        AppHarnessOptions o;
        o.saveDir = save.str();
        AppHarness app(o);
        ASSERT_TRUE(app.bootToMenu());
        int called = 0;
        // Three kinds of grant: 500 of item 1, two of item 7, and item 8 with the limit flag,
        // where 1800 is seconds and not a count.
        GameEntry::Award()->GetAward(
            {{1, 500}, {7, 2}, {8, 1800, true}}, [&] { ++called; }, TreasureBoxType::Task1, "");
        // Read with no frame in between: GetAward has put the rewards in before it returns, so
        // stopping the game during the screen loses nothing.
        EXPECT_EQ(GameEntry::Items()->GetCoins(), 500);
        EXPECT_EQ(GameEntry::Items()->GetItemNum(ItemType::Hammer), 2);
        EXPECT_TRUE(GameEntry::Items()->IsInTimeLimit(ItemType::TimeBomb));
        ASSERT_TRUE(app.stepUntil([&] { return awardFormOpen(app); }, 60, "the reward screen"));
        auto* form = app.formAs<GetAwardForm>("GetAwardForm");
        app.step(200); // the box opens and the rewards come out
        EXPECT_EQ(form->ShownSlots(), 3);
        EXPECT_EQ(app.label("GetAwardForm", "Content/Items/AwardItem0/Num"), "x500");
        EXPECT_EQ(app.label("GetAwardForm", "Content/Items/AwardItem2/Num"), "30m");
        EXPECT_EQ(app.label("GetAwardForm", "Content/Header/Title"), "Rewards");
        EXPECT_EQ(called, 0);
        // The game stops with the screen up.
    }
    clock.advanceMinutes(-2 * 24 * 60); // and comes back with the clock two days behind
    AppHarnessOptions o;
    o.saveDir = save.str();
    AppHarness app(o);
    ASSERT_TRUE(app.bootToMenu());
    EXPECT_EQ(GameEntry::Items()->GetCoins(), 500);
    EXPECT_EQ(GameEntry::Items()->GetItemNum(ItemType::Hammer), 2);
    EXPECT_FALSE(GameEntry::Items()->IsInTimeLimit(ItemType::TimeBomb)); // a clock turned back ends limits
    // The screen is not brought back after a restart. The rewards are in already, so showing it
    // again would suggest a second grant.
    EXPECT_FALSE(awardFormOpen(app));
}

TEST(AwardComponent, RequestsWhileAScreenIsUpWaitAndEachCallbackRunsOnce)
{
    AppHarness app;
    ASSERT_TRUE(app.bootToMenu());
    std::vector<std::string> calls;
    auto* award = GameEntry::Award();
    award->GetAward(
        {{1, 100}}, [&] { calls.push_back("first"); }, TreasureBoxType::None, "");
    // Asked while the first is still loading, then while it shows.
    award->GetAward(
        {{5, 1}}, [&] { calls.push_back("second"); }, TreasureBoxType::None, "Booster!");
    ASSERT_TRUE(app.stepUntil([&] { return awardFormOpen(app); }, 60, "the first reward screen"));
    award->GetAward({{6, 1}}, nullptr, TreasureBoxType::None, "");
    // Three requests so far: the one in progress is not counted as waiting, which leaves two. The
    // null callback of the third is accepted.
    EXPECT_EQ(award->WaitingAwards(), 2u);
    EXPECT_EQ(GameEntry::Items()->GetItemNum(ItemType::Freeze), 1); // granted though not shown yet

    // A double tap on the button closes once.
    auto* form = app.formAs<GetAwardForm>("GetAwardForm");
    ASSERT_NE(form, nullptr);
    platform::GameObject* button = app.uiObject("GetAwardForm", "Content/CloseButton");
    form->OnUIAction("CloseAward", "", *button); // during the opening: nothing
    EXPECT_FALSE(form->IsClosing());
    ASSERT_TRUE(app.stepUntil([&] { return form->CanClose(); }, 300, "the opening to end"));
    form->OnUIAction("CloseAward", "", *button);
    // Both taps come before the next frame, so the second meets a form that is already closing.
    // Were it to count, the callback could run twice or the following screen could be closed
    // unseen.
    form->OnUIAction("CloseAward", "", *button);
    ASSERT_TRUE(app.stepUntil([&] { return calls.size() == 1; }, 300, "the first callback"));
    ASSERT_TRUE(app.stepUntil([&] { return award->CurrentAward() != nullptr && awardFormOpen(app); }, 60,
                              "the second reward screen"));
    EXPECT_EQ(app.label("GetAwardForm", "Content/Header/Title"), "Booster!");
    ASSERT_TRUE(app.collectRewardScreen());
    ASSERT_TRUE(app.stepUntil([&] { return calls.size() == 2; }, 60, "the second callback"));
    // An open form alone could still be the second screen; an empty queue shows that the third
    // award has been taken up.
    ASSERT_TRUE(app.stepUntil([&] { return awardFormOpen(app) && award->WaitingAwards() == 0; }, 60,
                              "the third reward screen"));
    ASSERT_TRUE(app.collectRewardScreen());
    app.step(30);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(award->CurrentAward(), nullptr);
    EXPECT_EQ(GameEntry::Items()->GetCoins(), 100);
}

TEST(AwardComponent, AScreenClosedByTheFlowStillReportsBack)
{
    AppHarness app;
    ASSERT_TRUE(app.bootToMenu());
    int called = 0;
    GameEntry::Award()->GetAward(
        {{1, 10}}, [&] { ++called; }, TreasureBoxType::None, "");
    ASSERT_TRUE(app.stepUntil([&] { return awardFormOpen(app); }, 60, "the reward screen"));
    // Closes the form from outside, without a CloseAward action. The award must still end here: if
    // it stayed current, its callback would be lost and later requests would keep waiting behind
    // it.
    GameEntry::UI()->CloseAllLoadedUIForms();
    app.step(3);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(GameEntry::Award()->CurrentAward(), nullptr);
}

TEST(AwardComponent, WithoutAScreenTheCallerHearsAtOnce)
{
    ManualClock clock(kNoon);
    TempFolder save;
    MetaComponents m(save.path());
    m.Init(false);
    int called = 0;
    m.award->GetAward(
        {{1, 3}, {0, 4}}, [&] { ++called; }, TreasureBoxType::None, "");
    // No pump comes before this check, so the callback ran inside GetAward. The entry with id 0
    // stops neither the callback nor the three coins.
    EXPECT_EQ(called, 1);
    EXPECT_EQ(m.items->GetCoins(), 3);
}

TEST(AwardComponent, ARewardAskedForFromACallbackFollowsOnItsOwnScreen)
{
    AppHarness app;
    ASSERT_TRUE(app.bootToMenu());
    int second = 0;
    auto* award = GameEntry::Award();
    award->GetAward(
        {{1, 5}},
        [&] {
            // Runs inside the first award's callback, so GetAward is entered again while that
            // award is being finished. The new request must be queued or shown and not be lost
            // when the first is cleared away.
            award->GetAward(
                {{1, 7}}, [&] { ++second; }, TreasureBoxType::Blue, "");
        },
        TreasureBoxType::None, "");
    ASSERT_TRUE(app.stepUntil([&] { return awardFormOpen(app); }, 60, "the first reward screen"));
    ASSERT_TRUE(app.collectRewardScreen());
    ASSERT_TRUE(app.stepUntil([&] { return awardFormOpen(app) && award->CurrentAward() != nullptr; }, 60,
                              "the chained reward screen"));
    app.step(200); // the box opens and the rewards come out
    // x7 tells the chained screen from the first one, which was for five coins. Together they make
    // the 12 checked at the end.
    EXPECT_EQ(app.label("GetAwardForm", "Content/Items/AwardItem0/Num"), "x7");
    ASSERT_TRUE(app.collectRewardScreen());
    ASSERT_TRUE(app.stepUntil([&] { return second == 1; }, 60, "the chained callback"));
    EXPECT_EQ(GameEntry::Items()->GetCoins(), 12);
}
