// The tooltips: one opened over a paused game still closes after its two seconds, a tap closes it
// sooner, and its content stays on the screen next to the screen's edge.
#include "support/AppHarness.h"

#include "levels/UIExtension.h"
#include "platform/framework/BaseComponent.h"
#include "platform/framework/UIComponent.h"
#include "screens/AreaTreasureBoxItem.h"
#include "screens/AwardItem.h"
#include "screens/Awards.h"
#include "screens/CommonAwardForm.h"
#include "screens/CommonAwardParams.h"
#include "screens/CommonHintForm.h"
#include "screens/CommonHintParams.h"
#include "shell/GameEntry.h"

#include <gtest/gtest.h>

#include <algorithm>

// Opens each tooltip right at a screen edge and compares its content's rectangle with the menu's.
// The hint runs at game speed 0 and has to close by itself; the award preview runs at normal speed
// and is closed by a tap.
TEST(TooltipForms, CloseOnRealTimeEvenPausedAndKeepTheirContentOnTheScreen)
{
    AppHarness app;
    ASSERT_TRUE(app.bootToMenu());
    // The empty path stands for the form itself, whose rectangle serves as the screen's.
    const platform::Rect screen = app.screenRect("MenuForm", "");
    CommonHintParams hint;
    hint.WorldPos = {screen.x + screen.w - 5, screen.y + screen.h * 0.5f, 0}; // at the right edge
    hint.Content = "Unlocks at level 16";
    // Set before the hint opens and restored only after it has gone, so its whole life passes with
    // game time standing still.
    GameEntry::Base()->SetGameSpeed(0);
    UIExtension::OpenUIForm(*GameEntry::UI(), UIFormId::CommonHintForm, &hint);
    ASSERT_TRUE(app.stepUntil([&] { return app.form("CommonHintForm") != nullptr; }, 30, "the hint"));
    app.step(3);
    auto* form = app.formAs<CommonHintForm>("CommonHintForm");
    EXPECT_EQ(app.label("CommonHintForm", "Arrow/Content/Text"), hint.Content);
    EXPECT_LT(form->ContentPosition().x, 0) << "shifted left, back inside the screen";
    const platform::Rect content = app.screenRect("CommonHintForm", "Arrow/Content");
    // One unit of slack for rounding; the left edge below gets the same.
    EXPECT_LE(content.x + content.w, screen.x + screen.w + 1);
    EXPECT_TRUE(app.stepUntil([&] { return app.form("CommonHintForm") == nullptr; }, 200, "the hint to go"));
    GameEntry::Base()->SetGameSpeed(1);

    CommonAwardParams award;
    award.WorldPos = {screen.x + 5, screen.y + screen.h * 0.5f, 0}; // at the left edge
    // The unknown 999 sits between two known items on purpose: once it is skipped, the entry with
    // id 7 moves from index 2 to index 1, where it is checked as the hammer.
    award.AwardItemDatas = {{static_cast<int>(ItemType::GoldCoins), 250}, {999, 1}, {7, 2}};
    UIExtension::OpenUIForm(*GameEntry::UI(), UIFormId::CommonAwardForm, &award);
    ASSERT_TRUE(app.stepUntil([&] { return app.form("CommonAwardForm") != nullptr; }, 30, "the preview"));
    app.step(3);
    auto* preview = app.formAs<CommonAwardForm>("CommonAwardForm");
    ASSERT_EQ(preview->GetAwards()->Items().size(), 2u); // the unknown item is skipped
    EXPECT_TRUE(app.logContains("unknown item type 999"));
    EXPECT_EQ(preview->GetAwards()->Items()[1]->GetItemType(), ItemType::Hammer);
    const platform::Rect box = app.screenRect("CommonAwardForm", "Arrow/Content");
    EXPECT_GE(box.x, screen.x - 1);
    ASSERT_TRUE(app.clickButton("CommonAwardForm", "TapArea"));
    // Only three steps after the tap, with no wait for the tooltip's own timer.
    app.step(3);
    EXPECT_EQ(app.form("CommonAwardForm"), nullptr);
}

TEST(TooltipForms, ALimitedItemReadsAsHoursAndMinutes)
{
    AppHarness app;
    ASSERT_TRUE(app.bootToMenu());
    struct Case
    {
        int seconds;
        const char* text;
    };
    // 5400 s is 90 minutes, so both parts appear; 7200 s leaves no minutes and 1800 s no hours,
    // and the zero part is left out.
    for (const Case& c : {Case{5400, "1h30m"}, Case{7200, "2h"}, Case{1800, "30m"}})
        EXPECT_EQ(AwardItem::AmountText({static_cast<int>(ItemType::LimitTimeBomb), c.seconds}, true),
                  c.text);
    // With false the same field is read as a plain count and not as seconds.
    EXPECT_EQ(AwardItem::AmountText({static_cast<int>(ItemType::Hammer), 5}, false), "x5");
}

TEST(TooltipForms, TheAreaBoxPreviewsWhatItHolds)
{
    AppHarness app;
    ASSERT_TRUE(app.bootToMenu());
    auto* box =
        app.uiObject("MenuForm", "Content/Pages/HomePage/Area/Box")->getComponent<AreaTreasureBoxItem>();
    ASSERT_NE(box, nullptr);
    box->ClickBox(); // the first area is far from its stars
    ASSERT_TRUE(app.stepUntil([&] { return app.form("CommonAwardForm") != nullptr; }, 30, "the preview"));
    app.step(2);
    auto* preview = app.formAs<CommonAwardForm>("CommonAwardForm");
    // The preview shows four items at most: a box with six awards gives four, one with three gives
    // three.
    EXPECT_EQ(preview->GetAwards()->Items().size(), std::min<std::size_t>(box->Awards().size(), 4));
    // Without this an empty box would pass the comparison above as 0 against 0.
    EXPECT_FALSE(box->Awards().empty());
}
