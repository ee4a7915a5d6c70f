// Covers and special balls on the chain: the single clear of every kind, the area clears of struck
// sharp balls and trail bombs, question balls taking a colour, and light bugs choosing and clearing a
// ball.
#include "play/ChainTestSupport.h"

#include "meta/KelvoraUtility.h"
#include "play/LightBug.h"
#include "shell/EntityData.h"

using platform::Vec3;

namespace {

class SpecialBallsTest : public ChainFixture
{
protected:
    LightBug& makeLightBug(int typeId, Vec3 at)
    {
        platform::GameObject& go = engine.scene().create("lightbug");
        LightBug& bug = go.addComponent<LightBug>();
        bugData = std::make_unique<LightBugData>(0, 0);
        bugData->BallTypeId = typeId;
        bugData->InitPosition = at;
        bugData->BallController = controller;
        bug.OnInit(bugData.get());
        bug.OnShow(bugData.get());
        return bug;
    }

    // Frames of the light bug (and the chain's drawing) until it has finished.
    int flyUntilFinished(LightBug& bug, int maxFrames = 600)
    {
        int frames = 0;
        while (!bug.HasFinished() && frames < maxFrames) {
            bug.OnUpdate(kStep, kStep);
            ++frames;
        }
        return frames;
    }

    std::unique_ptr<LightBugData> bugData;
};

} // namespace

TEST_F(SpecialBallsTest, SingleClearOfEveryKindUnderEveryCover)
{
    const auto N = ClearType::None, C = ClearType::NormalClear;
    struct Case
    {
        int type, ice, teng, mask;
        int iceAfter, tengAfter, maskAfter;
        ClearType mark;
        bool result;
        std::vector<ScoreType> scores;
    };
    const Case cases[] = {
        {1, 0, 0, 0, 0, 0, 0, C, true, {}},
        {1, 2, 0, 0, 1, 0, 0, N, false, {ScoreType::IceBall}},
        {1, 1, 1, 0, 0, 1, 0, N, false, {ScoreType::IceBall}}, // ice goes first
        {1, 0, 2, 0, 0, 1, 0, N, false, {ScoreType::TengBall}},
        {1, 0, 1, 1, 0, 0, 1, N, false, {ScoreType::TengBall}}, // then vine, then mask
        {1, 0, 0, 1, 0, 0, 0, N, false, {ScoreType::MaskBall}},
        {10, 0, 0, 0, 0, 0, 0, C, true, {}}, // a question ball counts as a cleared ball
        {7, 0, 0, 0, 0, 0, 0, C, false, {}}, // birds, lava, sharp, bubble leave but score no ball
        {7, 1, 0, 0, 0, 0, 0, N, false, {ScoreType::IceBall}},
        {9, 0, 1, 0, 0, 0, 0, N, false, {ScoreType::TengBall}},
        {11, 0, 0, 0, 0, 0, 0, C, false, {}},
        {13, 0, 0, 1, 0, 0, 0, N, false, {ScoreType::MaskBall}},
        {8, 2, 0, 0, 1, 0, 0, N, false, {ScoreType::IceBall}}, // a fairy only ever loses ice
        {8, 0, 1, 0, 0, 1, 0, N, false, {}},
    };
    for (const Case& c : cases) {
        services.scores.clear();
        auto chain = placeChain({2, c.type, 3}, 3000, 96, [&](Ball& b, int i) {
            if (i != 1)
                return;
            b.SetIceNum(c.ice);
            b.SetTengNum(c.teng);
            b.SetMaskNum(c.mask);
        });
        Ball& ball = *chain[1];
        const std::string what = "type " + std::to_string(c.type) + " ice " + std::to_string(c.ice) +
                                 " vine " + std::to_string(c.teng) + " mask " + std::to_string(c.mask);
        EXPECT_EQ(ball.SingleNormalClear(), c.result) << what;
        EXPECT_EQ(ball.IceNum(), c.iceAfter) << what;
        EXPECT_EQ(ball.TengNum(), c.tengAfter) << what;
        EXPECT_EQ(ball.MaskNum(), c.maskAfter) << what;
        EXPECT_EQ(ball.CanClear(), c.mark) << what;
        std::vector<ScoreType> scores;
        for (const auto& s : services.scores)
            scores.push_back(s.type);
        EXPECT_EQ(scores, c.scores) << what;
        for (Ball* b : chain)
            services.HideBall(*b);
    }
    // A ball that is not on the rail (a bullet) is left alone.
    Ball& bullet = makeBullet(1, {0, 0, 0});
    EXPECT_FALSE(bullet.SingleNormalClear());
    EXPECT_EQ(bullet.CanClear(), ClearType::None);
}

TEST_F(SpecialBallsTest, StruckSharpBallsAndTrailBombsClearWithinTheirRadius)
{
    const auto N = ClearType::None, C = ClearType::NormalClear;
    struct Case
    {
        int type;
        int spacing;                  // path indices between centres
        std::vector<ClearType> marks; // the six colour balls around it, tail first
    };
    const Case cases[] = {
        {11, 105, {N, N, C, C, N, N}}, // 1.05 <= 1.056
        {11, 106, {N, N, N, N, N, N}}, // 1.06
        {12, 100, {N, C, C, C, C, N}}, // 2.00 <= 2.016
        {12, 101, {N, N, C, C, N, N}}, // 2.02
    };
    for (const Case& c : cases) {
        auto chain = placeChain({1, 2, 3, c.type, 4, 5, 6}, 2000, c.spacing);
        controller->SetBallSpeed(0, 0);
        chain[3]->SetCanClear(ClearType::NormalClear);
        step();
        std::vector<ClearType> marks;
        for (Ball* b : chain)
            if (b != chain[3])
                marks.push_back(b->CanClear());
        EXPECT_EQ(marks, c.marks) << "type " << c.type << " spacing " << c.spacing;
        for (Ball* b : chain)
            if (b->IsShown())
                services.HideBall(*b);
    }
}

TEST_F(SpecialBallsTest, QuestionBallsTakeTheRunsColourOutwardAndStopBeyond1152)
{
    // Behind a red run: three question balls 0.96 apart, the last one 1.16 behind its neighbour.
    auto chain = placeChain({10, 10, 10, 10, 3, 3, 3, 1}, 2000);
    chain[0]->CurPosIndex -= 20;
    chain[0]->SetPosition(Ball::PathPoint(chain[0]->CurPosIndex).Point);
    controller->SetBallSpeed(0, 0);
    for (int i = 4; i <= 6; ++i)
        chain[static_cast<std::size_t>(i)]->SetCanClear(ClearType::ThreeClear);
    step();
    EXPECT_EQ(chain[3]->TypeId(), 3);
    EXPECT_EQ(chain[2]->TypeId(), 3);
    EXPECT_EQ(chain[1]->TypeId(), 3);
    EXPECT_EQ(chain[0]->TypeId(), 10);
    EXPECT_TRUE(chain[1]->IsNormal());
    EXPECT_FALSE(chain[0]->IsNormal());
    EXPECT_EQ(services.count(ScoreType::QuestionBall), 3);
    EXPECT_EQ(services.count(SoundType::ExploreSoul), 3);
    // A coloured question ball is not put on the can-clear list: it waits for a later run.
    EXPECT_EQ(chain[3]->CanClear(), ClearType::None);
    EXPECT_FALSE(controller->IsCanClearBall(chain[3]->BallId()));
}

TEST_F(SpecialBallsTest, ALightBugRisesPicksAnUnaimedBallAndClearsIt)
{
    auto chain = placeChain({1, 5, 2, 3, 4}, 2000);
    chain[0]->IsLightBugAim = true; // other bugs' targets
    chain[1]->IsLightBugAim = true;
    // The recorder's picks run 0, 1, 2 ...: two aimed balls, then chain[2].
    services.nextRandom = 0;
    LightBug& bug = makeLightBug(2, chain[1]->Position());
    EXPECT_EQ(bug.CachedTransform().position().z, -8.0f);
    const Vec3 start = bug.CachedTransform().position();
    int frames = 0;
    while (!bug.HasFlyUp() && frames < 600) {
        bug.OnUpdate(kStep, kStep);
        ++frames;
    }
    ASSERT_TRUE(bug.HasFlyUp());
    EXPECT_NEAR(bug.CachedTransform().position().y, start.y + 2.0f, 0.1f);
    ASSERT_TRUE(bug.HasTarget());
    EXPECT_EQ(bug.TargetBall(), chain[2]);
    EXPECT_EQ(bug.FindBugTimes(), 3);
    EXPECT_TRUE(chain[2]->IsLightBugAim);
    flyUntilFinished(bug);
    EXPECT_TRUE(bug.HasFinished());
    EXPECT_EQ(chain[2]->CanClear(), ClearType::NormalClear);
    EXPECT_EQ(services.count(ScoreType::NormalBall), 1);
    EXPECT_EQ(services.count(SoundType::ExploreBall), 1);
    EXPECT_FALSE(chain[2]->IsLightBugAim); // the aim mark goes with the bug
    EXPECT_EQ(bug.CachedTransform().position(), (Vec3{-100, -100, -100}));
}

TEST_F(SpecialBallsTest, ALightBugWhoseTargetLeftClearsNothingAndOneWithoutTargetHides)
{
    auto chain = placeChain({1, 2, 3, 4}, 2000);
    services.nextRandom = 2;
    LightBug& bug = makeLightBug(1, chain[0]->Position());
    while (!bug.HasFlyUp())
        bug.OnUpdate(kStep, kStep);
    ASSERT_EQ(bug.TargetBall(), chain[2]);
    services.HideBall(*chain[2]);
    flyUntilFinished(bug);
    EXPECT_TRUE(bug.HasFinished());
    EXPECT_EQ(services.count(ScoreType::NormalBall), 0);
    for (Ball* b : {chain[0], chain[1], chain[3]})
        EXPECT_EQ(b->CanClear(), ClearType::None);

    // Every ball already aimed at: ten picks and no target; its own count, not the controller's.
    for (Ball* b : {chain[0], chain[1], chain[3]})
        b->IsLightBugAim = true;
    LightBug& lonely = makeLightBug(3, {0, 0, 0});
    while (!lonely.HasFlyUp())
        lonely.OnUpdate(kStep, kStep);
    EXPECT_FALSE(lonely.HasTarget());
    EXPECT_EQ(lonely.FindBugTimes(), 10);
    lonely.OnUpdate(kStep, kStep);
    EXPECT_TRUE(lonely.HasFinished());
}

TEST(LightBugColour, GlowFollowsTheCarriersType)
{
    EXPECT_EQ(KelvoraUtility::GetLightBugColor(2), (platform::Color{0, 1, 0, 1}));
    EXPECT_EQ(KelvoraUtility::GetLightBugColor(5), (platform::Color{1, 235.0f / 255.0f, 4.0f / 255.0f, 1}));
    EXPECT_EQ(KelvoraUtility::GetLightBugColor(7), platform::Color::white());
}
