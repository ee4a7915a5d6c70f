// The screens of a level as a player sees them, in every language: the in-game screen with its
// banner, boosters, booster pop-up and full energy, the pause screen, the revive offer, the defeat
// screen with its booster panel, and the victory screen. No label runs out of its box, measured by
// the font engine. Drawing is slow, so by default the screens are only laid out; with
// MARBLE_LOOK_DIR set they are drawn and written there as pictures (<screen>-<language>-<size>.png)
// to be looked at.
#include "support/FontMeasuring.h"
#include "support/PlayHarness.h"

#include "levels/FormTextCheck.h"
#include "meta/ItemsComponent.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UIText.h"
#include "play/EnergyComponent.h"
#include "play/SurvivalGame.h"
#include "screens/GameDefeatForm.h"
#include "screens/GameForm.h"
#include "screens/GameVictoryForm.h"
#include "shell/GameEntry.h"
#include "shell/UserDataComponent.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Look
{
    const char* language;
    int width;
    int height;
};

std::string lookName(const testing::TestParamInfo<Look>& info)
{
    std::string lang = info.param.language;
    for (char& c : lang)
        if (c == '-')
            c = '_';
    return lang + "_" + std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

void walk(platform::GameObject& obj, const std::function<void(platform::GameObject&)>& fn)
{
    if (!obj.activeSelf())
        return;
    fn(obj);
    for (platform::GameObject* child : obj.children())
        walk(*child, fn);
}

// Every shown label of the form: its laid-out lines inside its rectangle, the leading of the last
// line allowed to stand a little below it.
void expectNoOverflow(AppHarness& app, const std::string& formName)
{
    platform::UIFormLogic* form = app.form(formName);
    ASSERT_NE(form, nullptr) << formName;
    walk(form->gameObject(), [&](platform::GameObject& obj) {
        auto* text = obj.getComponent<platform::UIText>();
        if (text == nullptr || text->text().empty())
            return;
        EXPECT_EQ(FormTextCheck::Overflow(*text, {.slack = 1, .heightShare = 1.15f}), "")
            << formName << "/" << obj.name() << " '" << text->text() << "'";
    });
}

class LevelScreensLook : public testing::TestWithParam<Look>
{
protected:
    static AppHarnessOptions options(int level = 6)
    {
        AppHarnessOptions o;
        o.offscreenRender = std::getenv("MARBLE_LOOK_DIR") != nullptr;
        o.languageOverride = GetParam().language;
        o.width = GetParam().width;
        o.height = GetParam().height;
        o.startLevel = level;
        return o;
    }
    // One game at a time: the previous one goes first.
    void boot(int level)
    {
        play.reset();
        fonts.reset();
        app.reset();
        app = std::make_unique<AppHarness>(options(level));
        play = std::make_unique<PlayHarness>(*app);
        fonts = std::make_unique<FontMeasuring>();
    }

    void look(const std::string& formName, const std::string& shot) { look(*app, formName, shot); }
    static void look(AppHarness& app, const std::string& formName, const std::string& shot)
    {
        app.step(40); // pop-ins and fades settle
        expectNoOverflow(app, formName);
        if (const char* dir = std::getenv("MARBLE_LOOK_DIR")) {
            EXPECT_TRUE(app.screenshot(std::string(dir) + "/" + shot + "-" + GetParam().language + "-" +
                                       std::to_string(GetParam().width) + "x" +
                                       std::to_string(GetParam().height) + ".png"));
        }
    }

    std::unique_ptr<AppHarness> app;
    std::unique_ptr<PlayHarness> play;
    std::unique_ptr<FontMeasuring> fonts; // goes first: the harness's interface resets the measurer
};

TEST_P(LevelScreensLook, EveryScreenOfALevelFitsItsTexts)
{
    boot(6);
    // A player far enough for the boosters, with some of each.
    ASSERT_TRUE(app->stepUntilProcedure("ProcedureMenu", 1200));
    GameEntry::UserData()->SetDebugAllLevelData(50);
    GameEntry::Level();
    auto* items = GameEntry::Items();
    for (ItemType t : {ItemType::Freeze, ItemType::Missile, ItemType::TimeBomb, ItemType::LandMine})
        items->AddItemData(t, 2);
    items->AddItemData(ItemType::Hammer, -items->GetItemNum(ItemType::Hammer));
    items->AddItemData(ItemType::EnergyDash, -items->GetItemNum(ItemType::EnergyDash));
    items->AddItemData(ItemType::GoldCoins, 1200 - items->GetCoins());

    ASSERT_TRUE(play->stepUntilState(GameState::ShooterFly, 2400));
    ASSERT_TRUE(
        app->stepUntil([&] { return app->formAs<GameForm>("GameForm")->MidTargetShown(); }, 60, "banner"));
    look("GameForm", "hud-banner");

    ASSERT_TRUE(play->stepToPlay());
    SurvivalGame* game = play->game();
    for (int i = 0; i < 40; ++i)
        GameEntry::Energy()->AddEnergy({270, 480});
    app->step(90);
    EXPECT_TRUE(app->formAs<GameForm>("GameForm")->FullEffectShown()) << "the meter glows when full";
    ASSERT_TRUE(app->clickButton("GameForm", "Bottom/Skills/Freeze"));
    look("GameForm", "hud-booster");
    ASSERT_TRUE(app->clickButton("GameForm", "SkillPop/CancelButton"));

    ASSERT_TRUE(app->clickButton("GameForm", "Bottom/PauseButton"));
    ASSERT_TRUE(app->stepUntil([&] { return play->formOpen("PauseForm"); }, 30, "the pause screen"));
    look("PauseForm", "pause");
    ASSERT_TRUE(app->clickButton("PauseForm", "Content/ResumeButton"));

    // Lost at once: the revive offer, then the defeat screen.
    game->SetState(GameState::Defeat);
    ASSERT_TRUE(
        app->stepUntil([&] { return play->formOpen("GameResurrectionForm"); }, 600, "the revive offer"));
    look("GameResurrectionForm", "revive");
    ASSERT_TRUE(app->clickButton("GameResurrectionForm", "Content/Buttons/GiveUpButton"));
    ASSERT_TRUE(app->stepUntil([&] { return play->formOpen("GameDefeatForm"); }, 2400, "the defeat screen"));
    look("GameDefeatForm", "defeat");
    ASSERT_TRUE(app->clickButton("GameDefeatForm", "Content/InfoButton"));
    look("GameDefeatForm", "defeat-boosters");
    ASSERT_TRUE(app->clickButton("GameDefeatForm", "Content/SkillHint/CloseButton"));

    ASSERT_TRUE(app->clickButton("GameDefeatForm", "Content/Buttons/RetryButton"));
    ASSERT_TRUE(play->stepToPlay());
    play->game()->GameVictory();
    ASSERT_TRUE(app->stepUntil(
        [&] {
            auto* victory = app->formAs<GameVictoryForm>("GameVictoryForm");
            return victory != nullptr && victory->ButtonsShown();
        },
        2400, "the victory screen"));
    look("GameVictoryForm", "victory");
}

// A collect level and a survive level: their target displays; the second revive of a play (dearer,
// with its bonus item, no advert) and the defeat screen without a life.
TEST_P(LevelScreensLook, OtherTargetsAndTheLaterOffersFitTheirTexts)
{
    for (int level : {8, 20}) {
        boot(level);
        ASSERT_TRUE(play->stepToPlay());
        look("GameForm", "hud-level" + std::to_string(level));
    }
    boot(1);
    ASSERT_TRUE(play->stepToPlay());
    GameEntry::Items()->AddItemData(ItemType::GoldCoins, 900 - GameEntry::Items()->GetCoins());
    play->game()->SetState(GameState::Defeat);
    ASSERT_TRUE(
        app->stepUntil([&] { return play->formOpen("GameResurrectionForm"); }, 600, "the revive offer"));
    app->step(30);
    ASSERT_TRUE(app->clickButton("GameResurrectionForm", "Content/Buttons/ReviveButton"));
    ASSERT_TRUE(play->stepUntilState(GameState::Play, 1500));
    play->game()->SetState(GameState::Defeat);
    ASSERT_TRUE(
        app->stepUntil([&] { return play->formOpen("GameResurrectionForm"); }, 600, "the second offer"));
    look("GameResurrectionForm", "revive-second");
    GameEntry::Items()->AddItemData(ItemType::Life, -GameEntry::Items()->GetItemNum(ItemType::Life));
    ASSERT_TRUE(app->clickButton("GameResurrectionForm", "Content/Buttons/GiveUpButton"));
    ASSERT_TRUE(app->stepUntil([&] { return play->formOpen("GameDefeatForm"); }, 2400, "the defeat screen"));
    look("GameDefeatForm", "defeat-nolife");
}

INSTANTIATE_TEST_SUITE_P(Languages, LevelScreensLook,
                         testing::Values(Look{"en-us", 540, 960}, Look{"zh-cn", 540, 960},
                                         Look{"zh-tw", 540, 960}, Look{"ko-kr", 540, 960},
                                         Look{"en-us", 1080, 2400}),
                         lookName);

} // namespace
