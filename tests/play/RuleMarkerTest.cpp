// A rule marker in the running game: placed every 12 s of play on a level that allows rules, its
// "start" animation, "release" from 3 s and gone at 4 s; a marked ball cleared starts its rule.
#include "support/PlayHarness.h"

#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "play/Ball.h"
#include "play/BallController.h"
#include "play/RuleComponent.h"
#include "play/SurvivalGame.h"
#include "shell/GameEntry.h"

#include <gtest/gtest.h>

namespace {

Ball* markedBall(BallController& chain)
{
    for (Ball* b : chain.AllBalls().Balls())
        if (b->CurEffectRuleType() != EffectRuleType::None)
            return b;
    return nullptr;
}

platform::Animator* markerAnimator(Ball& ball)
{
    platform::GameObject* root = ball.gameObject().find("Rule");
    if (root == nullptr || root->childCount() == 0)
        return nullptr;
    return root->child(0)->getComponent<platform::Animator>();
}

} // namespace

TEST(RuleMarker, LivesFourSecondsOnItsBallAndAClearStartsItsRule)
{
    AppHarnessOptions o;
    o.startLevel = 10; // slow only
    AppHarness app(o);
    PlayHarness play(app);
    ASSERT_TRUE(play.stepToPlay());
    EXPECT_EQ(GameEntry::Rule()->RuleTypes(), (std::vector<EffectRuleType>{EffectRuleType::Slow}));
    BallController* chain = play.controller();
    // The flow places one after 12 s of play once the chain is long enough.
    ASSERT_TRUE(app.stepUntil([&] { return markedBall(*chain) != nullptr; }, 60 * 40, "a marker"));
    Ball* ball = markedBall(*chain);
    EXPECT_EQ(ball->CurEffectRuleType(), EffectRuleType::Slow);
    platform::Animator* animator = markerAnimator(*ball);
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->currentState(), "start");
    app.step(60 * 3 - 6);
    EXPECT_EQ(animator->currentState(), "start");
    app.step(12);
    EXPECT_EQ(animator->currentState(), "release");
    app.step(60 - 12);
    EXPECT_EQ(ball->CurEffectRuleType(), EffectRuleType::Slow);
    app.step(12);
    EXPECT_EQ(ball->CurEffectRuleType(), EffectRuleType::None);
    EXPECT_EQ(markerAnimator(*ball), nullptr);
    EXPECT_EQ(chain->CurEffectRuleType(), EffectRuleType::None);

    // A new marker, cleared while it shows: the chain slows for five seconds.
    chain->GeneralRule(EffectRuleType::Slow);
    ball = markedBall(*chain);
    ASSERT_NE(ball, nullptr);
    ball->SingleTotalClear();
    ASSERT_TRUE(
        app.stepUntil([&] { return chain->CurEffectRuleType() == EffectRuleType::Slow; }, 30, "slow"));
    EXPECT_EQ(chain->CurBallSpeed(), Ball::SlowSpeed);
    app.step(60 * 5 + 5);
    EXPECT_EQ(chain->CurEffectRuleType(), EffectRuleType::None);
}
