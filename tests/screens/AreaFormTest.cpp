// The area overview: a tile for each level of the area, scrolled to the player's level, the star
// progress and the three star rewards; reopened, it makes no further tiles.
#include "support/AppHarness.h"

#include "levels/AreaComponent.h"
#include "levels/DRArea.h"
#include "levels/LevelComponent.h"
#include "levels/UIExtension.h"
#include "platform/framework/UIComponent.h"
#include "screens/AreaForm.h"
#include "screens/AreaFormStarRewardsItem.h"
#include "screens/Awards.h"
#include "screens/MenuAreaLvItem.h"
#include "shell/GameEntry.h"
#include "shell/UserDataComponent.h"

#include <gtest/gtest.h>

namespace {

AreaForm* openArea(AppHarness& app)
{
    UIExtension::OpenUIForm(*GameEntry::UI(), UIFormId::AreaForm);
    app.stepUntil([&] { return app.form("AreaForm") != nullptr; }, 60, "the area screen");
    app.step(30);
    return app.formAs<AreaForm>("AreaForm");
}

} // namespace

TEST(AreaForm, TheThirdAreaShowsItsLevelsScrolledToThePlayersLevel)
{
    AppHarness app;
    ASSERT_TRUE(app.bootToMenu());
    GameEntry::UserData()->SetDebugAllLevelData(50); // levels up to 50 won
    const DRArea* area = GameEntry::Area()->GetCurArea();
    ASSERT_NE(area, nullptr);
    ASSERT_EQ(area->Id(), 3);
    const int levels = area->MaxLv() - area->MinLv() + 1;
    const int current = GameEntry::Level()->PassedLevelId();

    AreaForm* form = openArea(app);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->ShownTiles(), levels);
    EXPECT_EQ(form->Tile(0)->Lv(), area->MinLv());
    EXPECT_EQ(form->Tile(levels - 1)->Lv(), area->MaxLv());
    ASSERT_NE(form->ScrolledTile(), nullptr);
    EXPECT_EQ(form->ScrolledTile()->Lv(), current);
    // The current level's tile is inside the visible list.
    const platform::Rect view = app.screenRect("AreaForm", "Content/List/Viewport");
    platform::GameObject& tileObj = form->ScrolledTile()->gameObject();
    const platform::Vec3 centre = tileObj.transform().position();
    EXPECT_GE(centre.y, view.y);
    EXPECT_LE(centre.y, view.y + view.h);
    EXPECT_TRUE(form->Tile(current - area->MinLv() - 1)->IsUnlocked());
    EXPECT_EQ(app.label("AreaForm", "Content/Progress/Text"),
              std::to_string(GameEntry::Area()->GetAreaStar(3)) + "/" + std::to_string(levels * 3));
    EXPECT_EQ(app.label("AreaForm", "Content/StarRewards/Reward1/StarNum"), std::to_string(area->Star1()));
    auto* reward3 =
        app.uiObject("AreaForm", "Content/StarRewards/Reward3")->getComponent<AreaFormStarRewardsItem>();
    EXPECT_FALSE(reward3->GetAwards()->Items().empty());

    const int made = form->TileCount();
    for (int i = 0; i < 3; ++i) {
        GameEntry::UI()->CloseUIForm(*app.form("AreaForm"));
        app.step(2);
        form = openArea(app);
        ASSERT_NE(form, nullptr);
    }
    EXPECT_EQ(form->TileCount(), made);
}

// The player reaches the overview by tapping the home page's area panel; the treasure box on that
// panel still answers its own taps.
TEST(AreaForm, TheHomePagesAreaPanelOpensIt)
{
    AppHarness app;
    ASSERT_TRUE(app.bootToMenu());
    EXPECT_NE(app.buttonPath("MenuForm", "OpenAreaForm"), "");
    ASSERT_TRUE(app.clickButton("MenuForm", "Content/Pages/HomePage/Area"));
    ASSERT_TRUE(app.stepUntil([&] { return app.form("AreaForm") != nullptr; }, 60, "the area screen"));
    app.step(30);
    ASSERT_TRUE(app.clickButton("AreaForm", app.buttonPath("AreaForm", "CloseForm")));
    ASSERT_TRUE(
        app.stepUntil([&] { return app.form("AreaForm") == nullptr; }, 120, "the area screen closed"));
    EXPECT_TRUE(app.clickButton("MenuForm", "Content/Pages/HomePage/Area/Box/click"));
    app.step(30);
    EXPECT_EQ(app.form("AreaForm"), nullptr);
}
