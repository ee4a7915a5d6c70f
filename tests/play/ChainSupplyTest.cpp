// The supply phase: the chain refills at speed when it has been shot back near the rail start, ends
// once the head is past the refill line, and earns the Ace only for refills the player caused.
#include "ChainTestSupport.h"

namespace {

class ChainSupplyTest : public ChainFixture
{
protected:
    void SetUp() override
    {
        ChainFixture::SetUp();
        for (int i = 0; i < 60; ++i)
            game.queue.push_back(&makeBall(1 + i % 4));
    }

    // The level's start as the game flow runs it: a fast roll-in until more than the pop number
    // of balls are on the rail, then play at the base speed.
    void rollIn()
    {
        game.state = GameState::PreGame;
        controller->StartBallMove();
        controller->SetBallSpeed(Ball::ResurrectionSpeed, Ball::ResurrectionRotate);
        for (int i = 0; i < 600 && game.hasShowBallsCount <= game.popNum; ++i)
            step();
        ASSERT_GT(game.hasShowBallsCount, game.popNum);
        controller->SetBallSpeed(Ball::BaseMoveSpeed, Ball::BaseLerpRotateSpeed);
        game.state = GameState::Play;
    }

    // Shoots the whole chain back so that its head stands at `head`.
    void pushBack(int head)
    {
        const int shift = controller->CurHeadBall->CurPosIndex - head;
        for (Ball* b : controller->AllBalls().Balls())
            b->CurPosIndex -= shift;
    }

    // Phase of each frame; counts how often it changed.
    int phaseChanges(int frames, std::vector<TailBallState>* seen = nullptr)
    {
        int changes = 0;
        TailBallState last = controller->CurTailBallState();
        for (int i = 0; i < frames; ++i) {
            step();
            if (controller->CurTailBallState() != last)
                ++changes;
            last = controller->CurTailBallState();
            if (seen)
                seen->push_back(last);
        }
        return changes;
    }
};

} // namespace

TEST_F(ChainSupplyTest, AfterTheRollInTheSupplyRunsOnceToTheRefillLineWithoutFlipFlopAndWithoutAce)
{
    ASSERT_EQ(Ball::SupplyEndIndex, 480);
    rollIn();
    ASSERT_LE(controller->CurHeadBall->CurPosIndex, Ball::SupplyBallIndex);
    std::vector<TailBallState> seen;
    const int changes = phaseChanges(200, &seen);
    EXPECT_EQ(changes, 2); // Forward -> Supply -> Forward
    EXPECT_EQ(seen.back(), TailBallState::Forward);
    EXPECT_GT(controller->CurHeadBall->CurPosIndex, Ball::SupplyBallIndex);
    EXPECT_EQ(services.count(ScoreType::Ace), 0);
    // The chain stays whole while it refills.
    auto indices = chainIndices();
    for (std::size_t i = 1; i < indices.size(); ++i)
        EXPECT_EQ(indices[i] - indices[i - 1], Ball::BallRadiusIndex);
}

TEST_F(ChainSupplyTest, ARefillThePlayerCausedEarnsOneAce)
{
    rollIn();
    phaseChanges(200);
    ASSERT_EQ(controller->CurTailBallState(), TailBallState::Forward);
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        pushBack(700);
        int changes = phaseChanges(200);
        EXPECT_EQ(changes, 2);
        EXPECT_EQ(services.count(ScoreType::Ace), round);
        EXPECT_EQ(controller->CurTailBallState(), TailBallState::Forward);
    }
}

TEST_F(ChainSupplyTest, ThePopIndexAboveTheLineKeepsTheSupplyGoingToIt)
{
    Ball::SupplyEndIndex = Ball::BallRadiusIndex * 14;
    rollIn();
    phaseChanges(300);
    EXPECT_GE(controller->CurHeadBall->CurPosIndex, Ball::SupplyEndIndex);
    pushBack(500);
    std::vector<TailBallState> seen;
    phaseChanges(300, &seen);
    EXPECT_EQ(services.count(ScoreType::Ace), 1);
    EXPECT_GE(controller->CurHeadBall->CurPosIndex, Ball::SupplyEndIndex);
}

TEST_F(ChainSupplyTest, TheSupplyEndsWhenNoBallIsLeftToShow)
{
    rollIn();
    step();
    ASSERT_EQ(controller->NextTailBallState(), TailBallState::Supply);
    game.queue.clear();
    step();
    step();
    EXPECT_EQ(controller->CurTailBallState(), TailBallState::Forward);
    EXPECT_EQ(phaseChanges(60), 0);
}

TEST_F(ChainSupplyTest, NoSupplyWhileFrozenOrOutsidePlay)
{
    rollIn();
    controller->SkillFreeze();
    phaseChanges(30);
    EXPECT_EQ(controller->CurTailBallState(), TailBallState::Stop);
    EXPECT_EQ(controller->CurGameHint(), GameHintState::FreezeHint);
    controller->SkillFreeze(); // a second freeze while frozen is ignored
    controller->GamePlayRuleUpdate(9.9f);
    EXPECT_TRUE(controller->InFreezeSkill());
    controller->GamePlayRuleUpdate(0.2f);
    EXPECT_FALSE(controller->InFreezeSkill());
    EXPECT_EQ(controller->CurGameHint(), GameHintState::Normal);

    controller->SetState(TailBallState::Forward);
    game.state = GameState::InSkill;
    phaseChanges(5);
    EXPECT_EQ(controller->CurTailBallState(), TailBallState::Forward);
}
