// First-time guides: each guide of the table shows on its level once, is saved and never shows
// again after a restart; a guide that cannot show blocks nothing; another screen's pause keeps a
// guide away and the guide's close never resumes it; the booster walkthroughs spend nothing.
#include "support/PlayHarness.h"

#include "levels/GuideElements.h"
#include "levels/LevelConfig.h"
#include "meta/FirstGuideComponent.h"
#include "meta/ItemsComponent.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/framework/BaseComponent.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UISystem.h"
#include "play/Ball.h"
#include "play/Shooter.h"
#include "play/SkillComponent.h"
#include "play/SurvivalGame.h"
#include "screens/FirstGuideForm.h"
#include "screens/GuideBoxPlacement.h"
#include "shell/GameEntry.h"
#include "shell/InputComponent.h"
#include "shell/PauseOwners.h"
#include "shell/UserDataComponent.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace {

using G = FirstGuideType;

struct ScreenSize
{
    int width = 540;
    int height = 960;
};

AppHarnessOptions guideOptions(int level, const std::string& saveDir = {}, ScreenSize size = {})
{
    AppHarnessOptions o;
    o.width = size.width;
    o.height = size.height;
    o.startLevel = level;
    o.firstGuides = true;
    o.saveDir = saveDir;
    o.offscreenRender = std::getenv("MARBLE_GUIDE_SHOTS") != nullptr;
    return o;
}

// MARBLE_GUIDE_SHOTS=DIR: a picture of the guide as the player sees it, past its pop-in.
void guideShot(AppHarness& app, const std::string& name)
{
    if (const char* dir = std::getenv("MARBLE_GUIDE_SHOTS")) {
        app.step(40);
        app.screenshot(std::string(dir) + "/" + name + ".png");
    }
}

FirstGuideForm* guideForm(AppHarness& app)
{
    auto* f = app.formAs<FirstGuideForm>("FirstGuideForm");
    return f != nullptr && !f->HasClosed() ? f : nullptr;
}

bool shownBefore(G type)
{
    const std::vector<int>& shown = GameEntry::UserData()->GetFirstGuideDatas();
    return std::find(shown.begin(), shown.end(), static_cast<int>(type)) != shown.end();
}

float gameSpeed()
{
    return GameEntry::Base()->GameSpeed();
}

struct GuideRow
{
    int level;
    G type;
    std::vector<SkillType> brought;  // pre-level boosters the guide needs
    ItemType owned = ItemType::None; // a booster the walkthrough presses
};

GuideRow guideRow(int level, G type, std::vector<SkillType> brought = {}, ItemType owned = ItemType::None)
{
    return GuideRow{level, type, std::move(brought), owned};
}

void PrintTo(const GuideRow& r, std::ostream* os)
{
    *os << "level " << r.level << " guide " << static_cast<int>(r.type);
}

void PrintTo(const ScreenSize& s, std::ostream* os)
{
    *os << s.width << "x" << s.height;
}

// Boots to the menu, gives the level what its guide needs, and plays until the guide is on screen.
FirstGuideForm* playToGuide(AppHarness& app, PlayHarness& play, const GuideRow& row, int frames = 900)
{
    if (!app.stepUntilProcedure("ProcedureMenu", 1200))
        return nullptr;
    // The level's boosters are unlocked, as for a player who got there.
    GameEntry::UserData()->SetCurPassedMaxId(row.level);
    for (SkillType s : row.brought) {
        GameEntry::Items()->AddItemData(GameEntry::Skill()->GetItemType(s), 1);
        GameEntry::Skill()->SelectSkill(s);
    }
    if (row.owned != ItemType::None)
        GameEntry::Items()->AddItemData(row.owned, 1);
    if (!play.stepToPlay())
        return nullptr;
    app.stepUntil([&] { return guideForm(app) != nullptr; }, frames, "the guide");
    return guideForm(app);
}

// The text panels a guide may show, by path below the guide screen.
const char* const GuidePanels[] = {"CommonFinger/Arrow/HintContent",
                                   "EndBombHint/Hint/Box",
                                   "EnergyFinger/Caption",
                                   "CommonTarget",
                                   "FreezeGuide/ClickSkill/Caption",
                                   "FreezeGuide/ClickPlay/FingerCanvas/Caption",
                                   "MissileGuide/ClickSkill/Caption",
                                   "MissileGuide/ClickPlay/CommonFinger/Arrow/HintContent",
                                   "HammerGuide/ClickSkill/Caption",
                                   "HammerGuide/ClickPlay/CommonFinger/Arrow/HintContent",
                                   "TargetAndEndGuide/TargetDisplay",
                                   "TargetAndEndGuide/EndDisplay"};

// What a guide points at, as the player sees it: its rings, fingers and marks.
const char* const GuideMarks[] = {"CommonFinger/Finger/Ring",
                                  "CommonFinger/Finger/Animation",
                                  "EnergyFinger/Finger/Ring",
                                  "EnergyFinger/Finger/Animation",
                                  "EndBombHint/Hint/Ring",
                                  "FreezeGuide/ClickSkill/Spot",
                                  "FreezeGuide/ClickSkill/Finger",
                                  "FreezeGuide/ClickPlay/FingerCanvas/Finger/Ring",
                                  "FreezeGuide/ClickPlay/FingerCanvas/Finger/Animation",
                                  "MissileGuide/ClickSkill/Spot",
                                  "MissileGuide/ClickSkill/Finger",
                                  "MissileGuide/ClickPlay/CommonFinger/Finger/Ring",
                                  "MissileGuide/ClickPlay/CommonFinger/Finger/Animation",
                                  "HammerGuide/ClickSkill/Spot",
                                  "HammerGuide/ClickSkill/Finger",
                                  "HammerGuide/ClickPlay/CommonFinger/Finger/Ring",
                                  "HammerGuide/ClickPlay/CommonFinger/Finger/Animation",
                                  "TargetAndEndGuide/HoleMark"};

using NamedRects = std::vector<std::pair<std::string, platform::Rect>>;

NamedRects shownRects(AppHarness& app, const char* const* paths, std::size_t count)
{
    NamedRects shown;
    for (std::size_t i = 0; i < count; ++i)
        if (platform::GameObject* obj = app.uiObject("FirstGuideForm", paths[i]);
            obj != nullptr && obj->activeInHierarchy())
            shown.emplace_back(paths[i], app.screenRect("FirstGuideForm", paths[i]));
    return shown;
}

// The highlighted target: the square the dark mask leaves clear with the marks on it, and the
// in-game target display when the guide lights it.
NamedRects highlighted(AppHarness& app, FirstGuideForm& form)
{
    NamedRects target = shownRects(app, GuideMarks, std::size(GuideMarks));
    if (form.HasSpot()) {
        const platform::Rect left = app.screenRect("FirstGuideForm", "Dim/Left");
        const platform::Rect right = app.screenRect("FirstGuideForm", "Dim/Right");
        const platform::Rect below = app.screenRect("FirstGuideForm", "Dim/Bottom");
        const platform::Rect above = app.screenRect("FirstGuideForm", "Dim/Top");
        const float x0 = left.x + left.w, y0 = below.y + below.h;
        target.emplace_back("the clear square", platform::Rect{x0, y0, right.x - x0, above.y - y0});
    }
    const G type = form.ShownType();
    if (type == G::TimeModeGuide || type == G::CollectModeGuide || form.TargetAndEndItem().ShowsTarget())
        target.emplace_back("the lit target", app.screenRect("GameForm", "Top/Target"));
    return target;
}

// What a guide gives the player to read or see, on screen: each panel inside the screen, clear of
// what the guide points at and of the shooter, and "Tap to go on" clear of all of them.
void expectReadable(AppHarness& app, PlayHarness& play, const std::string& where)
{
    FirstGuideForm* form = guideForm(app);
    ASSERT_NE(form, nullptr) << where;
    platform::UISystem::get().layout();
    const float width = static_cast<float>(app.options().width);
    const float height = static_cast<float>(app.options().height);
    const NamedRects panels = shownRects(app, GuidePanels, std::size(GuidePanels));
    const NamedRects targets = highlighted(app, *form);
    const platform::Rect shooter = play.game()->ShooterScreenRect();
    for (const auto& [path, r] : panels) {
        EXPECT_GE(r.x, -1.0f) << where << " " << path;
        EXPECT_LE(r.x + r.w, width + 1) << where << " " << path;
        EXPECT_GE(r.y, -1.0f) << where << " " << path;
        EXPECT_LE(r.y + r.h, height + 1) << where << " " << path;
        for (const auto& [mark, t] : targets)
            EXPECT_FALSE(GuideBoxPlacement::Overlaps(r, t)) << where << ": " << path << " lies over " << mark;
        EXPECT_FALSE(GuideBoxPlacement::Overlaps(r, shooter))
            << where << ": " << path << " lies over the shooter";
        // The in-game screen's bars (a box may touch their rounded edges) and its booster card.
        const float slack = GuideBoxPlacement::BoundSlack * width / 1080;
        for (const char* bar : {"Top/Bar", "Bottom/Bar", "Bottom/Progress", "SkillPop"}) {
            platform::GameObject* obj = app.uiObject("GameForm", bar);
            if (obj != nullptr && obj->activeInHierarchy()) {
                platform::Rect b = app.screenRect("GameForm", bar);
                if (std::string_view(bar) != "SkillPop")
                    b = {b.x, b.y + slack, b.w, b.h - 2 * slack};
                EXPECT_FALSE(GuideBoxPlacement::Overlaps(r, b))
                    << where << ": " << path << " lies over the in-game " << bar;
            }
        }
    }
    // A place on the board is pointed at on the board, not under the in-game screen's bars.
    if (platform::GameObject* ring = app.uiObject("FirstGuideForm", "CommonFinger/Finger/Ring");
        ring != nullptr && ring->activeInHierarchy()) {
        const platform::Rect r = app.screenRect("FirstGuideForm", "CommonFinger/Finger/Ring");
        const platform::Vec2 place{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
        for (const char* bar : {"Top/Bar", "Bottom/Bar", "Bottom/Progress"})
            EXPECT_FALSE(app.screenRect("GameForm", bar).contains(place))
                << where << ": the finger points under " << bar;
    }
    platform::GameObject* hint = app.uiObject("FirstGuideForm", "TouchArea/CloseHint");
    if (hint == nullptr || !hint->activeInHierarchy())
        return;
    const platform::Rect tap = app.screenRect("FirstGuideForm", "TouchArea/CloseHint");
    for (const auto& [path, r] : panels)
        EXPECT_FALSE(GuideBoxPlacement::Overlaps(tap, r)) << where << ": \"Tap to go on\" lies over " << path;
    for (const char* arrow : {"CommonFinger/Arrow", "EndBombHint/Hint/Arrow"}) {
        platform::GameObject* obj = app.uiObject("FirstGuideForm", arrow);
        if (obj != nullptr && obj->activeInHierarchy() && obj->getComponent<platform::UIImage>()->enabled()) {
            EXPECT_FALSE(GuideBoxPlacement::Overlaps(tap, app.screenRect("FirstGuideForm", arrow)))
                << where << ": \"Tap to go on\" lies over " << arrow;
        }
    }
    for (const auto& [path, r] : targets)
        EXPECT_FALSE(GuideBoxPlacement::Overlaps(tap, r)) << where << ": \"Tap to go on\" lies over " << path;
}

std::vector<GuideRow> everyGuideRow()
{
    return {guideRow(1, G::ThreeClear),
            guideRow(2, G::ExchangeBullet),
            guideRow(3, G::ComboGuide),
            guideRow(4, G::Energy),
            guideRow(5, G::ShootUselessGuide),
            guideRow(6, G::Ice),
            guideRow(8, G::CollectModeGuide),
            guideRow(10, G::Rule_Slow),
            guideRow(12, G::Teng),
            guideRow(14, G::Bird),
            guideRow(16, G::TailBomb, {SkillType::TimeBomb}),
            guideRow(18, G::Question),
            guideRow(20, G::TimeModeGuide),
            guideRow(22, G::Rule_Pause),
            guideRow(24, G::Lava),
            guideRow(26, G::FreezeGuide, {}, ItemType::Freeze),
            guideRow(28, G::Mask),
            guideRow(31, G::Rule_Reserve),
            guideRow(33, G::MissileGuide, {}, ItemType::Missile),
            guideRow(36, G::Lightning),
            guideRow(39, G::Bubble),
            guideRow(42, G::LightBug),
            guideRow(45, G::HammerGuide, {}, ItemType::Hammer),
            guideRow(48, G::EndBombGuide, {SkillType::LandMine})};
}

class EveryGuide : public ::testing::TestWithParam<GuideRow>
{
};

TEST_P(EveryGuide, ShowsOnItsLevelOnceIsSavedAndNeverAgainAfterARestart)
{
    const GuideRow row = GetParam();
    TempFolder save;
    {
        AppHarness app(guideOptions(row.level, save.path().string()));
        PlayHarness play(app);
        FirstGuideForm* form = playToGuide(app, play, row);
        ASSERT_NE(form, nullptr);
        guideShot(app, "guide_level" + std::to_string(row.level));
        app.step(5); // past the frame the boxes settle on
        expectReadable(app, play, "level " + std::to_string(row.level));
        EXPECT_EQ(GameEntry::FirstGuide()->GetFirstGuideType(row.level), row.type);
        EXPECT_EQ(form->ShownType(), row.type);
        EXPECT_TRUE(play.game()->IsInGuide());
        EXPECT_EQ(gameSpeed(), 0.0f);
        EXPECT_TRUE(shownBefore(row.type));
        form->ClosePanel();
        app.step();
        EXPECT_EQ(guideForm(app), nullptr);
        EXPECT_FALSE(play.game()->IsInGuide());
        EXPECT_FALSE(PauseOwners::IsHeldBy(SurvivalGame::PauseOwnerGuide));
    }
    // The same level after a restart: its guide is not even waiting.
    AppHarness app(guideOptions(row.level, save.path().string()));
    PlayHarness play(app);
    ASSERT_TRUE(app.stepUntilProcedure("ProcedureMenu", 1200));
    EXPECT_TRUE(shownBefore(row.type));
    ASSERT_TRUE(play.stepToPlay());
    app.step(240);
    EXPECT_EQ(play.game()->WaitingGuideType(), G::None);
    EXPECT_EQ(guideForm(app), nullptr);
}

INSTANTIATE_TEST_SUITE_P(FirstGuides, EveryGuide, ::testing::ValuesIn(everyGuideRow()));

// The same guides on a tall phone and on a tablet: every panel, and each later step of a guide
// (the booster's board step, the hole after the target), stays clear of what it points at.
class GuideOnOtherScreens : public ::testing::TestWithParam<std::tuple<GuideRow, ScreenSize>>
{
};

TEST_P(GuideOnOtherScreens, KeepsItsPanelsClearOfWhatItPointsAt)
{
    const auto& [row, size] = GetParam();
    const std::string name = "level" + std::to_string(row.level) + "_" + std::to_string(size.width) + "x" +
                             std::to_string(size.height);
    AppHarness app(guideOptions(row.level, {}, size));
    PlayHarness play(app);
    FirstGuideForm* form = playToGuide(app, play, row);
    ASSERT_NE(form, nullptr);
    guideShot(app, "guide_" + name);
    app.step(5);
    expectReadable(app, play, name);
    const char* panel = row.type == G::FreezeGuide    ? "FreezeGuide"
                        : row.type == G::MissileGuide ? "MissileGuide"
                        : row.type == G::HammerGuide  ? "HammerGuide"
                                                      : nullptr;
    if (panel != nullptr) {
        const platform::Rect spot = app.screenRect("FirstGuideForm", std::string(panel) + "/ClickSkill/Spot");
        app.tapScreen({spot.x + spot.w * 0.5f, spot.y + spot.h * 0.5f});
        app.step(5);
        guideShot(app, "guide_" + name + "_board");
        expectReadable(app, play, name + " board");
    }
    if (row.type == G::ThreeClear) {
        app.tapScreen(form->ScreenPos());
        ASSERT_TRUE(app.stepUntil([&] { return guideForm(app) != nullptr; }, 120, "the target guide"));
        app.step(5);
        guideShot(app, "guide_" + name + "_target");
        expectReadable(app, play, name + " target");
        ASSERT_TRUE(app.clickButton("FirstGuideForm", "TargetAndEndGuide/Tap"));
        app.step(5);
        ASSERT_TRUE(guideForm(app) != nullptr && guideForm(app)->TargetAndEndItem().ShowsEnd());
        guideShot(app, "guide_" + name + "_hole");
        expectReadable(app, play, name + " hole");
    }
}

std::string screenCaseName(const ::testing::TestParamInfo<std::tuple<GuideRow, ScreenSize>>& info)
{
    const GuideRow& row = std::get<0>(info.param);
    const ScreenSize& size = std::get<1>(info.param);
    return "level" + std::to_string(row.level) + "_" + std::to_string(size.width) + "x" +
           std::to_string(size.height);
}

INSTANTIATE_TEST_SUITE_P(FirstGuides, GuideOnOtherScreens,
                         ::testing::Combine(::testing::ValuesIn(everyGuideRow()),
                                            ::testing::Values(ScreenSize{1080, 2400}, ScreenSize{768, 1024})),
                         screenCaseName);

TEST(FirstGuides, AGuideThatCannotShowIsDroppedAndNeverBlocksAShot)
{
    // Level 1 has no ice, is no collection level, and a plain rule guide never shows.
    for (G type : {G::Ice, G::Bird, G::Rule}) {
        AppHarness app(guideOptions(1));
        PlayHarness play(app);
        ASSERT_TRUE(app.stepUntilProcedure("ProcedureMenu", 1200));
        GameEntry::FirstGuide()->SetLevelGuide(1, type);
        ASSERT_TRUE(play.stepToPlay());
        EXPECT_EQ(play.game()->WaitingGuideType(), G::None) << static_cast<int>(type);
        Ball* target = play.visibleChainBall(2);
        ASSERT_NE(target, nullptr);
        EXPECT_TRUE(play.shootAt(target->Position())) << static_cast<int>(type);
        app.step(180);
        EXPECT_EQ(guideForm(app), nullptr);
        EXPECT_FALSE(shownBefore(type));
    }
}

TEST(FirstGuides, AWaitingGuideBlocksNothingUntilItIsOnScreen)
{
    // The ice guide waits a second after play starts: shots go out meanwhile.
    AppHarness app(guideOptions(6));
    PlayHarness play(app);
    ASSERT_TRUE(play.stepToPlay());
    EXPECT_EQ(play.game()->WaitingGuideType(), G::Ice);
    EXPECT_FALSE(play.game()->IsInGuide());
    Ball* target = play.visibleChainBall(3);
    ASSERT_NE(target, nullptr);
    EXPECT_TRUE(play.shootAt(target->Position()));
    ASSERT_TRUE(app.stepUntil([&] { return guideForm(app) != nullptr; }, 180, "the ice guide"));
}

TEST(FirstGuides, APauseScreenOpenedBeforeTheDelayKeepsTheGuideAwayAndItsCloseResumesNothing)
{
    AppHarness app(guideOptions(6));
    PlayHarness play(app);
    ASSERT_TRUE(play.stepToPlay());
    ASSERT_EQ(play.game()->WaitingGuideType(), G::Ice);
    ASSERT_TRUE(app.clickButton("GameForm", "Bottom/PauseButton"));
    ASSERT_TRUE(app.stepUntil([&] { return play.formOpen("PauseForm"); }, 30, "the pause screen"));
    // Well past the guide's second of unscaled time: still away, still paused.
    app.step(150);
    EXPECT_EQ(guideForm(app), nullptr);
    EXPECT_EQ(gameSpeed(), 0.0f);
    app.step(20);
    ASSERT_TRUE(app.clickButton("PauseForm", "Content/ResumeButton"));
    ASSERT_TRUE(app.stepUntil([&] { return guideForm(app) != nullptr; }, 30, "the guide after the pause"));
    EXPECT_EQ(gameSpeed(), 0.0f);

    // Another holder that takes the game while the guide is up stays in charge after it closes.
    PauseOwners::Hold("PurchasePropForm");
    guideForm(app)->ClosePanel();
    app.step();
    EXPECT_EQ(gameSpeed(), 0.0f);
    PauseOwners::Release("PurchasePropForm");
    EXPECT_EQ(gameSpeed(), 1.0f);
}

TEST(FirstGuides, TheFirstShotGuideShootsTowardTheTouchAndLeadsToTheTargetAndHole)
{
    AppHarness app(guideOptions(1));
    PlayHarness play(app);
    FirstGuideForm* form = playToGuide(app, play, guideRow(1, G::ThreeClear));
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->HintRunning());
    EXPECT_FALSE(form->DescribeText().empty());
    const platform::Vec2 point = form->ScreenPos();
    ASSERT_TRUE(point.x != 0 || point.y != 0);
    // A place on the right half mirrors the finger, on the left half it does not.
    const float handX =
        app.uiObject("FirstGuideForm", "CommonFinger/Finger/Animation")->transform().localScale().x;
    EXPECT_EQ(handX<0, form->ScreenToLocal(point).x> 0) << point.x;
    Shooter* shooter = play.shooter();
    const Ball* bullet = shooter->CurBullet();
    app.tapScreen(point);
    app.step(2);
    EXPECT_EQ(guideForm(app), nullptr);
    EXPECT_FALSE(form->HintRunning());
    EXPECT_NE(shooter->CurBullet(), bullet); // the bullet left toward the touch
    EXPECT_EQ(play.game()->NextGuideType(), G::TargetAndEndGuide);
    // 1.5 s of game time later: the target, then the hole, each closing after 5 s without a tap.
    ASSERT_TRUE(app.stepUntil([&] { return guideForm(app) != nullptr; }, 120, "the target guide"));
    form = guideForm(app);
    EXPECT_EQ(form->ShownType(), G::TargetAndEndGuide);
    EXPECT_TRUE(form->TargetAndEndItem().ShowsTarget());
    guideShot(app, "guide_level1_target");
    expectReadable(app, play, "level 1 target");
    app.step(6 * 60);
    EXPECT_TRUE(form->TargetAndEndItem().ShowsEnd());
    guideShot(app, "guide_level1_hole");
    expectReadable(app, play, "level 1 hole");
    app.step(5 * 60 + 10);
    EXPECT_EQ(guideForm(app), nullptr);
    EXPECT_EQ(gameSpeed(), 1.0f);
}

class BoosterWalkthrough : public ::testing::TestWithParam<GuideRow>
{
};

TEST_P(BoosterWalkthrough, SpendsNothing)
{
    const GuideRow row = GetParam();
    AppHarness app(guideOptions(row.level));
    PlayHarness play(app);
    FirstGuideForm* form = playToGuide(app, play, row);
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->ShownType(), row.type);
    const int before = GameEntry::Items()->GetItemNum(row.owned);
    const char* panel = row.type == G::FreezeGuide    ? "FreezeGuide"
                        : row.type == G::MissileGuide ? "MissileGuide"
                                                      : "HammerGuide";
    app.step(10);
    // The booster first, through its mask.
    const platform::Rect spot = app.screenRect("FirstGuideForm", std::string(panel) + "/ClickSkill/Spot");
    const platform::Vec2 spotCentre{spot.x + spot.w * 0.5f, spot.y + spot.h * 0.5f};
    app.tapScreen(spotCentre);
    app.step(10);
    EXPECT_NE(play.game()->CurInGameSkill(), SkillType::None);
    guideShot(app, "guide_level" + std::to_string(row.level) + "_board");
    expectReadable(app, play, "level " + std::to_string(row.level) + " board");
    if (row.type == G::FreezeGuide)
        ASSERT_TRUE(app.clickButton("FirstGuideForm", "FreezeGuide/ClickPlay"));
    else {
        EXPECT_TRUE(form->ScreenPos().x != 0 || form->ScreenPos().y != 0);
        app.tapScreen(form->ScreenPos());
    }
    app.step(2);
    EXPECT_EQ(guideForm(app), nullptr);
    ASSERT_TRUE(app.stepUntil([&] { return play.game()->CurInGameSkill() == SkillType::None; }, 900,
                              "the booster to finish"));
    EXPECT_EQ(GameEntry::Items()->GetItemNum(row.owned), before);
    // The player's own booster afterwards costs as ever.
    EXPECT_FALSE(play.game()->IsGuideSkill());
}

INSTANTIATE_TEST_SUITE_P(FirstGuides, BoosterWalkthrough,
                         ::testing::Values(guideRow(26, G::FreezeGuide, {}, ItemType::Freeze),
                                           guideRow(33, G::MissileGuide, {}, ItemType::Missile),
                                           guideRow(45, G::HammerGuide, {}, ItemType::Hammer)));

// The board stays visible under the guide's dark mask only round the place it points at.
TEST(FirstGuides, TheDarkMaskLeavesThePointedPlaceClear)
{
    AppHarness app(guideOptions(1));
    PlayHarness play(app);
    FirstGuideForm* form = playToGuide(app, play, guideRow(1, G::ThreeClear));
    ASSERT_NE(form, nullptr);
    const platform::Vec2 point = form->ScreenPos();
    ASSERT_TRUE(form->HasSpot());
    platform::UISystem::get().layout();
    int covering = 0;
    const platform::Vec2 corner{5, 5};
    for (const char* part : {"Dim/Top", "Dim/Bottom", "Dim/Left", "Dim/Right"}) {
        const platform::Rect r = app.screenRect("FirstGuideForm", part);
        const bool coversPoint = point.x > r.x && point.x < r.x + r.w && point.y > r.y && point.y < r.y + r.h;
        EXPECT_FALSE(coversPoint) << part;
        covering += corner.x > r.x && corner.x < r.x + r.w && corner.y > r.y && corner.y < r.y + r.h ? 1 : 0;
        auto* image = app.uiObject("FirstGuideForm", part)->getComponent<platform::UIImage>();
        ASSERT_NE(image, nullptr);
        EXPECT_GE(image->color().a, 0.7f) << part; // as dark as any pop-up's mask
    }
    EXPECT_EQ(covering, 1); // the rest of the screen is dark, once
}

// The bird guide is about the bird: it waits for one a touch can reach and points at it.
TEST(FirstGuides, TheBirdGuidePointsAtABird)
{
    AppHarness app(guideOptions(14));
    PlayHarness play(app);
    FirstGuideForm* form = playToGuide(app, play, guideRow(14, G::Bird), 30 * 60);
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->ShownType(), G::Bird);
    const Ball* pointed = play.game()->PickSkillBall(form->ScreenPos());
    ASSERT_NE(pointed, nullptr);
    EXPECT_EQ(pointed->TypeId(), 7);
}

TEST(FirstGuides, TheHintBoxStaysOnScreen)
{
    // A box 600 wide whose arrow sits at 300 moves 140 left; at -400 a box 300 wide moves 90 right.
    EXPECT_FLOAT_EQ(GuidePointer::HintShift(300, 600, 0), -140);
    EXPECT_FLOAT_EQ(GuidePointer::HintShift(-400, 300, 0), 90);
    EXPECT_FLOAT_EQ(GuidePointer::HintShift(0, 300, 7), 7);
    EXPECT_FLOAT_EQ(GuidePointer::HintShift(-10, 300, 7), 7);
}

TEST(FirstGuides, AGuideNeedsItsElementOnTheLevel)
{
    LevelConfig plain;
    EXPECT_FALSE(GuideElements::LevelBringsElement(plain, G::Ice));
    EXPECT_FALSE(GuideElements::LevelBringsElement(plain, G::Bird));
    EXPECT_FALSE(GuideElements::LevelBringsElement(plain, G::Rule));
    EXPECT_TRUE(GuideElements::LevelBringsElement(plain, G::ThreeClear));
    LevelConfig iced = plain;
    iced.generalBalls.IceBallNum = {0, 2};
    EXPECT_TRUE(GuideElements::LevelBringsElement(iced, G::Ice));
    LevelConfig collect = plain;
    collect.LevelMode = 1;
    collect.generalBalls.BirdBallPos = {5};
    EXPECT_TRUE(GuideElements::LevelBringsElement(collect, G::Bird));
    plain.generalBalls.Rule = {0, 1, 0};
    EXPECT_TRUE(GuideElements::LevelBringsElement(plain, G::Rule_Pause));
    EXPECT_FALSE(GuideElements::LevelBringsElement(plain, G::Rule_Slow));
}

TEST(FirstGuides, TheHintLoopNeverStacks)
{
    AppHarness app(guideOptions(6));
    PlayHarness play(app);
    FirstGuideForm* form = playToGuide(app, play, guideRow(6, G::Ice));
    ASSERT_NE(form, nullptr);
    auto* group =
        app.uiObject("FirstGuideForm", "TouchArea/CloseHint")->getComponent<platform::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    auto& tweens = platform::Engine::instance().tweens();
    const int before = tweens.activeCount();
    form->doCloseHint(*group);
    form->doCloseHint(*group);
    EXPECT_EQ(tweens.activeCount(), before);
    form->ClosePanel();
    app.step();
    EXPECT_FALSE(form->HintRunning());
}

} // namespace

namespace {

// Counts what the game's own input hands on: shots and swaps.
struct GameGestures
{
    int shots = 0;
    int swaps = 0;
    GameGestures()
    {
        GameEntry::Input()->onShoot.Add(this, [this](platform::Vec2) { ++shots; });
        GameEntry::Input()->onChangeBullet.Add(this, [this] { ++swaps; });
    }
    ~GameGestures()
    {
        GameEntry::Input()->onShoot.RemoveAll(this);
        GameEntry::Input()->onChangeBullet.RemoveAll(this);
    }
};

// The swap guide asks for a tap on the shooter: the tap closes the guide, whose close swaps the two
// bullets once; the tap itself goes no further (it was on the guide screen).
TEST(FirstGuides, TheShooterTapThatClosesTheSwapGuideSwapsOnceAndGoesNoFurther)
{
    AppHarness app(guideOptions(2));
    PlayHarness play(app);
    FirstGuideForm* form = playToGuide(app, play, guideRow(2, G::ExchangeBullet));
    ASSERT_NE(form, nullptr);
    Shooter* shooter = play.shooter();
    const Ball* cur = shooter->CurBullet();
    const Ball* next = shooter->NextBullet();
    ASSERT_TRUE(cur != nullptr && next != nullptr);
    GameGestures gestures;
    play.tapShooter();
    ASSERT_TRUE(app.stepUntil([&] { return !shooter->InExchangeBullet(); }, 60, "the swap"));
    EXPECT_EQ(guideForm(app), nullptr);
    EXPECT_EQ(shooter->CurBullet(), next);
    EXPECT_EQ(shooter->NextBullet(), cur);
    EXPECT_EQ(gestures.swaps, 0);
    EXPECT_EQ(gestures.shots, 0);
    EXPECT_EQ(play.game()->NextGuideType(), G::ExchangeBullet_Shoot);
    // The next tap of the shooter is the player's own again.
    app.step(10);
    play.tapShooter();
    app.step(2);
    EXPECT_EQ(gestures.swaps, 1);
}

// A guide whose close does nothing: the tap that closes it fires no marble.
TEST(FirstGuides, TheTapThatClosesTheMineGuideFiresNothing)
{
    AppHarness app(guideOptions(48));
    PlayHarness play(app);
    FirstGuideForm* form = playToGuide(app, play, guideRow(48, G::EndBombGuide, {SkillType::LandMine}));
    ASSERT_NE(form, nullptr);
    Shooter* shooter = play.shooter();
    const Ball* cur = shooter->CurBullet();
    GameGestures gestures;
    app.tapScreen(app.worldToScreen(shooter->gameObject().transform().position() + platform::Vec3{0, 4, 0}));
    app.step(5);
    EXPECT_EQ(guideForm(app), nullptr);
    EXPECT_EQ(gestures.shots, 0);
    EXPECT_EQ(shooter->CurBullet(), cur);
}

} // namespace
