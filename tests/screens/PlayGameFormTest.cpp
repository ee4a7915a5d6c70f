// The level-start screen through the harness: the level and target shown, a booster chosen here is
// spent once when the level loads, start spends one life however often it is tapped, no life keeps
// the screen and offers the refill, and only the close button drops the choice.
#include "screens/PlayGameForm.h"
#include "app/ProcedureMain.h"
#include "levels/LevelComponent.h"
#include "levels/UIExtension.h"
#include "meta/ItemsComponent.h"
#include "meta/LifeComponent.h"
#include "platform/framework/ProcedureComponent.h"
#include "platform/framework/UIComponent.h"
#include "play/SkillComponent.h"
#include "play/SurvivalGame.h"
#include "screens/MenuForm.h"
#include "shell/GameEntry.h"
#include "shell/SharedTypes.h"
#include "shell/UserDataComponent.h"
#include "support/AppHarness.h"
#include "support/AssetsWithout.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <memory>

namespace {

class PlayGameFormTest : public testing::Test
{
protected:
    void SetUp() override { boot(); }
    void boot(const std::string& assetsDir = MARBLE_SOURCE_ASSETS, int startLevel = 0)
    {
        AppHarnessOptions o;
        o.saveDir = save.path().string();
        o.assetsDir = assetsDir;
        o.startLevel = startLevel;
        h = std::make_unique<AppHarness>(o);
        ASSERT_TRUE(h->bootToMenu());
    }
    void open(int level)
    {
        static int s_level = 0;
        s_level = level;
        UIExtension::OpenUIForm(*GameEntry::UI(), UIFormId::PlayGameForm, &s_level);
        ASSERT_TRUE(h->stepUntil([&] { return form() != nullptr; }, 30, "the level-start screen"));
        h->step(20); // past the pop-in
    }
    PlayGameForm* form() const { return h->formAs<PlayGameForm>("PlayGameForm"); }
    void doubleTap(const char* path) { h->doubleTapObject("PlayGameForm", path); }
    static int items(ItemType t) { return GameEntry::Items()->GetItemNum(t); }
    SurvivalGame* game() const
    {
        auto* main = GameEntry::Procedure()->GetProcedure<ProcedureMain>();
        return main != nullptr ? dynamic_cast<SurvivalGame*>(main->CurrentGame()) : nullptr;
    }

    TempFolder save;
    std::unique_ptr<AppHarness> h;
};

TEST_F(PlayGameFormTest, AChosenBoosterIsSpentOnceAtLoadAndStartSpendsOneLife)
{
    if (items(ItemType::TimeBomb) < 2)
        GameEntry::Items()->AddItemData(ItemType::TimeBomb, 2);
    const int bombs = items(ItemType::TimeBomb);
    const int lives = GameEntry::Life()->CurLife();
    const int attempts = GameEntry::UserData()->GetLevelAttemptNum(2);
    open(2);
    EXPECT_EQ(h->label("PlayGameForm", "Content/Header/Title"), "Level 2");
    EXPECT_EQ(form()->Skill(0).CurState(), SkillItem::SkillState::Normal);
    EXPECT_EQ(form()->Skill(0).CountLabel(), std::to_string(bombs));

    ASSERT_TRUE(h->clickButton("PlayGameForm", "Content/Skills/TimeBomb"));
    h->step();
    EXPECT_EQ(form()->Skill(0).CurState(), SkillItem::SkillState::Select);
    EXPECT_TRUE(GameEntry::Skill()->CheckHasSkill(SkillType::TimeBomb));
    EXPECT_EQ(items(ItemType::TimeBomb), bombs); // chosen, not spent yet

    doubleTap("Content/StartButton");
    ASSERT_TRUE(h->stepUntilProcedure("ProcedureMain", 120));
    EXPECT_EQ(GameEntry::Life()->CurLife(), lives - 1); // one life for two taps
    EXPECT_EQ(GameEntry::UserData()->GetLevelAttemptNum(2), attempts + 1);
    EXPECT_EQ(GameEntry::Level()->CurLevelId, 2);
    ASSERT_TRUE(h->stepUntil([&] { return game() != nullptr && game()->CurGameState() == GameState::Play; },
                             3000, "play"));
    EXPECT_EQ(items(ItemType::TimeBomb), bombs - 1); // spent once, at load
    EXPECT_TRUE(GameEntry::Skill()->GetPregameSkill().empty());
    h->step(120);
    EXPECT_EQ(items(ItemType::TimeBomb), bombs - 1);
}

TEST_F(PlayGameFormTest, OnlyTheCloseButtonDropsTheChoice)
{
    if (items(ItemType::EnergyDash) < 1)
        GameEntry::Items()->AddItemData(ItemType::EnergyDash, 1);
    open(1);
    ASSERT_TRUE(h->clickButton("PlayGameForm", "Content/Skills/EnergyDash"));
    h->step();
    ASSERT_TRUE(GameEntry::Skill()->CheckHasSkill(SkillType::EnergyDash));
    // The explanation opens and closes without touching it.
    ASSERT_TRUE(h->clickButton("PlayGameForm", "Content/InfoButton"));
    h->step();
    EXPECT_TRUE(form()->SkillHintShown());
    ASSERT_TRUE(h->clickButton("PlayGameForm", "Content/SkillHint/CloseButton"));
    h->step();
    EXPECT_FALSE(form()->SkillHintShown());
    EXPECT_TRUE(GameEntry::Skill()->CheckHasSkill(SkillType::EnergyDash));

    ASSERT_TRUE(h->clickButton("PlayGameForm", "Content/CloseButton"));
    h->step(2);
    EXPECT_EQ(form(), nullptr);
    EXPECT_TRUE(GameEntry::Skill()->GetPregameSkill().empty());
    open(1);
    EXPECT_EQ(form()->Skill(1).CurState(), SkillItem::SkillState::Normal);
}

TEST_F(PlayGameFormTest, WithoutALifeStartOffersTheRefillAndKeepsTheScreen)
{
    GameEntry::Items()->AddItemData(ItemType::Life, -GameEntry::Life()->CurLife());
    ASSERT_FALSE(PlayGameForm::HasLife());
    if (items(ItemType::LandMine) < 1)
        GameEntry::Items()->AddItemData(ItemType::LandMine, 1);
    open(1);
    ASSERT_TRUE(h->clickButton("PlayGameForm", "Content/Skills/LandMine"));
    h->step();
    doubleTap("Content/StartButton"); // the second tap must not dismiss the notice at once
    h->step(5);
    EXPECT_EQ(h->currentProcedureName(), "ProcedureMenu");
    ASSERT_NE(form(), nullptr); // the screen stays
    const bool refillScreen = h->form("PurchaseLifeForm") != nullptr;
    EXPECT_TRUE(refillScreen || form()->NoLifeNoticeShown());
    EXPECT_TRUE(GameEntry::Skill()->CheckHasSkill(SkillType::LandMine)); // the choice stays
    EXPECT_EQ(GameEntry::Life()->CurLife(), 0);
    if (!refillScreen) {
        ASSERT_TRUE(h->clickButton("PlayGameForm", "Content/NoLife/OkButton"));
        h->step();
        EXPECT_FALSE(form()->NoLifeNoticeShown());
    } else {
        EXPECT_EQ(std::count(h->formsOpened().begin(), h->formsOpened().end(), "PurchaseLifeForm"), 1);
        ASSERT_TRUE(h->clickButton("PurchaseLifeForm", "Content/CloseButton"));
        h->step(30);
    }

    // A heart back: the same screen starts the level.
    GameEntry::Items()->AddItemData(ItemType::Life, 1);
    ASSERT_TRUE(h->clickButton("PlayGameForm", "Content/StartButton"));
    ASSERT_TRUE(h->stepUntilProcedure("ProcedureMain", 120));
    EXPECT_EQ(GameEntry::Life()->CurLife(), 0);
}

TEST_F(PlayGameFormTest, ARestartAfterStartKeepsTheLifeSpentAndNoBoosterTaken)
{
    if (items(ItemType::TimeBomb) < 1)
        GameEntry::Items()->AddItemData(ItemType::TimeBomb, 1);
    const int bombs = items(ItemType::TimeBomb);
    const int lives = GameEntry::Life()->CurLife();
    open(1);
    ASSERT_TRUE(h->clickButton("PlayGameForm", "Content/Skills/TimeBomb"));
    h->step();
    ASSERT_TRUE(h->clickButton("PlayGameForm", "Content/StartButton"));
    h->step(); // the game is killed while the level loads
    h.reset();
    boot();
    EXPECT_EQ(GameEntry::Life()->CurLife(), lives - 1);
    EXPECT_EQ(items(ItemType::TimeBomb), bombs); // the level never loaded: nothing was taken
    EXPECT_TRUE(GameEntry::Skill()->GetPregameSkill().empty());
}

// A level whose file the loader refused (the installed game still starts): its start screen says it
// cannot be played, and neither the map's start nor one the menu makes by itself spends a life, an
// attempt or a booster, or leaves the menu; the other levels play on.
TEST_F(PlayGameFormTest, ALevelTheLoaderRefusedSaysSoAndSpendsNothing)
{
    const AssetsWithout assets("GameMain/InGameConfig/level2.json",
                               std::filesystem::path(MARBLE_TEST_FIXTURES) / "hardening" / "levels" /
                                   "negative_probability.json");
    h.reset();
    boot(assets.path());
    if (items(ItemType::TimeBomb) < 1)
        GameEntry::Items()->AddItemData(ItemType::TimeBomb, 1);
    const int bombs = items(ItemType::TimeBomb);
    const int lives = GameEntry::Life()->CurLife();
    const int attempts = GameEntry::UserData()->GetLevelAttemptNum(2);
    auto spentNothing = [&] {
        EXPECT_EQ(h->currentProcedureName(), "ProcedureMenu");
        EXPECT_EQ(GameEntry::Life()->CurLife(), lives);
        EXPECT_EQ(GameEntry::UserData()->GetLevelAttemptNum(2), attempts);
        EXPECT_EQ(items(ItemType::TimeBomb), bombs);
    };

    open(2);
    ASSERT_TRUE(form()->LevelRefusedNoticeShown());
    EXPECT_EQ(h->label("PlayGameForm", "Content/LevelRefused/Title"), "Level unavailable");
    EXPECT_NE(h->label("PlayGameForm", "Content/LevelRefused/Message").find("could not be loaded"),
              std::string::npos);
    EXPECT_EQ(h->countLog("level start: level 2 cannot be played (level2.json: 'icePRs' holds -5"), 1);
    GameEntry::Skill()->SelectSkill(SkillType::TimeBomb); // chosen before, on another screen
    doubleTap("Content/StartButton");                     // the notice lies over it
    form()->OnStartPlayButtonClick();                     // and behind it start refuses too
    h->step(60);
    spentNothing();
    ASSERT_NE(form(), nullptr);
    ASSERT_TRUE(h->clickButton("PlayGameForm", "Content/LevelRefused/OkButton"));
    h->step(30);
    EXPECT_EQ(form(), nullptr);
    EXPECT_TRUE(GameEntry::Skill()->GetPregameSkill().empty());
    spentNothing();

    // A start the menu makes by itself goes to the same screen.
    MenuForm::StartLevel(2);
    ASSERT_TRUE(h->stepUntil([&] { return form() != nullptr; }, 30, "the level-start screen"));
    EXPECT_TRUE(form()->LevelRefusedNoticeShown());
    h->step(60);
    spentNothing();
    ASSERT_TRUE(h->clickButton("PlayGameForm", "Content/LevelRefused/OkButton"));
    h->step(30);

    // The level before it plays as ever.
    open(1);
    EXPECT_FALSE(form()->LevelRefusedNoticeShown());
    ASSERT_TRUE(h->clickButton("PlayGameForm", "Content/StartButton"));
    ASSERT_TRUE(h->stepUntilProcedure("ProcedureMain", 120));
    EXPECT_EQ(GameEntry::Life()->CurLife(), lives - 1);

    // As --level asks at start-up.
    h.reset();
    boot(assets.path(), 2);
    ASSERT_TRUE(h->stepUntil([&] { return form() != nullptr && form()->LevelRefusedNoticeShown(); }, 120,
                             "the refused level's notice"));
    h->step(60);
    EXPECT_EQ(h->currentProcedureName(), "ProcedureMenu");
    EXPECT_EQ(GameEntry::Life()->CurLife(), lives - 1);
    EXPECT_EQ(GameEntry::UserData()->GetLevelAttemptNum(2), attempts);
}

} // namespace

// A booster out of stock shows on its button the coins its purchase takes, and buying takes that.
TEST_F(PlayGameFormTest, ABoostersPriceOnItsButtonIsWhatTheBuyingTakes)
{
    GameEntry::Items()->AddItemData(ItemType::TimeBomb, -items(ItemType::TimeBomb));
    GameEntry::Items()->AddItemData(ItemType::GoldCoins, 5000);
    open(2);
    ASSERT_EQ(form()->Skill(0).CurState(), SkillItem::SkillState::Add);
    const std::string shown = h->label("PlayGameForm", "Content/Skills/TimeBomb/States/Add/Price/Text");
    ASSERT_TRUE(h->clickButton("PlayGameForm", "Content/Skills/TimeBomb"));
    ASSERT_TRUE(h->stepUntil([&] { return h->form("PurchasePropForm") != nullptr; }, 60, "the purchase"));
    h->step(20);
    EXPECT_EQ(h->label("PurchasePropForm", "Content/BuyButton/Price/Text"), "x" + shown);
    const int coins = items(ItemType::GoldCoins);
    ASSERT_TRUE(h->clickButton("PurchasePropForm", "Content/BuyButton"));
    h->step(5);
    EXPECT_EQ(std::to_string(coins - items(ItemType::GoldCoins)), shown);
    EXPECT_EQ(items(ItemType::TimeBomb), 3);
}
