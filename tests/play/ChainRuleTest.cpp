// Chain rules: the level's list, where markers go, how long they live, and what each rule does to
// the chain while it acts.
#include "play/ChainTestSupport.h"

#include "play/RuleComponent.h"
#include "support/GameEntryTestAccess.h"

namespace {

class ChainRuleTest : public ChainFixture
{
protected:
    void SetUp() override
    {
        ruleChildren = true;
        ChainFixture::SetUp();
        GameEntryTestAccess::SetRule(&rules);
    }
    void TearDown() override
    {
        GameEntryTestAccess::Clear();
        ChainFixture::TearDown();
    }

    std::vector<Ball*> chainOf(int count, int tailIndex = 1000)
    {
        std::vector<int> types;
        for (int i = 0; i < count; ++i)
            types.push_back(1 + i % 6);
        return placeChain(types, tailIndex);
    }

    static int marked(const std::vector<Ball*>& chain)
    {
        int n = 0;
        for (Ball* b : chain)
            n += b->CurEffectRuleType() != EffectRuleType::None ? 1 : 0;
        return n;
    }

    RuleComponent rules;
};

} // namespace

TEST_F(ChainRuleTest, TheLevelsArrayAllowsRulesInOrderAndShortArraysNone)
{
    using R = EffectRuleType;
    const std::pair<std::vector<int>, std::vector<R>> cases[] = {
        {{1, 0, 1}, {R::Slow, R::Back}},
        {{0, 1, 0}, {R::Pause}},
        {{1, 1, 1}, {R::Slow, R::Pause, R::Back}},
        {{0, 0, 0}, {}},
        {{1, 1}, {}},
        {{}, {}},
    };
    for (const auto& [array, expected] : cases) {
        rules.SetCurLevelRule(array);
        EXPECT_EQ(rules.RuleTypes(), expected);
    }
    // Picks are uniform over the allowed list.
    rules.SetCurLevelRule({1, 0, 1});
    services.nextRandom = 0;
    EXPECT_EQ(rules.GetCurRule(), R::Slow);
    EXPECT_EQ(rules.GetCurRule(), R::Back);
    rules.ReleaseLevelRule();
    EXPECT_EQ(rules.GetCurRule(), R::None);
}

TEST_F(ChainRuleTest, MarkersGoOnChainsOfElevenOrMoreOnACoverlessBallAndLiveFourSeconds)
{
    rules.SetCurLevelRule({1, 0, 0});
    auto ten = chainOf(10);
    controller->GeneralRuleBall();
    EXPECT_EQ(marked(ten), 0);
    for (Ball* b : ten)
        services.HideBall(*b);

    // Eleven: the pick (position 0) has ice, its neighbour a vine: the marker moves on to the third.
    auto chain = chainOf(11);
    chain[0]->SetIceNum(1);
    chain[1]->SetTengNum(1);
    services.nextRandom = 0;
    controller->GeneralRuleBall();
    EXPECT_EQ(marked(chain), 1);
    EXPECT_EQ(chain[2]->CurEffectRuleType(), EffectRuleType::Slow);
    // A guide asks for a pause on the ball behind the head: that ball may carry it.
    controller->GeneralRule(EffectRuleType::Pause);
    EXPECT_EQ(chain[9]->CurEffectRuleType(), EffectRuleType::Pause);

    // Gone after four seconds without effect.
    for (int i = 0; i < 195; ++i)
        draw();
    EXPECT_EQ(chain[2]->CurEffectRuleType(), EffectRuleType::Slow);
    for (int i = 0; i < 10; ++i)
        draw();
    EXPECT_EQ(chain[2]->CurEffectRuleType(), EffectRuleType::None);
    EXPECT_EQ(controller->CurEffectRuleType(), EffectRuleType::None);

    // No marker while a rule acts on the chain.
    controller->StartRule(EffectRuleType::Slow, 5);
    controller->GeneralRuleBall();
    EXPECT_EQ(marked(chain), 0);
}

TEST_F(ChainRuleTest, EachRuleSetsThePhaseAndSpeedForFiveSecondsAndAFreezeBlocksThem)
{
    struct Case
    {
        EffectRuleType rule;
        TailBallState phase;
        int speed;
        float rotate;
    };
    const Case cases[] = {
        {EffectRuleType::Slow, TailBallState::Forward, Ball::SlowSpeed, Ball::SlowRotateSpeed},
        {EffectRuleType::Pause, TailBallState::Stop, Ball::BaseMoveSpeed, Ball::BaseLerpRotateSpeed},
        {EffectRuleType::Back, TailBallState::Back, -Ball::BaseMoveSpeed, -Ball::BaseLerpRotateSpeed},
    };
    auto chain = chainOf(12, 3000);
    std::size_t carrier = 2;
    for (const Case& c : cases) {
        controller->SetBallSpeed(Ball::BaseMoveSpeed, Ball::BaseLerpRotateSpeed);
        // Clearing a marked ball starts its rule on the chain.
        Ball& marked = *chain[carrier++];
        marked.GeneralRule(c.rule);
        ASSERT_EQ(marked.CurEffectRuleType(), c.rule);
        marked.StartRule();
        EXPECT_EQ(controller->CurEffectRuleType(), c.rule);
        EXPECT_EQ(controller->NextTailBallState(), c.phase);
        EXPECT_EQ(controller->CurBallSpeed(), c.speed);
        EXPECT_FLOAT_EQ(controller->CurBallRotate(), c.rotate);
        controller->GamePlayRuleUpdate(4.9f);
        EXPECT_EQ(controller->CurEffectRuleType(), c.rule);
        controller->GamePlayRuleUpdate(0.1f);
        EXPECT_EQ(controller->CurEffectRuleType(), EffectRuleType::None);
        EXPECT_EQ(controller->NextTailBallState(), TailBallState::Forward);
        EXPECT_EQ(controller->CurBallSpeed(), Ball::BaseMoveSpeed);
    }
    // A second marked clear restarts the time with its own rule.
    chain[6]->GeneralRule(EffectRuleType::Slow);
    chain[7]->GeneralRule(EffectRuleType::Back);
    chain[6]->StartRule();
    controller->GamePlayRuleUpdate(3);
    chain[7]->StartRule();
    controller->GamePlayRuleUpdate(3);
    EXPECT_EQ(controller->CurEffectRuleType(), EffectRuleType::Back);
    controller->GamePlayRuleUpdate(2);
    EXPECT_EQ(controller->CurEffectRuleType(), EffectRuleType::None);

    // While frozen a marked clear starts nothing; the freeze ends after its ten seconds.
    controller->SkillFreeze();
    EXPECT_EQ(controller->NextTailBallState(), TailBallState::Stop);
    EXPECT_EQ(game.hints.back(), GameHintState::FreezeHint);
    chain[8]->GeneralRule(EffectRuleType::Slow);
    chain[8]->StartRule();
    EXPECT_TRUE(controller->InFreezeSkill());
    controller->GamePlayRuleUpdate(10);
    EXPECT_FALSE(controller->InFreezeSkill());
    EXPECT_EQ(game.hints.back(), GameHintState::Normal);
}
