// Same-colour runs: what makes a run, how it leaves the chain, its score, combos and the knock-back
// of the part behind a combo.
#include "ChainTestSupport.h"

using platform::Vec3;

namespace {

class ChainMatchTest : public ChainFixture
{
protected:
    // Steps until the ball is no longer sliding.
    void settle(Ball& b)
    {
        for (int i = 0; i < 30 && b.GetCurMoveSubState() == BallMoveSubState::BulletToTail; ++i)
            step();
    }
    // The step (from 0) on which each ball left the chain.
    std::vector<int> leaveSteps(const std::vector<Ball*>& watched, int steps)
    {
        // A ball still in the chain after the last step keeps -1. One already gone before the call
        // reads 0, so pass balls that are still in place.
        std::vector<int> when(watched.size(), -1);
        for (int s = 0; s < steps; ++s) {
            step();
            for (std::size_t i = 0; i < watched.size(); ++i)
                if (when[i] < 0 && !controller->AllBalls().Contains(watched[i]))
                    when[i] = s;
        }
        return when;
    }
};

} // namespace

TEST_F(ChainMatchTest, AShotMakingThreeClearsThemOverThreeStepsRearMostFirst)
{
    // Tail first, so the balls stand at 1000, 1096, 1192 and 1288. The shot strikes the front one
    // of the two 1s and ends up ahead of it, which is why it is the last of the three to go.
    auto chain = placeChain({2, 1, 1, 3}, 1000);
    Ball& bullet = makeBullet(1, chain[2]->Position() + Vec3{0, 0.96f, 0});
    controller->AddCanClearBall(bullet.BallId(), 0);
    controller->HitBall(*chain[2], bullet);
    for (int i = 0; i < 30 && services.count(ScoreType::NormalBall) == 0; ++i)
        step();
    ASSERT_EQ(services.count(ScoreType::NormalBall), 1);
    EXPECT_EQ(services.scores.back().count, 3);
    EXPECT_EQ(services.count(SoundType::ExploreBall), 1);
    EXPECT_EQ(services.count(ScoreType::Combox1), 0); // the first run of a shot is no combo
    EXPECT_EQ(services.grades.size(), 1u);            // a shot's run is graded
    EXPECT_FALSE(controller->IsCanClearBall(bullet.BallId()));
    // The step that marked the run already let its rear-most ball go.
    EXPECT_FALSE(controller->AllBalls().Contains(chain[1]));
    // The rear-most ball went with the marking step, so this counts from the second: chain[2]
    // leaves on step 0 and the bullet on step 1, three steps in all.
    EXPECT_EQ(leaveSteps({chain[2], &bullet}, 3), (std::vector<int>{0, 1}));
    EXPECT_EQ(chainTypes(), (std::vector<int>{2, 3}));
    EXPECT_EQ(controller->GetBallClearCount(1), 3);
}

TEST_F(ChainMatchTest, ARunOfFiveLeavesOverFiveSteps)
{
    auto chain = placeChain({2, 1, 1, 1, 1, 1, 3}, 1000);
    controller->AddCanClearBall(chain[3]->BallId(), 0);
    ASSERT_TRUE(controller->ClearThreeBalls(*chain[3]));
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(chain[i]->CanClear(), ClearType::ThreeClear);
    EXPECT_EQ(services.scores.front().count, 5);
    // The chain stands still; each fixed step lets one marked ball go, rear-most first.
    controller->SetBallSpeed(0, 0);
    // ClearThreeBalls was called outside a step, so here the rear-most ball is still in place and
    // leaves on step 0.
    EXPECT_EQ(leaveSteps({chain[1], chain[2], chain[3], chain[4], chain[5]}, 6),
              (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(ChainMatchTest, TheRunScoresAtItsMiddleBallMovedTowardTheOrigin)
{
    auto chain = placeChain({1, 1, 1}, 1000);
    controller->AddCanClearBall(chain[0]->BallId(), 0);
    ASSERT_TRUE(controller->ClearThreeBalls(*chain[0]));
    const Vec3 p = chain[1]->Position();
    const Vec3 u = Vec3{p.x, p.y, 0}.normalized();
    ASSERT_EQ(services.scores.size(), 1u);
    EXPECT_EQ(services.scores[0].type, ScoreType::NormalBall);
    EXPECT_NEAR(Vec3::distance(services.scores[0].pos, p - u), 0, 1e-5f);
}

TEST_F(ChainMatchTest, WhatBreaksARun)
{
    struct Case
    {
        const char* what;
        std::vector<int> types;
        int checked;
        // Each of these is a place in the chain counted from the tail, and -1 leaves that change
        // out.
        int iced = -1, masked = -1, marked = -1, gapBefore = -1;
        bool onList = true;
        bool clears;
    };
    // Where a run is split, the checked ball is left with fewer than three. Ice on ball 1 leaves
    // only balls 2 and 3; a mask or a mark on ball 2 leaves only 0 and 1.
    const Case cases[] = {
        {"two of a colour and the checked ball", {2, 1, 1, 1, 3}, 2, -1, -1, -1, -1, true, true},
        {"two in all", {2, 1, 1, 3}, 1, -1, -1, -1, -1, true, false},
        {"an iced ball splits the run", {1, 1, 1, 1}, 3, 1, -1, -1, -1, true, false},
        {"a masked ball splits the run", {1, 1, 1, 1}, 0, -1, 2, -1, -1, true, false},
        {"a ball already marked is not taken again", {1, 1, 1, 1}, 0, -1, -1, 2, -1, true, false},
        {"too far apart", {1, 1, 1}, 0, -1, -1, -1, 2, true, false},
        {"not on the can-clear list", {1, 1, 1}, 1, -1, -1, -1, -1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        controller->Initialize(&game);
        auto chain = placeChain(c.types, 1000);
        if (c.iced >= 0)
            chain[c.iced]->SetIceNum(1);
        if (c.masked >= 0)
            chain[c.masked]->SetMaskNum(1);
        if (c.marked >= 0)
            chain[c.marked]->SetCanClear(ClearType::NormalClear);
        if (c.gapBefore >= 0) {
            // Everything from the gap forward moves by 60, so with gapBefore 2 the third ball goes
            // from 1192 to 1252 and stands 156 from its neighbour instead of 96.
            for (std::size_t i = c.gapBefore; i < chain.size(); ++i) {
                chain[i]->CurPosIndex += 60;
                chain[i]->SetPosition(Ball::PathPoint(chain[i]->CurPosIndex).Point);
            }
        }
        if (c.onList)
            controller->AddCanClearBall(chain[c.checked]->BallId(), 0);
        EXPECT_EQ(controller->ClearThreeBalls(*chain[c.checked]), c.clears);
        int marked = 0;
        for (Ball* b : chain)
            marked += b->CanClear() == ClearType::ThreeClear;
        // A refused check must not leave part of a run marked, hence 0. The ball a row marks by
        // hand has NormalClear and is not counted.
        EXPECT_EQ(marked, c.clears ? 3 : 0);
    }
}

TEST_F(ChainMatchTest, AVineBallOfTheRunLosesALayerAndStays)
{
    auto chain = placeChain({1, 1, 1}, 1000);
    // The vine ball still counts toward the three, as the run has no ball to spare, but the match
    // takes one layer, 2 to 1, instead of marking it.
    chain[1]->SetTengNum(2);
    controller->AddCanClearBall(chain[0]->BallId(), 0);
    ASSERT_TRUE(controller->ClearThreeBalls(*chain[0]));
    EXPECT_EQ(chain[1]->CanClear(), ClearType::None);
    EXPECT_EQ(chain[1]->TengNum(), 1);
    EXPECT_EQ(chain[0]->CanClear(), ClearType::ThreeClear);
}

TEST_F(ChainMatchTest, ComboTableSetsTheKnockBackAndScore)
{
    struct Row
    {
        int combo;
        int distance, speed;
        ScoreType score;
        int count;
    };
    // The distance grows by one ball spacing per combo and stops at three: 1 gives 96, 2 gives
    // 192, 3 and up 288. From 5 on the score type stays Combox5 while the count goes on, until
    // combo 8 is reported as 7.
    const Row rows[] = {
        {1, 96, -15, ScoreType::Combox1, 1},  {2, 192, -17, ScoreType::Combox2, 2},
        {3, 288, -19, ScoreType::Combox3, 3}, {4, 288, -19, ScoreType::Combox4, 4},
        {5, 288, -19, ScoreType::Combox5, 5}, {6, 288, -19, ScoreType::Combox5, 6},
        {8, 288, -19, ScoreType::Combox5, 7},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.combo);
        controller->Initialize(&game);
        // The recorder belongs to the fixture and not to the controller, so it is emptied by hand
        // to keep the places 0 and 1 below right for each row.
        services.scores.clear();
        auto chain = placeChain({5, 6, 1, 1, 1, 4}, 1000);
        controller->AddCanClearBall(chain[3]->BallId(), r.combo);
        ASSERT_TRUE(controller->ClearThreeBalls(*chain[3]));
        // The touching group behind the run carries the knock-back on its rear-most ball.
        EXPECT_EQ(chain[0]->InertiaIndex, r.distance);
        EXPECT_EQ(chain[0]->InertiaSpeed, r.speed);
        ASSERT_EQ(services.scores.size(), 2u);
        EXPECT_EQ(services.scores[1].type, r.score);
        EXPECT_EQ(services.scores[1].count, r.count);
        const Vec3 p = chain[3]->Position();
        EXPECT_NEAR(Vec3::distance(services.scores[1].pos, p - Vec3{p.x, p.y, 0}.normalized() * 2), 0, 1e-5f);
    }
    // A part further back than 144 indices is left alone.
    controller->Initialize(&game);
    // placeChain adds at the head, so the rear part is laid first. Its ball at 800 is 200 behind
    // the run's tail at 1000, beyond the 144 limit.
    auto chain = placeChain({5}, 800);
    auto run = placeChain({1, 1, 1}, 1000);
    controller->AddCanClearBall(run[0]->BallId(), 1);
    ASSERT_TRUE(controller->ClearThreeBalls(*run[0]));
    EXPECT_EQ(chain[0]->InertiaIndex, 0);
}

TEST_F(ChainMatchTest, AClosingGapClearsTheNextRunAsAComboAndKnocksThePartBehindBack)
{
    // 3 1 1 [2 2 +2] 1 4: the twos go, the front part closes back onto the ones.
    auto chain = placeChain({3, 1, 1, 2, 2, 1, 4}, 1000);
    Ball& bullet = makeBullet(2, chain[4]->Position() + Vec3{0, 0.96f, 0});
    controller->AddCanClearBall(bullet.BallId(), 0);
    controller->HitBall(*chain[4], bullet);
    for (int i = 0; i < 30 && services.count(ScoreType::NormalBall) == 0; ++i)
        step();
    ASSERT_EQ(services.count(ScoreType::NormalBall), 1);
    // The ball beyond the run carries the next combo.
    EXPECT_EQ(controller->CanClearCombox(chain[5]->BallId()), 1);

    std::vector<int> closing;
    int inertiaSeen = 0;
    int tailBefore = 0;
    std::vector<int> tailMoves;
    // Only steps that end in Combine are recorded, so a wait before the pull begins does not
    // count. The loop ends when the three 1s, chain[1], chain[2] and chain[5], have met and scored
    // as combo 1.
    for (int i = 0; i < 60 && services.count(ScoreType::Combox1) == 0; ++i) {
        int before = chain[5]->CurPosIndex;
        step();
        if (chain[5]->GetCurMoveSubState() == BallMoveSubState::Combine)
            closing.push_back(chain[5]->CurPosIndex - before);
    }
    ASSERT_EQ(services.count(ScoreType::Combox1), 1);
    ASSERT_GE(closing.size(), 3u);
    EXPECT_EQ(closing[0], -16);
    EXPECT_EQ(closing[1], -18);
    // Read before any further step, because rolling back uses up the 96.
    inertiaSeen = chain[0]->InertiaIndex;
    EXPECT_EQ(inertiaSeen, 96);
    EXPECT_EQ(chain[0]->InertiaSpeed, Ball::Combox1BackSpeed);
    // The part behind now rolls back at the pull-back speed until the knock-back is spent.
    for (int i = 0; i < 8; ++i) {
        // At 15 a step, 96 lasts six full steps (90) with 6 left for the seventh. So the sixth
        // move is still -15 and the eighth is forward at the base speed; the seventh is left
        // unchecked.
        tailBefore = chain[0]->CurPosIndex;
        step();
        tailMoves.push_back(chain[0]->CurPosIndex - tailBefore);
    }
    EXPECT_EQ(tailMoves[0], -15);
    EXPECT_EQ(tailMoves[5], -15);
    EXPECT_EQ(tailMoves[7], Ball::BaseMoveSpeed);
}
