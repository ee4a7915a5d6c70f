// Where a fired ball goes when it hits the chain, how it slides into its slot, and the balls it is
// spent on instead.
#include "ChainTestSupport.h"

#include "platform/engine/Physics.h"

using platform::Vec3;

namespace {

class ChainInsertTest : public ChainFixture
{
};

} // namespace

// The sign of the x offset picks the side: zero or more goes in front of the struck ball, less
// than zero goes behind it, whether the shot comes from above or below.
TEST_F(ChainInsertTest, TheSideOfTheHitPicksTheSlot)
{
    struct Case
    {
        const char* what;
        Vec3 offset; // fired ball relative to the hit ball; the chain runs along +x
        bool inFront;
    };
    const Case cases[] = {
        {"level with the hit ball", {0, 0.96f, 0}, true},
        {"ahead of it", {0.3f, 0.9f, 0}, true},
        {"behind it", {-0.3f, 0.9f, 0}, false},
        {"behind it, from below", {-0.5f, -0.8f, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        controller->Initialize(&game);
        // The sounds are recorded across cases, so without this the count of one hit sound would
        // fail from the second case on.
        services.sounds.clear();
        auto chain = placeChain({1, 2, 3}, 1000);
        Ball* hit = chain[1];
        Ball& bullet = makeBullet(4, hit->Position() + c.offset);
        controller->HitBall(*hit, bullet);

        ASSERT_EQ(controller->CurBallCount(), 4);
        EXPECT_EQ(services.count(SoundType::HitBall), 1);
        EXPECT_EQ(bullet.GetCurMoveSubState(), BallMoveSubState::BulletToTail);
        EXPECT_EQ(bullet.BallIndex, c.inFront ? 2 : 1);
        // It starts touching the hit ball on the side it struck.
        Vec3 expectedStart = hit->Position() + c.offset.normalized() * Ball::BallRadius;
        // The direction of the hit is kept but its length is replaced by BallRadius, so the drawn
        // start does not depend on how deep the balls overlapped.
        EXPECT_NEAR(Vec3::distance(bullet.Position(), expectedStart), 0, 1e-4f);
        EXPECT_EQ(bullet.RotateAroundStartPoint, bullet.Position());
        EXPECT_EQ(bullet.RotateAroundBall(), hit);
        if (c.inFront) {
            EXPECT_EQ(bullet.Preball, hit);
            // The struck ball is at 1096. In front of it the slide runs from 1096 to 1192; behind
            // it, from 1000 to 1096. Both start one spacing of 96 short of the slot.
            EXPECT_EQ(bullet.CurPosIndex, 1096);
            EXPECT_EQ(bullet.GetMoveState()->BulletTargetIndex(), 1192);
        } else {
            EXPECT_EQ(bullet.Nextball, hit);
            EXPECT_EQ(bullet.CurPosIndex, 1000);
            EXPECT_EQ(bullet.GetMoveState()->BulletTargetIndex(), 1096);
        }
    }
}

TEST_F(ChainInsertTest, BehindTheTailItTakesTheTailsIndexAndSlidesUpWithTheChain)
{
    auto chain = placeChain({1, 2}, 1000);
    Ball& bullet = makeBullet(3, chain[0]->Position() + Vec3{-0.96f, 0, 0});
    controller->HitBall(*chain[0], bullet);
    ASSERT_EQ(bullet.BallIndex, 0);
    EXPECT_TRUE(bullet.IsTail);
    // There is no ball behind to make room, so the fired ball takes over index 1000 and starts at
    // 904; the balls ahead are pushed on as it slides.
    EXPECT_EQ(bullet.GetMoveState()->BulletTargetIndex(), 1000);
    EXPECT_EQ(bullet.CurPosIndex, 904);

    int target = 1000;
    for (int i = 0; i < 20 && bullet.GetCurMoveSubState() == BallMoveSubState::BulletToTail; ++i) {
        // Read before the step, because the position the step sets comes from the count it began
        // with.
        float count = bullet.RotateAroundLerpCount;
        step();
        // The step that finishes the slide puts the ball on its target, so the interpolation
        // checked below no longer applies to it.
        if (bullet.GetCurMoveSubState() != BallMoveSubState::BulletToTail)
            break;
        target += Ball::BaseMoveSpeed;
        EXPECT_EQ(bullet.GetMoveState()->BulletTargetIndex(), target);
        // The slide covers the last 96 indices up to a target that itself moves on, and the cast
        // drops the fraction. With a target of 1005 and a count of 0.25 the ball is at 909 + 24 =
        // 933.
        EXPECT_EQ(bullet.CurPosIndex, static_cast<int>(static_cast<float>(target - 96) + 96.0f * count));
        // The ball it struck is pushed ahead of it.
        EXPECT_EQ(chain[0]->CurPosIndex, bullet.CurPosIndex + 96);
    }
    // The step that ends the slide already drives the chain as its tail.
    target += Ball::BaseMoveSpeed;
    EXPECT_EQ(bullet.GetCurMoveSubState(), BallMoveSubState::InTail);
    EXPECT_EQ(bullet.CurPosIndex, target);
    EXPECT_EQ(chainIndices(), (std::vector<int>{target, target + 96, target + 192}));
}

TEST_F(ChainInsertTest, ASlideInTheMiddleMakesRoomAndEndsTouching)
{
    auto chain = placeChain({1, 2, 3}, 1000);
    Ball& bullet = makeBullet(4, chain[1]->Position() + Vec3{0, 0.96f, 0});
    controller->HitBall(*chain[1], bullet);
    // Twenty steps are enough for the slide to end and the ball in front to be pushed clear.
    for (int i = 0; i < 20; ++i)
        step();
    EXPECT_EQ(chainTypes(), (std::vector<int>{1, 2, 4, 3}));
    // The whole chain moves on during the slide, so the spacing is checked from wherever the tail
    // is now.
    const int tail = chain[0]->CurPosIndex;
    EXPECT_EQ(chainIndices(), (std::vector<int>{tail, tail + 96, tail + 192, tail + 288}));
    EXPECT_EQ(bullet.GetCurMoveSubState(), BallMoveSubState::InTail);
    // The drawn ball sits on its sample.
    EXPECT_NEAR(Vec3::distance(bullet.Position(), Ball::PathPoint(bullet.CurPosIndex).Point), 0, 1e-4f);
}

// Before a fired ball is inserted, the ball behind the struck one, the struck ball itself and the
// one ahead are tried in that order. The first special ball within reach uses up the shot, and the
// chain does not grow.
TEST_F(ChainInsertTest, AFiredBallIsSpentOnTheFirstNearSpecialBallPreThenHitThenNext)
{
    {
        SCOPED_TRACE("the next ball is a sharp ball within reach");
        auto chain = placeChain({1, 2, 11}, 1000);
        Ball& bullet = makeBullet(4, chain[1]->Position() + Vec3{0.6f, 0.9f, 0});
        controller->HitBall(*chain[1], bullet);
        EXPECT_TRUE(bullet.InBeClearedState());
        EXPECT_EQ(controller->CurBallCount(), 3);
        // The special ball is marked for clearing but still counts in the chain, which is why the
        // count above stays at 3.
        EXPECT_EQ(chain[2]->CanClear(), ClearType::NormalClear);
        EXPECT_EQ(services.count(SoundType::HitBall), 0);
    }
    {
        SCOPED_TRACE("balls on both sides: the one behind goes first");
        controller->Initialize(&game);
        auto chain = placeChain({11, 2, 13}, 3000);
        // With no x offset the shot sits between the two special balls, so the order of the search
        // decides, not the distance.
        Ball& bullet = makeBullet(4, chain[1]->Position() + Vec3{0, 0.9f, 0});
        controller->HitBall(*chain[1], bullet);
        EXPECT_EQ(chain[0]->CanClear(), ClearType::NormalClear);
        EXPECT_EQ(chain[2]->CanClear(), ClearType::None);
    }
    {
        SCOPED_TRACE("a covered bubble only loses its cover");
        controller->Initialize(&game);
        auto chain = placeChain({1, 13}, 5000);
        chain[1]->SetMaskNum(1);
        Ball& bullet = makeBullet(4, chain[1]->Position() + Vec3{0, 0.96f, 0});
        controller->HitBall(*chain[1], bullet);
        // The shot is used up although the bubble stays: removing the cover takes the place of
        // marking it for clearing.
        EXPECT_TRUE(bullet.InBeClearedState());
        EXPECT_EQ(chain[1]->MaskNum(), 0);
        EXPECT_EQ(chain[1]->CanClear(), ClearType::None);
    }
    {
        SCOPED_TRACE("out of reach in x-y: inserted");
        controller->Initialize(&game);
        auto chain = placeChain({1, 2, 12}, 4000);
        // The offset leans away from the special ball ahead, which puts it out of reach, and the
        // shot goes into the chain as usual.
        Ball& bullet = makeBullet(4, chain[1]->Position() + Vec3{-0.5f, 0.9f, 0});
        controller->HitBall(*chain[1], bullet);
        EXPECT_EQ(bullet.GetCurMoveSubState(), BallMoveSubState::BulletToTail);
        EXPECT_EQ(chain[2]->CanClear(), ClearType::None);
    }
}

TEST_F(ChainInsertTest, NewNeighboursLoseIceOfTheirKindAndAnyMask)
{
    auto chain = placeChain({4, 2, 7, 5}, 1000);
    chain[0]->SetIceNum(2); // the fired ball's colour
    chain[1]->SetIceNum(1); // another colour: keeps its ice
    chain[1]->SetMaskNum(1);
    Ball& bullet = makeBullet(4, chain[1]->Position() + Vec3{-0.3f, 0.9f, 0});
    // The covers come off within this call, before any step has moved the ball. The 4 goes from
    // two layers of ice to one, and the 2 loses its mask but not its ice.
    controller->HitBall(*chain[1], bullet); // between the iced 4 and the masked 2
    ASSERT_EQ(bullet.Preball, chain[0]);
    EXPECT_EQ(chain[0]->IceNum(), 1);
    EXPECT_EQ(chain[1]->IceNum(), 1);
    EXPECT_EQ(chain[1]->MaskNum(), 0);
    EXPECT_EQ(services.count(ScoreType::IceBall), 1);
    EXPECT_EQ(services.count(ScoreType::MaskBall), 1);

    // A bird loses its ice to a ball of any colour.
    chain[2]->SetIceNum(1);
    // The 6 goes in behind the 7, whose colour differs, yet the ice comes off.
    Ball& second = makeBullet(6, chain[2]->Position() + Vec3{-0.3f, 0.9f, 0});
    controller->HitBall(*chain[2], second);
    EXPECT_EQ(chain[2]->IceNum(), 0);
}

TEST_F(ChainInsertTest, ALavaBallBesideTheSettledBallBursts)
{
    auto chain = placeChain({9, 2, 3}, 1000);
    chain[0]->SetIceNum(1); // covers do not protect it
    Ball& bullet = makeBullet(5, chain[0]->Position() + Vec3{0, 0.96f, 0});
    controller->HitBall(*chain[0], bullet);
    // The loop stops on the step that settles the fired ball, so the burst checked below has to
    // happen by that same step.
    for (int i = 0; i < 12 && bullet.GetCurMoveSubState() == BallMoveSubState::BulletToTail; ++i)
        step();
    EXPECT_EQ(bullet.GetCurMoveSubState(), BallMoveSubState::InTail);
    EXPECT_EQ(services.count(ScoreType::LavaBall), 1);
    // The fired ball takes the place of the burst one at the rear, since it had gone in directly
    // in front of it.
    EXPECT_EQ(chainTypes(), (std::vector<int>{5, 2, 3}));
}

TEST_F(ChainInsertTest, AShotThroughThePhysicsCrossesTenUnitsInAQuarterSecondAndGoesIn)
{
    for (bool triggers : {false, true}) {
        SCOPED_TRACE(triggers ? "trigger colliders" : "solid colliders");
        controller->Initialize(&game);
        auto chain = placeChain({1, 2, 3}, triggers ? 3000 : 1000);
        game.state = GameState::Play;
        // The engine drives the controller here in place of the step helper, so contacts, fixed
        // steps and frames interleave as the engine orders them.
        engine.setFixedHook([this](float s) { controller->ControllerFixedUpdate(s); });
        engine.setFrameHook([this](float dt, float) {
            controller->ControllerUpdate(dt);
            draw(dt);
        });
        Ball* hit = chain[1];
        Ball& bullet = makeBullet(4, hit->Position() + Vec3{0, -10, 0});
        // The fired ball is switched together with the chain, so that both kinds of contact are
        // shown to lead to an insertion.
        for (Ball* b : {chain[0], chain[1], chain[2], &bullet})
            b->gameObject().getComponent<platform::CircleCollider2D>()->setIsTrigger(triggers);
        engine.runFrame(1.0 / 60); // colliders settle on their samples
        bullet.Shoot({0, 1, 0});
        int frames = 0;
        // The limit of 120 frames is two seconds; a shot that misses then fails the assertion
        // below instead of looping on.
        while (bullet.InBulletState() && frames < 120) {
            engine.runFrame(1.0 / 60);
            ++frames;
        }
        ASSERT_TRUE(bullet.InMoveState());
        EXPECT_EQ(controller->CurBallCount(), 4);
        EXPECT_EQ(bullet.BallRigidbody(), nullptr);
        // About 40 units a second: 9 units to the touch take a little under a quarter second.
        const float seconds = frames / 60.0f;
        // At 60 frames a second these bounds accept 11 to 17 frames; 9 units at 40 a second take
        // 0.225 s, or between 13 and 14 frames.
        EXPECT_GT(seconds, 0.18f);
        EXPECT_LT(seconds, 0.3f);
    }
}
