// Leaving a level from the pause screen: the confirmation holds the game under its own name, so
// closing it leaves the game paused by the pause screen; exit returns to the menu at normal speed.
#include "app/ProcedureMain.h"
#include "levels/UIExtension.h"
#include "platform/framework/BaseComponent.h"
#include "platform/framework/ProcedureComponent.h"
#include "platform/framework/UIComponent.h"
#include "play/SurvivalGame.h"
#include "shell/GameEntry.h"
#include "shell/PauseOwners.h"
#include "shell/SharedTypes.h"
#include "support/AppHarness.h"

#include <gtest/gtest.h>

namespace {

SurvivalGame* game()
{
    auto* main = GameEntry::Procedure()->GetProcedure<ProcedureMain>();
    return main != nullptr ? dynamic_cast<SurvivalGame*>(main->CurrentGame()) : nullptr;
}

TEST(ConfirmExitFormTest, ClosingKeepsThePauseAndExitReturnsToTheMenuAtNormalSpeed)
{
    AppHarnessOptions o;
    o.startLevel = 1;
    AppHarness h(o);
    ASSERT_TRUE(h.stepUntil([&] { return game() != nullptr && game()->CurGameState() == GameState::Play; },
                            3000, "play"));
    SurvivalGame* g = game();
    UIExtension::OpenUIForm(*GameEntry::UI(), UIFormId::PauseForm, g);
    ASSERT_TRUE(h.stepUntil([&] { return h.form("PauseForm") != nullptr; }, 30, "the pause screen"));
    h.step(20);
    ASSERT_TRUE(h.clickButton("PauseForm", "Content/ExitButton"));
    ASSERT_TRUE(h.stepUntil([&] { return h.form("ConfirmExitForm") != nullptr; }, 30, "the confirmation"));
    h.step(20);
    EXPECT_TRUE(PauseOwners::IsHeldBy("ConfirmExitForm"));

    // Stay: only the confirmation goes; the pause screen still holds the game.
    ASSERT_TRUE(h.clickButton("ConfirmExitForm", "Content/StayButton"));
    h.step(3);
    EXPECT_EQ(h.form("ConfirmExitForm"), nullptr);
    EXPECT_NE(h.form("PauseForm"), nullptr);
    EXPECT_FALSE(PauseOwners::IsHeldBy("ConfirmExitForm"));
    EXPECT_EQ(GameEntry::Base()->GameSpeed(), 0.0f);
    EXPECT_FALSE(g->GameOver);

    // Leave, tapped twice: back to the menu once, at normal speed, with no hold left.
    ASSERT_TRUE(h.clickButton("PauseForm", "Content/ExitButton"));
    ASSERT_TRUE(h.stepUntil([&] { return h.form("ConfirmExitForm") != nullptr; }, 30, "the confirmation"));
    h.step(20);
    platform::Rect r = h.screenRect("ConfirmExitForm", "Content/ExitButton");
    platform::Vec2 c{r.x + r.w / 2, r.y + r.h / 2};
    h.touchDown(c);
    h.step();
    h.touchUp(c);
    h.touchDown(c);
    h.step();
    h.touchUp(c);
    ASSERT_TRUE(h.stepUntilProcedure("ProcedureMenu", 60));
    EXPECT_EQ(GameEntry::Base()->GameSpeed(), 1.0f);
    EXPECT_FALSE(PauseOwners::IsHeld());
    h.step(30);
    EXPECT_EQ(h.form("PauseForm"), nullptr);
    EXPECT_EQ(h.form("ConfirmExitForm"), nullptr);
    int menus = 0;
    for (const std::string& p : h.procedureHistory())
        menus += p == "ProcedureMenu" ? 1 : 0;
    EXPECT_EQ(menus, 2); // the one the level was started from, and the way back
}

} // namespace
