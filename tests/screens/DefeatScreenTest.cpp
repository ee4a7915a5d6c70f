// The defeat screen: retry only with a life (hearts left or unlimited lives), shown again as soon
// as a heart comes back while the screen is open, one life spent on a double tap; the boosters for
// the next attempt.
#include "support/PlayHarness.h"

#include "meta/ItemsComponent.h"
#include "meta/LifeComponent.h"
#include "platform/engine/GameObject.h"
#include "platform/framework/EventComponent.h"
#include "play/SkillComponent.h"
#include "play/SurvivalGame.h"
#include "screens/GameDefeatForm.h"
#include "shell/GameEntry.h"
#include "shell/GameEvents.h"
#include "shell/TimeUtility.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

AppHarnessOptions levelOptions(int level)
{
    AppHarnessOptions o;
    o.startLevel = level;
    return o;
}

class DefeatScreen : public testing::Test
{
protected:
    DefeatScreen() : app(levelOptions(1)), play(app) {}
    ~DefeatScreen() override { TimeUtility::SetNowProvider(nullptr); }

    // Nobody shoots, the revive is declined: the defeat screen, settled.
    GameDefeatForm* defeated()
    {
        EXPECT_TRUE(play.stepUntilState(GameState::Defeat, 8000));
        EXPECT_TRUE(play.pressWhenOpen("GameResurrectionForm", "Content/Buttons/GiveUpButton"));
        EXPECT_TRUE(
            app.stepUntil([&] { return play.formOpen("GameDefeatForm"); }, 1800, "the defeat screen"));
        app.step(30);
        return app.formAs<GameDefeatForm>("GameDefeatForm");
    }
    static void setLives(int n)
    {
        auto* items = GameEntry::Items();
        items->AddItemData(ItemType::Life, n - items->GetItemNum(ItemType::Life));
        GameEntry::Life()->LifeLimitUpdate();
    }

    AppHarness app;
    PlayHarness play;
};

TEST_F(DefeatScreen, NoLifeNoRetryUntilAHeartComesBackWhileItIsOpen)
{
    ASSERT_TRUE(play.stepToPlay());
    // The level start spent a life; the last ones go now and the recovery clock runs.
    const auto start = TimeUtility::Now();
    TimeUtility::SetNowProvider([start] { return start; });
    setLives(0);
    auto* events = GameEntry::Event();
    const int lifeListeners = events->Count(LifeUpdateEventArgs::EventId);
    const int tickListeners = events->Count(UpdatePerSecondEventArgs::EventId);
    GameDefeatForm* defeat = defeated();
    ASSERT_NE(defeat, nullptr);
    EXPECT_EQ(events->Count(LifeUpdateEventArgs::EventId), lifeListeners + 1);
    EXPECT_FALSE(defeat->RetryShown());
    EXPECT_TRUE(app.uiObject("GameDefeatForm", "Content/NoLife")->activeSelf());
    defeat->Retry();
    app.step(2);
    EXPECT_TRUE(play.formOpen("GameDefeatForm")) << "no retry without a life";
    EXPECT_EQ(play.game()->CurGameState(), GameState::Defeat);

    // Half an hour later a heart is back: the retry shows on the next tick.
    TimeUtility::SetNowProvider([start] { return start + std::chrono::seconds(30 * 60 + 1); });
    ASSERT_TRUE(app.stepUntil([&] { return defeat->RetryShown(); }, 130, "the retry button back"));
    EXPECT_EQ(GameEntry::Life()->CurLife(), 1);
    EXPECT_FALSE(app.uiObject("GameDefeatForm", "Content/NoLife")->activeSelf());

    // A double tap spends that one life once.
    app.doubleTapObject("GameDefeatForm", "Content/Buttons/RetryButton");
    EXPECT_EQ(GameEntry::Life()->CurLife(), 0);
    ASSERT_TRUE(play.stepUntilState(GameState::Retry, 10));
    EXPECT_FALSE(play.formOpen("GameDefeatForm"));
    // Closed, it hears nothing any more.
    EXPECT_EQ(events->Count(LifeUpdateEventArgs::EventId), lifeListeners);
    EXPECT_EQ(events->Count(UpdatePerSecondEventArgs::EventId), tickListeners);
}

TEST_F(DefeatScreen, UnlimitedLivesRetryWithoutHearts)
{
    ASSERT_TRUE(play.stepToPlay());
    setLives(0);
    GameEntry::Items()->AddItemData(ItemType::LimitLife, 3600);
    GameEntry::Life()->LifeLimitUpdate();
    GameDefeatForm* defeat = defeated();
    ASSERT_NE(defeat, nullptr);
    EXPECT_TRUE(defeat->RetryShown());
    ASSERT_TRUE(app.clickButton("GameDefeatForm", "Content/Buttons/RetryButton"));
    ASSERT_TRUE(play.stepUntilState(GameState::Retry, 10));
}

TEST_F(DefeatScreen, BoostersAreChosenForTheNextAttemptAndTheHintPanelOpensAndCloses)
{
    ASSERT_TRUE(play.stepToPlay());
    GameDefeatForm* defeat = defeated();
    ASSERT_NE(defeat, nullptr);
    EXPECT_EQ(defeat->Skill(0).Type(), SkillType::TimeBomb);
    EXPECT_EQ(defeat->Skill(2).Type(), SkillType::LandMine);
    ASSERT_TRUE(app.clickButton("GameDefeatForm", "Content/InfoButton"));
    EXPECT_TRUE(defeat->SkillHintShown());
    ASSERT_TRUE(app.clickButton("GameDefeatForm", "Content/SkillHint/CloseButton"));
    EXPECT_FALSE(defeat->SkillHintShown());

    // In stock: a tap chooses it for the next attempt, a second tap lets it go.
    GameEntry::Items()->AddItemData(ItemType::EnergyDash,
                                    2 - GameEntry::Items()->GetItemNum(ItemType::EnergyDash));
    app.step(2);
    ASSERT_EQ(defeat->Skill(1).CurState(), SkillItem::SkillState::Normal);
    EXPECT_EQ(defeat->Skill(1).CountLabel(), "2");
    ASSERT_TRUE(app.clickButton("GameDefeatForm", "Content/Skills/EnergyDash"));
    EXPECT_EQ(defeat->Skill(1).CurState(), SkillItem::SkillState::Select);
    EXPECT_TRUE(GameEntry::Skill()->CheckHasSkill(SkillType::EnergyDash));
    ASSERT_TRUE(app.clickButton("GameDefeatForm", "Content/Skills/EnergyDash"));
    EXPECT_FALSE(GameEntry::Skill()->CheckHasSkill(SkillType::EnergyDash));
    // Out of stock: the coins the pack of three costs show (the purchase screen's price).
    GameEntry::Items()->AddItemData(ItemType::TimeBomb, -GameEntry::Items()->GetItemNum(ItemType::TimeBomb));
    app.step(2);
    EXPECT_EQ(defeat->Skill(0).CurState(), SkillItem::SkillState::Add);
    EXPECT_EQ(defeat->Skill(0).PriceLabel(),
              std::to_string(GameEntry::Items()->GetItemPrice(ItemType::TimeBomb)));
}

TEST(SkillItemClock, TimeLimitTextByRemainingTime)
{
    const std::pair<double, const char*> cases[] = {
        {25 * 3600.0, "25h0m0s"}, {2 * 3600.0 + 5 * 60, "02:05:00"}, {45 * 60.0 + 3, "45:03"}, {0, "00:00"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(SkillItem::FormatLimitTime(seconds), text) << seconds;
}

} // namespace
