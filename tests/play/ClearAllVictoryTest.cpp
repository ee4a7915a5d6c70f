// A clear-all level is won only when no ball is owed to the rail: a tail pushed back off the rail
// start and still being shown again keeps the level going until it has come back and been cleared.
#include "support/PlayHarness.h"

#include "platform/framework/EntityComponent.h"
#include "play/Ball.h"
#include "play/BallController.h"
#include "play/SurvivalGame.h"
#include "shell/EntityExtension.h"
#include "shell/GameEntry.h"

#include <gtest/gtest.h>

TEST(ClearAllVictory, ABallWaitingToComeBackHoldsTheVictoryUntilItIsClearedToo)
{
    AppHarnessOptions o;
    o.startLevel = 1;
    AppHarness app(o);
    PlayHarness play(app);
    ASSERT_TRUE(play.stepToPlay());
    SurvivalGame* game = play.game();
    // Every ball still queued is taken away: the chain on the rail is all that is left.
    while (Ball* b = game->GetMoveBall())
        EntityExtension::HideBall(*GameEntry::Entity(), b);
    // The whole chain on the rail is cleared; as its last ball leaves, a tail goes back off the start.
    for (Ball* b : play.controller()->AllBalls().Balls())
        b->SingleTotalClear();
    ASSERT_TRUE(app.stepUntil([&] { return play.controller()->CurBallCount() <= 1; }, 120, "one ball left"));
    BallData pushed(0, 2);
    pushed.IsTrailBall = true;
    pushed.IsNormal = true;
    game->BackMoveBall(pushed);
    bool sawOwed = false;
    Ball* back = nullptr;
    ASSERT_TRUE(app.stepUntil(
        [&] {
            BallController* chain = play.controller();
            if (chain->CurBallCount() == 0 && game->HasBallsComingBack()) {
                sawOwed = true;
                EXPECT_NE(game->NextGameState(), GameState::PreVictory);
            }
            for (Ball* b : chain->AllBalls().Balls())
                if (b->GetBallData().IsTrailBall && b->TypeId() == 2 && chain->CurBallCount() == 1)
                    back = b;
            return back != nullptr;
        },
        600, "the pushed-off ball on the rail again"));
    EXPECT_TRUE(sawOwed);
    EXPECT_EQ(play.state(), GameState::Play);
    back->SingleTotalClear();
    ASSERT_TRUE(play.stepUntilState(GameState::Victory, 600));
    EXPECT_TRUE(app.stepUntil([&] { return game->HasShowVictoryForm(); }, 600, "the victory screen"));
}
