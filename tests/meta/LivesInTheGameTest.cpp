// Lives through the whole game: a level start spends one, a victory gives it back once, Next
// spends again.
#include "support/AppHarness.h"
#include "support/PlayHarness.h"

#include "levels/LevelComponent.h"
#include "meta/LifeComponent.h"
#include "play/SurvivalGame.h"
#include "screens/GameVictoryForm.h"
#include "shell/GameEntry.h"

#include <gtest/gtest.h>

TEST(LivesInTheGame, StartSpendsVictoryGivesBackOnceNextSpendsAgain)
{
    AppHarnessOptions o;
    o.startLevel = 1;
    AppHarness app(o);
    PlayHarness play(app);
    ASSERT_TRUE(play.stepToPlay());
    EXPECT_EQ(GameEntry::Life()->CurLife(), 4);
    EXPECT_EQ(GameEntry::Life()->CurLifeState(), LifeState::Counting);

    // The win takes place on the level whose start took the hearts from 5 to 4, so a single heart
    // given back makes the record full again.
    play.game()->GameVictory();
    play.game()->GameVictory(); // a second report of the same win
    EXPECT_EQ(GameEntry::Life()->CurLife(), 5);
    EXPECT_EQ(GameEntry::Life()->CurLifeState(), LifeState::Full);

    ASSERT_TRUE(app.stepUntil([&] { return play.formOpen("GameVictoryForm"); }, 1200, "the victory screen"));
    auto* victory = app.formAs<GameVictoryForm>("GameVictoryForm");
    ASSERT_NE(victory, nullptr);
    // The form opens before its buttons can be used, hence a second wait between the open screen
    // and the click.
    ASSERT_TRUE(app.stepUntil([&] { return victory->ButtonsShown(); }, 600, "the victory buttons"));
    ASSERT_TRUE(app.clickButton("GameVictoryForm", "Content/Buttons/NextButton"));
    ASSERT_TRUE(app.stepUntilProcedure("ProcedureMenu", 600));
    // Next leads to the menu, not straight into play; the second heart is spent only when level 2
    // is started from there, 5 to 4 again.
    ASSERT_TRUE(app.startFromLevelStart());
    EXPECT_EQ(GameEntry::Level()->CurLevelId, 2);
    EXPECT_EQ(GameEntry::Life()->CurLife(), 4);
}
