// The end of a level on the chain's side: defeat at the hole, the run into the hole after a
// declined revive, the revive push-back, victory and the fairies that escape at the head.
#include "ChainTestSupport.h"

namespace {

class ChainEndTest : public ChainFixture
{
};

} // namespace

TEST_F(ChainEndTest, DefeatWhenTheHeadReachesTheHoleUnlessAFairyRuns)
{
    placeChain({1, 2, 3}, Ball::EndIndex - 192 - 12);
    int steps = 0;
    while (!controller->CheckGameDefeat() && steps < 10) {
        step();
        ++steps;
    }
    EXPECT_EQ(steps, 3); // 12 indices at 5 per step
    EXPECT_EQ(controller->CurHeadBall->CurPosIndex, Ball::EndIndex);

    // A fairy on its way to the hole holds the defeat off.
    Ball& fairy = *placeChain({8}, 100)[0];
    (void)fairy;
    controller->CheckFairyBallUpdate();
    EXPECT_EQ(controller->FairyBallCount(), 1);
    EXPECT_FALSE(controller->CheckGameDefeat());
}

TEST_F(ChainEndTest, AfterADeclinedReviveTheBallsRunIntoTheHole)
{
    auto chain = placeChain({1, 2, 3, 4}, Ball::EndIndex - 288);
    game.state = GameState::Defeat;
    controller->SetBallSpeed(Ball::ResurrectionSpeed, Ball::ResurrectionRotate);
    int steps = 0;
    while (!controller->CheckAllBallsBeEnd() && steps < 100) {
        controller->DefeatFixedUpdate(kStep);
        controller->CheckHideEndBalls();
        draw();
        ++steps;
    }
    EXPECT_TRUE(controller->CheckAllBallsBeEnd());
    EXPECT_EQ(services.count(SoundType::BallUptohole), 4);
    for (Ball* b : chain)
        EXPECT_FALSE(b->IsShown());
}

TEST_F(ChainEndTest, ARevivePushesTheChainBackToHalfThePath)
{
    for (int i = 0; i < 10; ++i)
        game.queue.push_back(&makeBall(6));
    game.recreate = [this](const BallData& d) { return &remakeBall(d); };
    // A broken chain near the hole.
    std::vector<int> rearTypes, frontTypes;
    for (int i = 0; i < 20; ++i)
        rearTypes.push_back(1 + i % 5);
    for (int i = 0; i < 25; ++i)
        frontTypes.push_back(1 + (i + 2) % 5);
    placeChain(rearTypes, 1500);
    auto front = placeChain(frontTypes, 1500 + 20 * 96 + 300);
    front[0]->SetCurMoveState(BallMoveSubState::OutTail);

    game.state = GameState::Resurrection;
    controller->PreResurrection();
    controller->SetState(TailBallState::Back);
    controller->SetBallSpeed(-Ball::ResurrectionSpeed, -static_cast<float>(Ball::ResurrectionSpeed));
    // Every ball now touches the one behind it.
    auto indices = chainIndices();
    for (std::size_t i = 1; i < indices.size(); ++i)
        ASSERT_EQ(indices[i] - indices[i - 1], 96);

    int frames = 0;
    while (!controller->CheckResurrectionOver() && frames < 2000) {
        controller->ControllerFixedUpdate(kStep);
        controller->ControllerUpdate(kStep);
        draw();
        ++frames;
    }
    ASSERT_TRUE(controller->CheckResurrectionOver());
    EXPECT_LE(controller->CurHeadBall->CurPosIndex, Ball::HalfPath);
    EXPECT_GT(controller->CurHeadBall->CurPosIndex, Ball::HalfPath - 31);
    // Balls pushed off the rail start went back to the queue, first in line.
    EXPECT_FALSE(game.backMoved.empty());
    EXPECT_EQ(static_cast<int>(game.queue.size()), 10 + static_cast<int>(game.backMoved.size()));
    EXPECT_EQ(game.queue.front()->TypeId(), game.backMoved.back().TypeId());
    EXPECT_GE(controller->CurTailBall->CurPosIndex, 0);
    // Back to play at the base speed.
    controller->SetState(TailBallState::Forward);
    controller->SetBallSpeed(Ball::BaseMoveSpeed, Ball::BaseLerpRotateSpeed);
    controller->ResurrectionToPlay();
    game.state = GameState::Play;
    const int head = controller->CurHeadBall->CurPosIndex;
    step();
    step();
    EXPECT_EQ(controller->CurTailBallState(), TailBallState::Forward);
    EXPECT_EQ(controller->CurHeadBall->CurPosIndex, head + 2 * Ball::BaseMoveSpeed);
}

TEST_F(ChainEndTest, ClearingTheLastBallWinsOnTheNextFrameOnce)
{
    auto chain = placeChain({1, 1, 1}, 1000);
    controller->AddCanClearBall(chain[0]->BallId(), 0);
    ASSERT_TRUE(controller->ClearThreeBalls(*chain[0]));
    step();
    step();
    EXPECT_EQ(game.victoryCalls, 0);
    controller->ControllerFixedUpdate(kStep); // the last one leaves
    EXPECT_TRUE(controller->IsGameVictory());
    EXPECT_EQ(game.victoryCalls, 0);
    for (int i = 0; i < 5; ++i)
        frame();
    EXPECT_EQ(game.victoryCalls, 1);
    EXPECT_TRUE(controller->HasReportedVictory());
}

TEST_F(ChainEndTest, NoVictoryWhileBallsAreQueuedOrAFairyRuns)
{
    game.queue.push_back(&makeBall(2));
    EXPECT_FALSE(controller->IsGameVictory());
    game.queue.clear();
    EXPECT_TRUE(controller->IsGameVictory());
    placeChain({8}, 1000);
    controller->CheckFairyBallUpdate();
    EXPECT_EQ(controller->CurBallCount(), 0);
    EXPECT_FALSE(controller->IsGameVictory());
    // Other goals are the target component's.
    game.target = TargetType::Collections;
    EXPECT_FALSE(controller->IsGameVictory());
    services.targetVictory = true;
    EXPECT_TRUE(controller->IsGameVictory());
}

TEST_F(ChainEndTest, AFairyAtTheHeadEscapesUnlessIced)
{
    auto chain = placeChain({1, 8, 8}, 1000, 96, [](Ball& b, int i) { b.SetIceNum(i == 1 ? 1 : 0); });
    // The head fairy goes; the iced one behind it becomes the head and stays.
    EXPECT_EQ(controller->FairyBallCount(), 1);
    EXPECT_EQ(services.fairiesCollected, 1);
    EXPECT_EQ(controller->CurHeadBall, chain[1]);
    EXPECT_EQ(chain[2]->GetCurMoveSubState(), BallMoveSubState::FairyMove);
    EXPECT_FALSE(chain[2]->ColliderEnabled());
    EXPECT_EQ(chain[2]->Preball, nullptr);
    EXPECT_EQ(chain[1]->Nextball, nullptr);
    // An area clear only peels the fairy's ice; then it escapes.
    controller->ClearARoundAreaBalls(chain[1]->Position(), 0.1f, nullptr);
    EXPECT_EQ(chain[1]->IceNum(), 0);
    EXPECT_EQ(chain[1]->CanClear(), ClearType::None);
    controller->CheckFairyBallUpdate();
    EXPECT_EQ(controller->FairyBallCount(), 2);
    EXPECT_EQ(chainTypes(), (std::vector<int>{1}));
}
