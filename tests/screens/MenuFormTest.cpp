// The menu: its page strip, the home page's displays, the unlock sequence after a won level and the
// area treasure box, granted once whatever the player does.
#include "support/AppHarness.h"

#include "levels/AreaComponent.h"
#include "levels/LevelComponent.h"
#include "levels/UIExtension.h"
#include "meta/AreaBoxRecord.h"
#include "meta/ItemsComponent.h"
#include "meta/LifeComponent.h"
#include "meta/MapComponent.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/framework/UIComponent.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UIImage.h"
#include "screens/AreaTreasureBoxItem.h"
#include "screens/MenuButton.h"
#include "screens/MenuForm.h"
#include "screens/MenuGameResultParams.h"
#include "screens/MenuHomePage.h"
#include "shell/GameEntry.h"
#include "shell/InputComponent.h"
#include "shell/TimeUtility.h"
#include "shell/UserDataComponent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

const char* const kPlay = "Content/Pages/HomePage/Play";
const char* const kBox = "Content/Pages/HomePage/Area/Box/click";

MenuForm* menu(const AppHarness& h)
{
    return h.formAs<MenuForm>("MenuForm");
}

platform::Vec2 centre(const platform::Rect& r)
{
    return {r.x + r.w / 2, r.y + r.h / 2};
}

// The menu opened again as the menu procedure opens it on the way back from a level.
bool reopenMenu(AppHarness& h, MenuGameResultParams& params)
{
    auto& ui = *GameEntry::UI();
    ui.CloseAllLoadedUIForms();
    h.step();
    GameEntry::Map()->InitAreaState();
    GameEntry::Map()->StartMapMove();
    UIExtension::OpenUIForm(ui, UIFormId::MenuForm, &params);
    return h.stepUntil([&] { return menu(h) != nullptr; }, 60, "the menu form");
}

// The record as a 3-star win of level 15 leaves it: area 1 (levels 1-15) all won with 3 stars.
void winLevel15()
{
    GameEntry::UserData()->SetDebugAllLevelData(15);
    GameEntry::Level()->CurLevelId = 15;
    GameEntry::Level()->PassLevel(3);
}

int coins()
{
    return GameEntry::Items()->GetCoins();
}

} // namespace

TEST(MenuForm, ThePageStripGlidesToEachPage)
{
    AppHarness h;
    ASSERT_TRUE(h.bootToMenu());
    MenuForm* m = menu(h);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->SelectType(), MenuButtonType::Home);
    EXPECT_EQ(m->PagePosNow().x, 0);
    const std::pair<const char*, MenuButtonType> pages[] = {
        {"Content/Bottom/Shop", MenuButtonType::Shop},
        {"Content/Bottom/Task", MenuButtonType::Task},
        {"Content/Bottom/Home", MenuButtonType::Home},
    };
    for (const auto& [path, type] : pages) {
        SCOPED_TRACE(path);
        h.tapScreen(centre(h.screenRect("MenuForm", path)));
        EXPECT_EQ(m->SelectType(), type);
        const float target = MenuForm::PagePos(type).x;
        EXPECT_EQ(m->TargetPagePos().x, target);
        // It glides: part of the way after a frame, there within a third of a second.
        h.step();
        const float now = m->PagePosNow().x;
        EXPECT_NE(now, target);
        h.step(20);
        EXPECT_NEAR(m->PagePosNow().x, target, 0.5f);
    }
    // The shop page's own coin display has no "+"; the home page's leads to the shop page.
    EXPECT_FALSE(h.uiObject("MenuForm", "Content/Pages/ShopPage/Coin/Add")->activeSelf());
    EXPECT_TRUE(h.uiObject("MenuForm", "Content/Pages/HomePage/Top/Coin/Add")->activeSelf());
    h.clickButton("MenuForm", "Content/Pages/HomePage/Top/Coin");
    EXPECT_EQ(m->SelectType(), MenuButtonType::Shop);
}

TEST(MenuForm, UnlimitedLivesCountDownInTotalHours)
{
    const std::pair<double, const char*> cases[] = {
        {25 * 3600, "25h00m00s"}, {3600 + 5 * 60, "01h05m00s"}, {4 * 60 + 30, "04m30s"}, {-3, "00m00s"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(MenuHomePage::FormatLimitTime(seconds), text) << seconds;
}

TEST(MenuForm, TheGradientFadesToTheRestingIslandsColours)
{
    AppHarness h;
    ASSERT_TRUE(h.bootToMenu());
    MenuHomePage* home = menu(h)->HomePage();
    MapComponent* map = GameEntry::Map();
    EXPECT_EQ(home->AreaBgMat().Top, map->GetStayAreaTopColor());
    map->SetMoveToArea(3);
    h.step(3);
    EXPECT_NE(home->AreaBgMat().Top, map->GetStayAreaTopColor()) << "fading";
    h.step(40);
    EXPECT_EQ(home->AreaBgMat().Top, map->GetStayAreaTopColor());
    EXPECT_EQ(home->AreaBgMat().Bottom, map->GetStayAreaBottomColor());
}

TEST(MenuForm, ADifficultLevelsPlayButtonLooksDifficult)
{
    AppHarness h;
    ASSERT_TRUE(h.bootToMenu());
    int difficult = 0;
    for (int lv = 1; lv <= GameEntry::Level()->MaxLevel && difficult == 0; ++lv)
        if (GameEntry::Level()->IsDifficult(lv))
            difficult = lv;
    ASSERT_GT(difficult, 0);
    for (int lv : {1, difficult}) {
        GameEntry::UserData()->SetDebugAllLevelData(lv);
        MenuGameResultParams params;
        ASSERT_TRUE(reopenMenu(h, params));
        auto* image = h.uiObject("MenuForm", kPlay)->getComponent<platform::UIImage>();
        EXPECT_EQ(image->spriteName(), lv == difficult ? "button_red" : "button_green") << "level " << lv;
        EXPECT_EQ(h.label("MenuForm", std::string(kPlay) + "/Label"), "Level " + std::to_string(lv));
    }
}

TEST(MenuForm, TheUnlockSequenceOfAWinThatCompletesTheFirstArea)
{
    AppHarness h;
    ASSERT_TRUE(h.bootToMenu());
    winLevel15();
    ASSERT_TRUE(GameEntry::Level()->IsOpenCurLevel);
    ASSERT_EQ(GameEntry::Level()->PassedLevelId(), 16);
    const int before = coins();
    MenuGameResultParams params{true, 3};
    ASSERT_TRUE(reopenMenu(h, params));
    MenuHomePage* home = menu(h)->HomePage();
    ASSERT_TRUE(home->InUnlockSequence());
    // It starts from before the win: the old level on the button, the stars not yet counted.
    EXPECT_EQ(h.label("MenuForm", std::string(kPlay) + "/Label"), "Level 15");
    EXPECT_EQ(home->StarText(), "42");
    EXPECT_EQ(h.label("MenuForm", "Content/Pages/HomePage/Area/Progress/Text"), "14/15");

    std::vector<std::string> stars;
    bool maskAndMapHeld = true;
    int tapsAtPlay = 0, rewardFrames = 0;
    bool mapWaited = true;
    ASSERT_TRUE(h.stepUntil(
        [&] {
            if (!home->InUnlockSequence())
                return true;
            maskAndMapHeld = maskAndMapHeld && menu(h)->FunctionMaskShown() &&
                             !GameEntry::Map()->MapMoveEnabled() && h.form("PlayGameForm") == nullptr;
            if (stars.empty() || stars.back() != home->StarText())
                stars.push_back(home->StarText());
            // A tap on the play button in the middle goes to the mask.
            if (tapsAtPlay++ == 200)
                h.tapScreen(centre(h.screenRect("MenuForm", kPlay)));
            // The box's reward screen: the map waits for it to be closed.
            if (h.form("GetAwardForm") != nullptr) {
                const auto& done = home->SequenceSteps();
                const bool box = std::find(done.begin(), done.end(), "new booster") == done.end();
                if (box)
                    mapWaited =
                        mapWaited && std::find(done.begin(), done.end(), "area complete") == done.end();
                // The level-start screen never opens over a reward screen.
                mapWaited = mapWaited && done.back() != "level start";
                if (++rewardFrames % 90 == 0)
                    h.clickButton("GetAwardForm", "Content/CloseButton");
            }
            return false;
        },
        2400, "the unlock sequence to end"));
    EXPECT_TRUE(maskAndMapHeld);
    EXPECT_GE(rewardFrames, 90) << "the box's reward screen showed";
    EXPECT_TRUE(mapWaited) << "the map went on under the reward screen";
    EXPECT_FALSE(menu(h)->FunctionMaskShown());
    EXPECT_TRUE(GameEntry::Map()->MapMoveEnabled()) << "map input back on";

    const std::vector<std::string> expected = {"stars",       "fly",       "bar",
                                               "spend stars", "claim box", "area complete",
                                               "unlock area", "new area",  "level start"};
    std::vector<std::string> steps = home->SequenceSteps();
    std::erase(steps, "new booster");
    EXPECT_EQ(steps, expected);
    // The counter climbs to 45 and drains to 0, never showing 0 on the way.
    ASSERT_GE(stars.size(), 3u);
    EXPECT_NE(std::find(stars.begin(), stars.end(), "45"), stars.end());
    EXPECT_EQ(stars.back(), "0");
    EXPECT_EQ(std::count(stars.begin(), stars.end(), "0"), 1);
    // The box of 45 stars (the third tier) was granted once.
    EXPECT_TRUE(AreaBoxRecord::IsClaimed(1));
    EXPECT_EQ(coins(), before + 1200);
    // The map moved on to the next island, complete behind it.
    EXPECT_FALSE(GameEntry::Level()->IsOpenCurLevel);
    EXPECT_EQ(GameEntry::Map()->CurStayArea(), 1);
    EXPECT_EQ(GameEntry::Map()->GetMenuMap()->Item(0)->State(), MenuMapItemState::Complete);
    EXPECT_EQ(GameEntry::Map()->GetMenuMap()->Item(1)->State(), MenuMapItemState::Playing);
    // It ends on level 16's start screen.
    ASSERT_TRUE(h.startFromLevelStart());
    EXPECT_EQ(GameEntry::Level()->CurLevelId, 16);
}

TEST(MenuForm, ABoxDueAfterARestartIsOfferedAndGrantedOnce)
{
    AppHarnessOptions o;
    {
        AppHarness h;
        ASSERT_TRUE(h.bootToMenu());
        o.saveDir = h.saveDir().string() + "-kept";
    }
    auto boot = [&](AppHarness& h) { return h.bootToMenu(); };
    int granted = 0;
    {
        AppHarness h(o);
        ASSERT_TRUE(boot(h));
        winLevel15();
        ASSERT_TRUE(GameEntry::UserData()->SaveUserData());
        // The game quits here, before the sequence hands the box out.
    }
    {
        AppHarness h(o);
        ASSERT_TRUE(boot(h));
        MenuHomePage* home = menu(h)->HomePage();
        ASSERT_NE(home->AreaBox(), nullptr);
        EXPECT_EQ(home->AreaBox()->Area(), 1) << "the first area's box is offered";
        EXPECT_EQ(home->AreaBox()->State(), ItemState::Complete);
        const int before = coins();
        // A double tap grants it once.
        h.tapScreen(centre(h.screenRect("MenuForm", kBox)));
        h.tapScreen(centre(h.screenRect("MenuForm", kBox)));
        h.step(5);
        granted = coins() - before;
        EXPECT_EQ(granted, 1200);
        EXPECT_TRUE(AreaBoxRecord::IsClaimed(1));
    }
    {
        // A restart with the clock moved back a day offers nothing more.
        TimeUtility::SetNowProvider([] { return std::chrono::system_clock::now() - std::chrono::hours(24); });
        AppHarness h(o);
        ASSERT_TRUE(boot(h));
        MenuHomePage* home = menu(h)->HomePage();
        EXPECT_EQ(home->AreaBox()->Area(), 2);
        EXPECT_EQ(home->AreaBox()->State(), ItemState::NotComplete);
        const int before = coins();
        h.tapScreen(centre(h.screenRect("MenuForm", kBox)));
        h.step(5);
        EXPECT_EQ(coins(), before);
        EXPECT_FALSE(AreaBoxRecord::Claim(1, {{1, 1200}}, nullptr)) << "never twice";
        EXPECT_EQ(coins(), before);
        TimeUtility::SetNowProvider(nullptr);
    }
    std::filesystem::remove_all(o.saveDir);
}

TEST(MenuForm, LivesShowTheirStateAndCountdown)
{
    AppHarness h;
    ASSERT_TRUE(h.bootToMenu());
    const std::string life = "Content/Pages/HomePage/Top/Life";
    EXPECT_EQ(h.label("MenuForm", life + "/Heart/Num"), "5");
    EXPECT_EQ(h.label("MenuForm", life + "/Time"), "Full");
    EXPECT_FALSE(h.uiObject("MenuForm", life + "/AddButton")->activeSelf());
    // A life spent: the count drops, the countdown runs and lives can be bought.
    ASSERT_TRUE(GameEntry::Life()->UseLife());
    h.step(70);
    EXPECT_EQ(h.label("MenuForm", life + "/Heart/Num"), "4");
    EXPECT_EQ(h.label("MenuForm", life + "/Time"), GameEntry::Life()->TimeCount());
    EXPECT_TRUE(h.uiObject("MenuForm", life + "/AddButton")->activeSelf());
    EXPECT_FALSE(h.uiObject("MenuForm", life + "/InLimit")->activeSelf());
    // Unlimited lives: the badge and the time left in total hours.
    GameEntry::Items()->AddItemData(ItemType::LimitLife, 25 * 3600);
    GameEntry::Life()->LifeLimitUpdate();
    h.step(70);
    EXPECT_TRUE(h.uiObject("MenuForm", life + "/InLimit")->activeSelf());
    EXPECT_FALSE(h.uiObject("MenuForm", life + "/Heart/Num")->activeSelf());
    const std::string left = h.label("MenuForm", life + "/Time");
    EXPECT_TRUE(left == "24h59m59s" || left == "24h59m58s" || left == "25h00m00s") << left;
}

TEST(MenuForm, TheDeveloperPanelTakesOnlyNumbersAndASecondaryClickChoosesNoPage)
{
    AppHarness h;
    ASSERT_TRUE(h.bootToMenu());
    MenuHomePage* home = menu(h)->HomePage();
    auto* level =
        h.uiObject("MenuForm", "Content/Pages/HomePage/Debug/Level")->getComponent<platform::InputField>();
    level->setText("abc");
    home->ChangeCurLevel();
    EXPECT_TRUE(h.logContains("Input Error."));
    EXPECT_EQ(GameEntry::UserData()->GetCurPassexMaxId(), 1);
    level->setText("30");
    home->ChangeCurLevel();
    EXPECT_EQ(GameEntry::UserData()->GetCurPassexMaxId(), 30);
    EXPECT_EQ(level->text(), "Change Success!!");

    auto* shop = h.uiObject("MenuForm", "Content/Bottom/Shop")->getComponent<MenuButton>();
    platform::PointerEventData secondary;
    secondary.button = 1;
    shop->OnPointerClick(secondary);
    EXPECT_EQ(menu(h)->SelectType(), MenuButtonType::Home);
}
