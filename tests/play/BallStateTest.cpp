// The ball's own steps: sub-state changes, advancing along the path, drawing, the fired ball's
// timer and leaving the board. Steps are 0.02 s long.
#include "ChainTestSupport.h"

#include "platform/engine/Physics.h"

#include <string>

using platform::Vec3;

namespace {

class BallStateTest : public ChainFixture
{
};

// Gives the sub-state as text so that a failed EXPECT_STREQ prints a readable name; a value
// outside the switch gives "?".
const char* name(BallMoveSubState s)
{
    switch (s) {
    case BallMoveSubState::InTail:
        return "InTail";
    case BallMoveSubState::OutTail:
        return "OutTail";
    case BallMoveSubState::Combine:
        return "Combine";
    case BallMoveSubState::BulletToTail:
        return "BulletToTail";
    case BallMoveSubState::FairyMove:
        return "FairyMove";
    }
    return "?";
}

} // namespace

// Each row places one or two balls, forces the front one into a starting sub-state, refreshes it
// once and compares the new sub-state and its two flags.
TEST_F(BallStateTest, SubStateRowsOfAChainBall)
{
    using S = BallMoveSubState;
    struct Row
    {
        const char* what;
        S from;
        bool hasPre;
        // Index distance to the ball behind. The rows treat 96 and the overlapping 90 as touching
        // and 300 as apart; without a ball behind, the gap, preType and preMask go unused.
        int gap;
        int preType, selfType;
        int preMask, selfMask;
        bool preGame, supply;
        int inertia;
        S to;
        bool checkClear, removeCanClear;
    };
    const Row rows[] = {
        {"in tail, pre-game", S::InTail, true, 300, 1, 1, 0, 0, true, false, 0, S::InTail, false, false},
        {"in tail, no ball behind", S::InTail, false, 0, 1, 1, 0, 0, false, false, 0, S::InTail, false,
         false},
        {"in tail, touching", S::InTail, true, 96, 1, 2, 0, 0, false, false, 0, S::InTail, false, false},
        {"in tail, supply", S::InTail, true, 300, 1, 2, 0, 0, false, true, 0, S::InTail, false, false},
        {"in tail, same colour across", S::InTail, true, 300, 1, 1, 0, 0, false, false, 0, S::Combine, false,
         false},
        {"in tail, same colour but masked", S::InTail, true, 300, 1, 1, 1, 0, false, false, 0, S::OutTail,
         false, false},
        {"in tail, otherwise", S::InTail, true, 300, 1, 2, 0, 0, false, false, 0, S::OutTail, false, false},
        {"out tail, no ball behind", S::OutTail, false, 0, 1, 1, 0, 0, false, false, 0, S::InTail, false,
         true},
        {"out tail, apart, same colour", S::OutTail, true, 300, 1, 1, 0, 0, false, false, 0, S::Combine,
         false, false},
        {"out tail, apart, self masked", S::OutTail, true, 300, 1, 1, 0, 1, false, false, 0, S::OutTail,
         false, false},
        {"out tail, apart", S::OutTail, true, 300, 1, 2, 0, 0, false, false, 0, S::OutTail, false, false},
        {"out tail, touching", S::OutTail, true, 90, 1, 2, 0, 0, false, false, 0, S::InTail, false, true},
        {"out tail, touching with inertia", S::OutTail, true, 90, 1, 2, 0, 0, false, false, 50, S::InTail,
         false, true},
        {"combine, no ball behind", S::Combine, false, 0, 1, 1, 0, 0, false, false, 0, S::InTail, false,
         true},
        {"combine, apart, same type though masked", S::Combine, true, 300, 1, 1, 1, 0, false, false, 0,
         S::Combine, false, false},
        {"combine, apart, other type", S::Combine, true, 300, 1, 2, 0, 0, false, false, 0, S::OutTail, false,
         false},
        {"combine, touching", S::Combine, true, 96, 1, 1, 0, 0, false, false, 0, S::InTail, true, false},
        {"fairy move", S::FairyMove, true, 300, 1, 8, 0, 0, false, false, 0, S::FairyMove, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Starting the controller again empties the chain; otherwise the balls of earlier rows
        // would become neighbours of this row's balls.
        controller->Initialize(&game);
        game.state = r.preGame ? GameState::PreGame : GameState::Play;
        // The phase matters to the supply row: there a gap of 300 leaves the ball in InTail, while
        // the same gap in the forward phase gives OutTail.
        BallControllerTestAccess::SetPhase(*controller,
                                           r.supply ? TailBallState::Supply : TailBallState::Forward);
        Ball* self = nullptr;
        Ball* pre = nullptr;
        if (r.hasPre) {
            // Balls are listed from the rear, so the ball behind sits at 1000 and the tested one
            // at 1000 plus the gap, for example 1300.
            auto chain = placeChain({r.preType, r.selfType}, 1000, r.gap);
            pre = chain[0];
            self = chain[1];
        } else {
            self = placeChain({r.selfType}, 1000)[0];
        }
        pre ? pre->SetMaskNum(r.preMask) : void();
        self->SetMaskNum(r.selfMask);
        // Placed balls are already in the move state, which this call needs: on a ball still in
        // its box it is ignored.
        self->SetCurMoveState(r.from);
        self->InertiaIndex = r.inertia;
        self->InertiaSpeed = r.inertia > 0 ? -15 : 0;
        self->RefreshBallState();

        EXPECT_STREQ(name(self->GetCurMoveSubState()), name(r.to));
        const BallMoveState* state = self->GetMoveState();
        ASSERT_NE(state, nullptr);
        EXPECT_EQ(state->CheckClearFlag(), r.checkClear);
        EXPECT_EQ(state->RemoveCanClearFlag(), r.removeCanClear);
        // Checked only when the refresh itself enters Combine, so rows that begin there are left
        // out.
        if (r.to == S::Combine && r.from != S::Combine) {
            EXPECT_EQ(state->CombineTime(), 0.0f);
        }
        // The row with inertia also has a ball behind it, so pre is not null here.
        if (r.inertia > 0) {
            // A waiting part that touches hands its knock-back to the part behind.
            EXPECT_EQ(self->InertiaIndex, 0);
            EXPECT_EQ(pre->InertiaIndex, r.inertia);
            EXPECT_EQ(pre->InertiaSpeed, -15);
        }
    }
}

// A ball sliding into its slot stays in BulletToTail until it reaches its target index or loses
// the ball it struck. The sub-state it then takes depends on the gap behind it and on the colour
// across that gap.
TEST_F(BallStateTest, SubStateRowsOfASlidingBall)
{
    using S = BallMoveSubState;
    // Behind the hit ball (its Nextball is the hit ball), with a gap to the ball behind.
    auto setUp = [this](int behindType, int bulletType, Ball*& hit) -> Ball& {
        controller->Initialize(&game);
        // One ball waits at 500 and the struck ball is at 1000, so a fired ball that settles
        // behind the struck one still has a wide gap behind it.
        auto chain = placeChain({behindType}, 500);
        auto front = placeChain({5, 6}, 1000);
        hit = front[0];
        // The negative x offset puts the fired ball on the rear side of the struck one, which
        // makes the struck ball its Nextball.
        Ball& bullet = makeBullet(bulletType, hit->Position() + Vec3{-0.5f, -0.8f, 0});
        controller->HitBall(*hit, bullet);
        EXPECT_EQ(bullet.Nextball, hit);
        EXPECT_EQ(bullet.GetCurMoveSubState(), S::BulletToTail);
        return bullet;
    };
    {
        SCOPED_TRACE("still sliding");
        Ball* hit = nullptr;
        Ball& b = setUp(1, 2, hit);
        // The slide starts one spacing short of its target: the struck ball is at 1000, so the
        // fired ball starts at 904 and heads for 1000.
        EXPECT_EQ(b.CurPosIndex, hit->CurPosIndex - 96);
        EXPECT_EQ(b.GetMoveState()->BulletTargetIndex(), hit->CurPosIndex);
        b.RefreshBallState();
        EXPECT_EQ(b.GetCurMoveSubState(), S::BulletToTail);
        EXPECT_FALSE(b.GetMoveState()->CheckClearFlag());
    }
    {
        SCOPED_TRACE("at the slot, apart, same colour across");
        Ball* hit = nullptr;
        Ball& b = setUp(1, 1, hit);
        // Writing the target index ends the slide without stepping. At 1000 the ball behind is 500
        // away, so the matching colour leads to Combine.
        b.CurPosIndex = b.GetMoveState()->BulletTargetIndex();
        b.RefreshBallState();
        EXPECT_EQ(b.GetCurMoveSubState(), S::Combine);
        EXPECT_TRUE(b.GetMoveState()->CheckClearFlag());
        EXPECT_FALSE(b.GetMoveState()->IsBulletToTailFlag());
    }
    {
        SCOPED_TRACE("at the slot, apart");
        Ball* hit = nullptr;
        Ball& b = setUp(1, 2, hit);
        b.CurPosIndex = b.GetMoveState()->BulletTargetIndex();
        b.RefreshBallState();
        EXPECT_EQ(b.GetCurMoveSubState(), S::OutTail);
        EXPECT_TRUE(b.GetMoveState()->CheckClearFlag());
    }
    {
        SCOPED_TRACE("at the slot, touching");
        controller->Initialize(&game);
        auto chain = placeChain({1, 2}, 1000);
        Ball& b = makeBullet(3, chain[1]->Position() + Vec3{0, 0.96f, 0});
        controller->HitBall(*chain[1], b); // level with the hit ball: in front of it
        ASSERT_EQ(b.Preball, chain[1]);
        // The struck ball is at 1096, so the slot in front of it is 1192. The gap behind is then
        // exactly 96, which counts as touching.
        b.CurPosIndex = b.GetMoveState()->BulletTargetIndex();
        b.RefreshBallState();
        EXPECT_EQ(b.GetCurMoveSubState(), S::InTail);
        EXPECT_TRUE(b.GetMoveState()->CheckClearFlag());
        EXPECT_TRUE(b.GetMoveState()->IsBulletToTailFlag());
    }
    {
        SCOPED_TRACE("the hit ball left");
        Ball* hit = nullptr;
        Ball& b = setUp(1, 2, hit);
        // The fired ball is still at 904, short of its slot and 404 from the ball behind. Losing
        // the struck ball ends the slide anyway, and in InTail rather than OutTail.
        services.HideBall(*hit);
        b.RefreshBallState();
        EXPECT_EQ(b.GetCurMoveSubState(), S::InTail);
        EXPECT_TRUE(b.GetMoveState()->CheckClearFlag());
        // The flag stays set when a slide ends in InTail; the Combine case above expects it
        // cleared.
        EXPECT_TRUE(b.GetMoveState()->IsBulletToTailFlag());
    }
}

// Two balls of one colour 400 apart: the front one turns to Combine on the first refresh and is
// drawn back a little faster at each step, from 1400 to 1326 after four.
TEST_F(BallStateTest, AClosingPartSpeedsUpStepByStep)
{
    auto chain = placeChain({1, 1}, 1000, 400);
    Ball* front = chain[1];
    std::vector<int> moves;
    for (int i = 0; i < 4; ++i) {
        int before = front->CurPosIndex;
        // Both calls start at the tail and reach the front ball from there. The refresh comes
        // first so that the move in the same step already uses the new sub-state.
        controller->CurTailBall->RefreshBallState();
        // Zero speed keeps the rear ball at 1000, so the change measured on the front ball is its
        // own closing movement.
        controller->CurTailBall->BallFixedUpdate(kStep, 0, 0);
        ASSERT_EQ(front->GetCurMoveSubState(), BallMoveSubState::Combine);
        moves.push_back(front->CurPosIndex - before);
    }
    EXPECT_EQ(moves, (std::vector<int>{-16, -18, -19, -21}));
    EXPECT_EQ(chain[0]->CurPosIndex, 1000);
}

// Each step takes 15 from the inertia and moves the group back by 15. Six steps bring 96 down to
// 6; the seventh still moves a full 15, so the total is 105 rather than 96.
TEST_F(BallStateTest, AKnockBackMovesTheTouchingGroupBack105In7Steps)
{
    auto chain = placeChain({1, 2, 3}, 1000);
    chain[2]->SetCurBallInertiaIndex(96, -15);
    EXPECT_EQ(chain[0]->InertiaIndex, 96); // the rear-most ball of the touching group carries it
    std::vector<int> inertia;
    // The eighth pass shows that nothing moves once the inertia is 0: the tail ends at 1000 - 105
    // = 895.
    for (int i = 0; i < 8; ++i) {
        controller->CurTailBall->RefreshBallState();
        controller->CurTailBall->BallFixedUpdate(kStep, 0, 0);
        inertia.push_back(chain[0]->InertiaIndex);
    }
    EXPECT_EQ(inertia, (std::vector<int>{81, 66, 51, 36, 21, 6, 0, 0}));
    EXPECT_EQ(chainIndices(), (std::vector<int>{895, 991, 1087}));
}

TEST_F(BallStateTest, AWaitingPartMovesOnlyWithTheBackMovement)
{
    auto chain = placeChain({1, 2}, 1000, 300);
    Ball* front = chain[1];
    front->RefreshBallState();
    ASSERT_EQ(front->GetCurMoveSubState(), BallMoveSubState::OutTail);
    // The forward speed of 5 has no effect on a ball in OutTail, which also stops rolling; the
    // backward speed below moves it from 1300 to 1295.
    front->BallFixedUpdate(kStep, 5, 300);
    EXPECT_EQ(front->CurPosIndex, 1300);
    EXPECT_EQ(front->CurRotateSpeed, 0);
    front->BallFixedUpdate(kStep, -5, -300);
    EXPECT_EQ(front->CurPosIndex, 1295);
    EXPECT_EQ(front->CurPosSpeed, -5);
}

TEST_F(BallStateTest, AFairyRunsFasterEveryFourTenthsOfASecondAndLeavesAtTheHole)
{
    Ball& fairy = *placeChain({8}, 1000)[0];
    fairy.SetCurMoveState(BallMoveSubState::FairyMove);
    EXPECT_EQ(fairy.GetMoveState()->FairyBallStartSpeed(), 50);
    std::vector<int> speeds;
    // Runs until the fairy leaves the move state. The last step is not recorded because it ends at
    // the hole and may be shorter than the speed.
    while (fairy.InMoveState()) {
        int before = fairy.CurPosIndex;
        fairy.BallFixedUpdate(kStep, Ball::ResurrectionSpeed, Ball::ResurrectionRotate);
        if (fairy.InMoveState())
            speeds.push_back(fairy.CurPosIndex - before);
        // Bounds the loop, so a fairy that never arrives fails the test instead of hanging it.
        ASSERT_LT(speeds.size(), 1000u);
    }
    ASSERT_GT(speeds.size(), 45u);
    // At 0.02 s a step, 0.4 s is 20 steps: the speed is 50 at first, 55 from about step 20 and 60
    // from about step 40. The sampled steps keep clear of the changes.
    EXPECT_EQ(speeds[0], 50);
    EXPECT_EQ(speeds[18], 50);
    EXPECT_EQ(speeds[25], 55);
    EXPECT_EQ(speeds[45], 60);
    EXPECT_TRUE(fairy.InBeClearedState());
    EXPECT_EQ(fairy.CurPosIndex, Ball::EndIndex);
}

TEST_F(BallStateTest, ABallEntersTouchingTheTailOnlyWhenTheTailIsClose)
{
    struct Case
    {
        // The entry index is the tail index less 96 when that lies from 0 to 19, and 0 otherwise:
        // 115 gives 19, but 116 would give 20 and so enters at 0. A tail of 90 would give -6 and
        // also enters at 0.
        int tail, entry;
    };
    for (Case c :
         {Case{-1, 0}, Case{110, 14}, Case{130, 0}, Case{96, 0}, Case{115, 19}, Case{116, 0}, Case{90, 0}}) {
        // A new ball for each case, because entering the rail starts from the box state.
        Ball& b = makeBall(1);
        b.ChangeBoxStateToTrailMove(c.tail);
        EXPECT_TRUE(b.InMoveState());
        EXPECT_EQ(b.CurPosIndex, c.entry) << "tail at " << c.tail;
        EXPECT_EQ(b.Position(), Ball::PathPoint(c.entry).Point);
    }
}

TEST_F(BallStateTest, StateChangesAreIgnoredFromTheWrongState)
{
    Ball& b = makeBall(1);
    // A ball in its box ignores these three calls; becoming a fired ball is the change it accepts
    // here.
    b.ChangeStateToTrailMove();
    b.ChangeBulletToClear();
    b.SetCurMoveState(BallMoveSubState::OutTail);
    EXPECT_TRUE(b.InBoxState());
    EXPECT_EQ(b.GetCurMoveSubState(), BallMoveSubState::InTail);
    b.ChangeStateToBullet();
    EXPECT_TRUE(b.InBulletState());
    // Once fired, the ball no longer enters at the rail start, and a second change to bullet
    // leaves it as it is.
    b.ChangeBoxStateToTrailMove(-1);
    b.ChangeStateToBullet();
    EXPECT_TRUE(b.InBulletState());
    b.ChangeBulletToClear();
    EXPECT_TRUE(b.InBeClearedState());
}

TEST_F(BallStateTest, ABallIsDrawnTowardItsSampleAndRolls)
{
    Ball& b = *placeChain({1}, 500)[0];
    // Starting the drawn position at the origin makes the expected position a plain fraction of
    // the target.
    b.SetPosition({0, 0, 0});
    b.CurLerpMoveSpeed = Ball::LerpMoveSpeed;
    b.CurRotateSpeed = 300;
    auto* sphere = b.gameObject().find("Sphere")->getComponent<platform::MeshRenderer>();
    const Vec3 target = Ball::PathPoint(500).Point;
    b.OnUpdate(0.002f, 0.002f); // 150 per second: 30 % of the way
    EXPECT_NEAR(b.Position().x, target.x * 0.3f, 1e-4f);
    EXPECT_NEAR(b.Position().y, target.y * 0.3f, 1e-4f);
    // The rotation speed is in degrees per second, and a full turn is one unit of texture offset:
    // 300 * 0.002 is 0.6 of 360 degrees.
    EXPECT_NEAR(sphere->uvOffset().x, 300 * 0.002f / 360, 1e-6f);
    // A full step would give 150 * 0.02 = 3 times the distance, so without the clamp the ball
    // would overshoot.
    b.OnUpdate(kStep, kStep); // clamped: it lands on the sample
    EXPECT_NEAR(Vec3::distance(b.Position(), target), 0, 1e-5f);
    EXPECT_TRUE(b.ColliderEnabled());

    // Near the rail start the collider stays off.
    b.CurPosIndex = 96;
    b.OnUpdate(kStep, kStep);
    EXPECT_FALSE(b.ColliderEnabled());
    // A ball pushed back past the start stays where it is drawn.
    b.CurPosIndex = -5;
    b.SetPosition({7, 7, 7});
    b.OnUpdate(kStep, kStep);
    EXPECT_EQ(b.Position(), (Vec3{7, 7, 7}));
}

TEST_F(BallStateTest, AFiredBallThatHitsNothingIsHiddenAfterOneSecond)
{
    Ball& b = makeBullet(2, {0, -5, 0});
    b.Shoot({0, 1, 0});
    EXPECT_EQ(b.GetBulletSubState(), BallBulletSubState::Fly);
    ASSERT_NE(b.BallRigidbody(), nullptr);
    EXPECT_TRUE(b.ColliderEnabled());
    EXPECT_EQ(services.count(SoundType::Shoot), 1);
    float t = 0;
    // The two-second limit ends the loop if the ball is never hidden.
    while (b.IsShown() && t < 2) {
        draw(kStep);
        t += kStep;
        // After 49 steps, at 0.98 s, the ball must still be shown; the check after the loop lets
        // it go by step 52, at 1.04 s.
        if (t < 0.99f) {
            ASSERT_TRUE(b.IsShown()) << t;
        }
    }
    EXPECT_FALSE(b.IsShown());
    EXPECT_LT(t, 1.05f);
    // The rigidbody belongs to the flight: Shoot adds it and it is gone once the ball is hidden.
    EXPECT_EQ(b.BallRigidbody(), nullptr);
}

TEST_F(BallStateTest, AClearedBallIsHiddenOnItsFirstFrameAndQuestionBallsLeaveQuietly)
{
    auto chain = placeChain({3, 10, 4}, 1000);
    chain[0]->SetCanClear(ClearType::NormalClear);
    chain[1]->SetCanClear(ClearType::NormalClear);
    // Two balls are marked, but a walk from the tail clears the first one it meets and leaves the
    // other for the next walk.
    controller->CurTailBall->ClearAllMarkAsClear();
    EXPECT_TRUE(chain[0]->InBeClearedState());
    EXPECT_TRUE(chain[1]->InMoveState()); // one ball per walk
    EXPECT_EQ(services.effects, (std::vector<EffectType>{EffectType::ClearBoom_Red}));
    EXPECT_EQ(services.energy, 1);
    EXPECT_TRUE(chain[0]->IsShown());
    draw();
    EXPECT_FALSE(chain[0]->IsShown());

    // Emptied so that the checks below see what the second walk records and not what the first one
    // left.
    services.effects.clear();
    services.scores.clear();
    services.sounds.clear();
    // The tail is read from the controller again because the first walk removed the ball that was
    // the tail.
    controller->CurTailBall->ClearAllMarkAsClear();
    EXPECT_TRUE(chain[1]->InBeClearedState());
    EXPECT_TRUE(services.effects.empty());
    EXPECT_TRUE(services.scores.empty());
    EXPECT_TRUE(services.sounds.empty());
    EXPECT_EQ(controller->GetBallClearCount(3), 1);
    EXPECT_EQ(chainTypes(), (std::vector<int>{4}));
}
