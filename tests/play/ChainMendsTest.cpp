// Holds across frames and the walks' bookkeeping: a tail that goes back off the rail comes back
// first, a released controller lets go, the fairy walk survives leaving fairies, the back phase
// moves each ball once, and booster targets are let go when their ball leaves.
#include "ChainTestSupport.h"

using platform::Vec3;

namespace {

class ChainMendsTest : public ChainFixture
{
};

} // namespace

TEST_F(ChainMendsTest, ATailPushedOffTheRailStartComesBackFirstAndHandsOnItsKnockBack)
{
    game.state = GameState::Resurrection;
    game.queue.push_back(&makeBall(6));
    game.recreate = [this](const BallData& d) { return &remakeBall(d); };
    auto chain = placeChain({1, 2, 3}, 200, 96, [](Ball& b, int i) { b.SetIceNum(i == 0 ? 2 : 0); });
    chain[0]->CurPosIndex = -3;
    chain[0]->InertiaIndex = 40;
    chain[0]->InertiaSpeed = -15;
    frame();
    ASSERT_EQ(game.backMoved.size(), 1u);
    EXPECT_EQ(game.backMoved[0].TypeId(), 1);
    EXPECT_EQ(game.backMoved[0].IceNum, 2);
    EXPECT_FALSE(chain[0]->IsShown());
    EXPECT_EQ(chain[1]->InertiaIndex, 40);
    EXPECT_EQ(chain[1]->InertiaSpeed, -15);
    // The ball made again is the next to enter; with room behind the chain it enters at once.
    ASSERT_EQ(game.queue.size(), 1u);
    EXPECT_EQ(game.queue.front()->TypeId(), 6);
    EXPECT_EQ(controller->CurTailBall->TypeId(), 1);
    EXPECT_EQ(controller->CurTailBall->IceNum(), 2);
    EXPECT_EQ(controller->CurTailBall->Nextball, chain[1]);
}

TEST_F(ChainMendsTest, AReleasedControllerLetsGoOfItsBallsAndTimers)
{
    auto chain = placeChain({2, 2, 3}, 1000);
    EXPECT_EQ(chain[0]->GetBallController(), controller);
    controller->StartMissileSkill();
    controller->ClearColor(2);
    ASSERT_EQ(services.timers.size(), 2u);
    controller->Clear();
    EXPECT_EQ(chain[0]->GetBallController(), nullptr);
    EXPECT_EQ(controller->CurBallCount(), 0);
    EXPECT_TRUE(controller->IsGameOver());
    services.runTimers();
    EXPECT_TRUE(services.missiles.empty());
    // A ball of the old level that leaves now reaches no controller.
    services.HideBall(*chain[1]);
    controller->Clear();
    EXPECT_EQ(controller->CurBallCount(), 0);
}

TEST_F(ChainMendsTest, FairiesLeavingInOneStepAreAllMoved)
{
    placeChain({1, 8, 8, 8}, Ball::EndIndex - 110, 30);
    ASSERT_EQ(controller->FairyBallCount(), 3);
    controller->FairyBallFixedUpdate(kStep); // the two front fairies reach the hole in this step
    EXPECT_EQ(controller->FairyBallCount(), 1);
    controller->FairyBallFixedUpdate(kStep);
    controller->FairyBallFixedUpdate(kStep);
    EXPECT_EQ(controller->FairyBallCount(), 0);
    EXPECT_EQ(services.count(ScoreType::FairyBall), 3);
}

TEST_F(ChainMendsTest, InTheBackPhaseBallsAheadOfTheDrivingBallMoveOncePerStep)
{
    game.state = GameState::Resurrection;
    auto rear = placeChain({1, 2}, 1000);
    auto front = placeChain({3, 4}, 1500);
    auto closing = placeChain({4}, 1900);
    front[0]->SetCurMoveState(BallMoveSubState::OutTail);
    closing[0]->SetCurMoveState(BallMoveSubState::Combine);
    controller->SetBallSpeed(-5, -300);
    BallControllerTestAccess::SetPhase(*controller, TailBallState::Back);

    controller->ControllerFixedUpdate(kStep);
    EXPECT_EQ(controller->CurGoBackBall(), front[0]);
    EXPECT_EQ(rear[0]->CurPosIndex, 1000);
    EXPECT_EQ(rear[1]->CurPosIndex, 1096);
    EXPECT_EQ(front[0]->CurPosIndex, 1495);
    EXPECT_EQ(front[1]->CurPosIndex, 1591);
    EXPECT_EQ(closing[0]->CurPosIndex, 1900 - 16);
    controller->ControllerFixedUpdate(kStep);
    EXPECT_EQ(closing[0]->CurPosIndex, 1900 - 16 - 18);
}

TEST_F(ChainMendsTest, ASlideWhoseHitBallLeftEndsInPlaceAndStillMatches)
{
    auto chain = placeChain({1, 1, 5, 6}, 1000);
    Ball& bullet = makeBullet(1, chain[2]->Position() + Vec3{-0.4f, 0.85f, 0});
    controller->AddCanClearBall(bullet.BallId(), 0);
    controller->HitBall(*chain[2], bullet);
    ASSERT_EQ(bullet.Nextball, chain[2]);
    step();
    step();
    services.HideBall(*chain[2]); // the struck ball goes while the fired one swings round it
    EXPECT_EQ(bullet.RotateAroundBall(), nullptr);
    step();
    EXPECT_EQ(services.count(ScoreType::NormalBall), 1);
    EXPECT_EQ(services.scores.back().count, 3);
    EXPECT_EQ(services.grades.size(), 1u);
    for (int i = 0; i < 3; ++i)
        step();
    EXPECT_EQ(chainTypes(), (std::vector<int>{6}));
}

TEST_F(ChainMendsTest, MissilesStrikeTheBallsOfTheChosenColourAndSkipOnesThatLeft)
{
    auto chain = placeChain({2, 3, 2, 4, 2}, 1000);
    chain[4]->SetMaskNum(1); // masked balls are skipped
    controller->StartMissileSkill();
    controller->ClearColor(2);
    controller->ClearColor(3); // a second choice is ignored
    EXPECT_EQ(services.count(ScoreType::MissileSkill), 1);
    ASSERT_EQ(services.timers.size(), 2u);
    EXPECT_FLOAT_EQ(services.timers[0].first, 0.1f);
    services.runTimers();
    ASSERT_EQ(services.missiles.size(), 2u);
    EXPECT_EQ(services.missiles[0].first.z, -6);
    EXPECT_FALSE(controller->CheckClearColorOver());
    services.HideBall(*chain[0]); // its missile is still in the air
    for (auto& m : services.missiles)
        m.second();
    EXPECT_EQ(chain[2]->CanClear(), ClearType::NormalClear);
    EXPECT_EQ(services.count(ScoreType::NormalBall), 1);
    EXPECT_TRUE(controller->CheckClearColorOver());
}

TEST_F(ChainMendsTest, HammerAndLandMineClearAroundTheirPoint)
{
    auto chain = placeChain({1, 2, 3, 4, 5, 6, 1, 2}, 1000);
    controller->StartHammerSkill();
    EXPECT_FALSE(controller->CheckHammorOver());
    controller->SelectHammerPos(chain[2]->Position()); // no camera: the screen point is the world point
    EXPECT_FALSE(controller->CheckHammorOver());
    ASSERT_EQ(services.timers.size(), 1u);
    EXPECT_FLOAT_EQ(services.timers[0].first, 0.9f);
    services.runTimers();
    EXPECT_TRUE(controller->CheckHammorOver());
    // 2.4 around the third ball: two balls either side of it.
    std::vector<ClearType> marks;
    for (Ball* b : chain)
        marks.push_back(b->CanClear());
    const auto N = ClearType::None, C = ClearType::NormalClear;
    EXPECT_EQ(marks, (std::vector<ClearType>{C, C, C, C, C, N, N, N}));
    EXPECT_EQ(services.count(SoundType::SkillHammer), 1);

    controller->StartLanMine(chain[7]->Position());
    EXPECT_EQ(chain[3]->CanClear(), ClearType::NormalClear);
    EXPECT_EQ(chain[4]->CanClear(), ClearType::NormalClear); // within 3.84
    EXPECT_EQ(chain[7]->CanClear(), ClearType::NormalClear);
    EXPECT_EQ(services.count(ScoreType::EndBombSkill), 1);
}

TEST_F(ChainMendsTest, ATrailBombThatLeavesClearsItsNeighboursButNotItself)
{
    auto chain = placeChain({1, 2, 3, 12, 4, 5, 6}, 1000);
    chain[3]->SetCanClear(ClearType::NormalClear);
    controller->SetBallSpeed(0, 0);
    step();
    std::vector<ClearType> marks;
    for (Ball* b : chain)
        if (b != chain[3])
            marks.push_back(b->CanClear());
    const auto N = ClearType::None, C = ClearType::NormalClear;
    EXPECT_EQ(marks, (std::vector<ClearType>{N, C, C, C, C, N})); // within 2.016
    EXPECT_EQ(services.count(ScoreType::TrailBombSkill), 1);
}
