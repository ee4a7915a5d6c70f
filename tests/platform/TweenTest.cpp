/*
 * Drives tweens by hand with fixed time steps and compares values, callbacks and handle states
 * with results worked out in advance. Each manager update takes two time steps, scaled game time
 * and real time, and a tween follows one of them. Most checks use linear easing, so the expected
 * value is simply the elapsed share of the distance. The tests cover ownership, sequences, loops,
 * shakes, paths and delays; the final ones check the easing curves alone and the engine's own
 * driving of the tweens.
 */
#include "platform/tween/Tween.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"

#include "support/MathExpect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

class TweenTest : public ::testing::Test
{
protected:
    Scene scene;
    TweenManager tweens;

    // The manager needs the scene to notice when an object that owns a tween is destroyed. The
    // scene is declared first, so it outlives the manager.
    TweenTest() { tweens.setScene(&scene); }

    // Advances both clocks by the same amount in `steps` updates.
    void run(float seconds, int steps = 10)
    {
        // Splits the time evenly: run(0.2f, 2) makes two updates of 0.1 seconds.
        for (int i = 0; i < steps; ++i)
            tweens.update(seconds / static_cast<float>(steps), seconds / static_cast<float>(steps));
    }
};

} // namespace

TEST_F(TweenTest, ScaledTweensStandStillAtGameSpeedZeroUnscaledOnesDoNot)
{
    GameObject& a = scene.create("a");
    GameObject& b = scene.create("b");
    // Both tweens cover 10 units in 1 second. The first five updates add 0.5 seconds of real time
    // only, so a stays at 0 and b reaches 5; the next five bring a to 5 and b to its end.
    tweens.move(a, {10, 0, 0}, 1).setEase(Ease::Linear);
    Tween ub = tweens.move(b, {10, 0, 0}, 1).setEase(Ease::Linear).setUpdate(true);

    for (int i = 0; i < 5; ++i)
        tweens.update(0, 0.1f); // paused game: real time only
    EXPECT_EQ(a.transform().position().x, 0);
    EXPECT_NEAR(b.transform().position().x, 5, 1e-4f);

    for (int i = 0; i < 5; ++i)
        tweens.update(0.1f, 0.1f);
    EXPECT_NEAR(a.transform().position().x, 5, 1e-4f);
    EXPECT_NEAR(b.transform().position().x, 10, 1e-4f);
    EXPECT_FALSE(ub.isActive()); // completed
}

TEST_F(TweenTest, KilledWithItsOwnerAndHandlesStayInert)
{
    GameObject& a = scene.create("a");
    bool completed = false, killed = false;
    Tween t =
        tweens.move(a, {10, 0, 0}, 1).onComplete([&] { completed = true; }).onKill([&] { killed = true; });
    GameObject& other = scene.create("other");
    float value = 0;
    // A tween on a plain value has no object of its own, so the id passed last ties it to an
    // owner. This one must die with a, while the next one, owned by the other object, goes on.
    Tween byId = tweens.value([&] { return value; }, [&](float v) { value = v; }, 1, 1, a.id());
    Tween free = tweens.value([&] { return value; }, [&](float v) { value = v; }, 1, 1, other.id());

    run(0.2f, 2);
    scene.destroy(a);
    // Tweens of a destroyed owner are dropped at the next update, firing onKill but not
    // onComplete.
    tweens.update(0.1f, 0.1f);
    EXPECT_FALSE(t.isActive());
    EXPECT_FALSE(byId.isActive());
    EXPECT_TRUE(free.isActive());
    EXPECT_FALSE(completed);
    EXPECT_TRUE(killed);
    // An inert handle ignores everything.
    t.setEase(Ease::InBack).setLoops(-1);
    // On a live tween, true means complete before killing, so this would set the completed flag if
    // the handle still had any effect.
    t.kill(true);
    t.pause();
    EXPECT_FALSE(completed);

    // A freed slot is reused by a new tween; the old handle must not reach it.
    scene.flushDestroyed();
    run(0.1f, 1);
    // Created after the flush and another update, when the dead tweens' slots can be taken again.
    Tween fresh = tweens.scale(other, 2, 1);
    EXPECT_TRUE(fresh.isActive());
    EXPECT_FALSE(t.isActive());
    t.kill();
    EXPECT_TRUE(fresh.isActive());

    // The two are the value tween created with this id, only 0.4 seconds into its 1 second, and
    // the new scale tween.
    EXPECT_EQ(tweens.killAll(other.id()), 2);
    EXPECT_FALSE(fresh.isActive());
    EXPECT_FALSE(tweens.isTweening(other.id()));
}

TEST_F(TweenTest, SequencePlaysAppendJoinIntervalAndCallbacksInOrder)
{
    GameObject& o = scene.create("o");
    std::vector<std::string> log;
    // The timeline: moveX runs from 0 to 1 with the scale beside it from 0 to 0.5, the interval
    // lasts to 1.5, the callback fires there, and moveY runs to 2.5. The inserted callback sits at
    // the absolute time 0.25 and adds no length.
    Sequence seq = tweens.sequence(o.id());
    seq.append(tweens.moveX(o, 1, 1).setEase(Ease::Linear).onComplete([&] { log.push_back("move"); }))
        .join(tweens.scale(o, 3, 0.5f).setEase(Ease::Linear).onComplete([&] { log.push_back("scale"); }))
        .appendInterval(0.5f)
        .appendCallback([&] { log.push_back("callback"); })
        .append(tweens.moveY(o, 2, 1).setEase(Ease::Linear).onComplete([&] { log.push_back("moveY"); }))
        .insertCallback(0.25f, [&] { log.push_back("early"); });
    seq.onComplete([&] { log.push_back("done"); });
    EXPECT_FLOAT_EQ(seq.duration(), 2.5f);

    run(0.5f, 5);
    EXPECT_NEAR(o.transform().position().x, 0.5f, 1e-4f);
    EXPECT_NEAR(o.transform().localScale().x, 3, 1e-4f); // the joined tween ran beside the first
    EXPECT_EQ(o.transform().position().y, 0);
    run(1.0f, 10); // t = 1.5: interval over, callback fired
    EXPECT_NEAR(o.transform().position().x, 1, 1e-4f);
    EXPECT_NEAR(o.transform().position().y, 0, 1e-4f);
    run(0.5f, 5); // t = 2.0: the second move is halfway
    EXPECT_NEAR(o.transform().position().y, 1, 1e-3f);
    // Runs 0.5 seconds past the end, to show that the overrun neither moves the object further nor
    // repeats a callback.
    run(1.0f, 4);
    EXPECT_NEAR(o.transform().position().y, 2, 1e-4f);
    EXPECT_EQ(log, (std::vector<std::string>{"early", "scale", "move", "callback", "moveY", "done"}));
    EXPECT_FALSE(seq.isActive());
    // The children must be gone as well, not just the sequence that held them.
    EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(TweenTest, SequenceSurvivesAChildWhoseOwnerGoesAndDiesWithItsOwn)
{
    GameObject& holder = scene.create("holder");
    GameObject& mover = scene.create("mover");
    int calls = 0;
    Sequence seq = tweens.sequence(holder.id());
    // The mover is destroyed at 0.3, but the sequence belongs to the holder and keeps its timing,
    // so the callback due at 1 second still fires.
    seq.append(tweens.moveX(mover, 5, 1)).appendCallback([&] { ++calls; });
    run(0.3f, 3);
    scene.destroy(mover);
    run(1.0f, 5);
    EXPECT_EQ(calls, 1);

    Sequence again = tweens.sequence(holder.id());
    again.appendInterval(1).appendCallback([&] { ++calls; });
    run(0.5f, 2);
    // Here the sequence's own owner goes at 0.5, before the callback due at 1, so the count stays
    // at 1.
    scene.destroy(holder);
    run(1.0f, 2);
    EXPECT_FALSE(again.isActive());
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, LoopsRestartAndYoyo)
{
    struct Case
    {
        LoopType type;
        int loops;
        std::vector<std::pair<float, float>> samples; // time, value
        float end;
    };
    // Each pass goes from 0 to 10 in 1 second. At 1.75 a yoyo is three quarters through its way
    // back, at 2.5; at 1.5 an incremental loop has added one full pass, 10 + 5 = 15. An even
    // number of yoyo passes ends at the start, an odd number at the far value.
    const Case cases[] = {
        {LoopType::Yoyo, 2, {{0.5f, 5}, {1.5f, 5}, {1.75f, 2.5f}}, 0},
        {LoopType::Restart, 2, {{0.5f, 5}, {1.25f, 2.5f}}, 10},
        {LoopType::Incremental, 2, {{1.5f, 15}}, 20},
        {LoopType::Yoyo, 3, {{2.25f, 2.5f}}, 10},
    };
    for (const Case& c : cases) {
        // Packs loop type and count into one number, so a failure shows which case it came from.
        SCOPED_TRACE(static_cast<int>(c.type) * 10 + c.loops);
        float v = 0;
        int steps = 0, done = 0;
        Tween t = tweens.value([&] { return v; }, [&](float x) { v = x; }, 10, 1, 0)
                      .setEase(Ease::Linear)
                      .setLoops(c.loops, c.type)
                      .onStepComplete([&] { ++steps; })
                      .onComplete([&] { ++done; });
        float now = 0;
        for (auto [time, value] : c.samples) {
            // The small margin absorbs rounding in the summed 0.05 steps, which could otherwise
            // cause one update too many.
            while (now < time - 1e-4f) {
                tweens.update(0.05f, 0.05f);
                now += 0.05f;
            }
            EXPECT_NEAR(v, value, 1e-3f) << "at " << time;
        }
        // Five more seconds outlast the longest case of three passes; the extra time must not add
        // steps or a second completion.
        run(5, 50);
        EXPECT_NEAR(v, c.end, 1e-4f);
        // The last pass counts as a step too, in addition to the completion.
        EXPECT_EQ(steps, c.loops);
        EXPECT_EQ(done, 1);
        EXPECT_FALSE(t.isActive());
    }

    // Infinite loops go on until killed.
    float v = 0;
    Tween forever =
        tweens.value([&] { return v; }, [&](float x) { v = x; }, 1, 0.1f, 0).setLoops(-1, LoopType::Yoyo);
    // Ten seconds cover about a hundred passes of 0.1 seconds.
    run(10, 100);
    EXPECT_TRUE(forever.isActive());
    forever.kill();
    EXPECT_FALSE(forever.isActive());
}

TEST_F(TweenTest, ShakeAndPunchEndWhereTheyStarted)
{
    GameObject& o = scene.create("o");
    o.transform().setPosition({3, 4, 1});
    float maxOffset = 0;
    tweens.shakePosition(o, 1, 2, 10, 90, false, true).onUpdate([&] {
        maxOffset = std::max(maxOffset, Vec3::distance(o.transform().position(), {3, 4, 1}));
    });
    GameObject& p = scene.create("p");
    p.transform().setLocalScale({2, 2, 2});
    float maxScale = 0, minScale = 10;
    tweens.punchScale(p, {1, 1, 1}, 0.5f).onUpdate([&] {
        maxScale = std::max(maxScale, p.transform().localScale().x);
        minScale = std::min(minScale, p.transform().localScale().x);
    });
    // Steps of 1/60 second, long enough for both the shake and the shorter punch to finish.
    run(1.2f, 72);
    EXPECT_GT(maxOffset, 0.5f);
    // The bound is 2 times slightly more than the square root of 2, the diagonal of a square with
    // side 2.
    EXPECT_LE(maxOffset, 2 * 1.4143f);
    // A tolerance of 0 demands the exact start position, with no rounding left over from the
    // offsets.
    expectNear(o.transform().position(), {3, 4, 1}, 0);
    // The punch must swing to both sides of the starting scale of 2, above 2.5 and below 1.9.
    EXPECT_GT(maxScale, 2.5f);
    EXPECT_LT(minScale, 1.9f);
    expectNear(p.transform().localScale(), {2, 2, 2}, 0);

    // Shaking a scale keeps the start when the tween is completed early.
    Tween s = tweens.shakeScale(p, 1, {0.5f, 0.5f, 0.5f});
    run(0.3f, 3);
    s.complete();
    expectNear(p.transform().localScale(), {2, 2, 2}, 0);
}

TEST_F(TweenTest, PathsDelaysFromAndRelative)
{
    GameObject& o = scene.create("o");
    // Two segments of length 1 and 3: constant speed reaches the corner at a quarter of the time.
    tweens.path(o, {{1, 0, 0}, {1, 3, 0}}, 1, PathType::Linear).setEase(Ease::Linear);
    // The path is 4 long in total. After 0.25 seconds 1 unit is covered, which is the corner;
    // after 0.75 seconds it is 3 units, 2 of them up the second segment.
    run(0.25f, 5);
    expectNear(o.transform().position(), {1, 0, 0}, 1e-3f);
    run(0.5f, 5);
    expectNear(o.transform().position(), {1, 2, 0}, 1e-3f);
    run(0.5f, 5);
    expectNear(o.transform().position(), {1, 3, 0});

    // A curved path passes through its points and ends on the last.
    GameObject& c = scene.create("c");
    Vec3 pts[] = {{1, 1, 0}, {2, 0, 0}, {3, 1, 0}};
    // Starts far above any distance expected near the points, so the first update replaces it.
    float nearest[3] = {10, 10, 10};
    tweens.path(c, {pts[0], pts[1], pts[2]}, 1, PathType::CatmullRom).setEase(Ease::Linear).onUpdate([&] {
        for (int i = 0; i < 3; ++i)
            nearest[i] = std::min(nearest[i], Vec3::distance(c.transform().position(), pts[i]));
    });
    // Steps of 0.005 seconds keep neighbouring samples close enough for one of them to fall within
    // 0.02 of each point.
    run(1.2f, 240);
    EXPECT_LT(nearest[0], 0.02f);
    EXPECT_LT(nearest[1], 0.02f);
    expectNear(c.transform().position(), pts[2]);

    // Delay: nothing before it ends; the start value is read when it does.
    GameObject& d = scene.create("d");
    // The object is moved to x = 1 during the delay. Of the 0.6 seconds that follow, 0.1 ends the
    // delay and 0.5 covers half the relative distance of 2, giving 1 + 1 = 2; the end is therefore
    // 3, not 2.
    Tween t = tweens.localMove(d, {2, 0, 0}, 1).setDelay(0.5f).setEase(Ease::Linear).setRelative();
    run(0.4f, 4);
    d.transform().setLocalPosition({1, 0, 0});
    EXPECT_EQ(d.transform().localPosition().x, 1);
    run(0.6f, 6); // half way from where it was when the delay ended
    EXPECT_NEAR(d.transform().localPosition().x, 2, 1e-3f);
    bool done = false;
    t.onComplete([&] { done = true; });
    t.kill(true); // completes: jumps to the end
    EXPECT_TRUE(done);
    EXPECT_NEAR(d.transform().localPosition().x, 3, 1e-4f);

    // From: plays from the given value to the current one.
    float v = 7;
    // The current 7 becomes the end and the given 0 the start, so halfway the value is 3.5.
    tweens.value([&] { return v; }, [&](float x) { v = x; }, 0, 1, 0).from().setEase(Ease::Linear);
    run(0.5f, 5);
    EXPECT_NEAR(v, 3.5f, 1e-3f);

    // Colour and alpha through a setter; pause holds the value.
    Color col{1, 0, 0, 1};
    Tween fade = tweens.fade([&] { return col; }, [&](Color x) { col = x; }, 0, 1, 0).setEase(Ease::Linear);
    run(0.5f, 5);
    EXPECT_NEAR(col.a, 0.5f, 1e-3f);
    EXPECT_EQ(col.r, 1);
    fade.pause();
    EXPECT_FALSE(fade.isPlaying());
    run(0.5f, 5);
    EXPECT_NEAR(col.a, 0.5f, 1e-3f);
    fade.play();
    // Half a second of the fade was left when it was paused, so 0.6 passes its end and the alpha
    // must be exactly 0.
    run(0.6f, 6);
    EXPECT_EQ(col.a, 0);
}

TEST(EaseTest, CurvesStartAtZeroEndAtOneAndNamesRoundTrip)
{
    // Walks the enum by number up to InOutBounce; an ease declared after that one would not be
    // covered.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        Ease e = static_cast<Ease>(i);
        SCOPED_TRACE(easeName(e));
        EXPECT_EQ(evaluateEase(e, 0), 0);
        EXPECT_EQ(evaluateEase(e, 1), 1);
        EXPECT_EQ(easeFromName(easeName(e)), e);
        float mid = evaluateEase(e, 0.5f);
        // The limits leave room for curves that leave the range from 0 to 1 on their way.
        EXPECT_GT(mid, -0.5f);
        EXPECT_LT(mid, 1.5f);
    }
    EXPECT_NEAR(evaluateEase(Ease::Linear, 0.3f), 0.3f, 1e-6f);
    // At the midpoint OutQuad gives 1 - 0.5 * 0.5 = 0.75, the mirror of InQuad's 0.5 * 0.5 = 0.25.
    EXPECT_NEAR(evaluateEase(Ease::OutQuad, 0.5f), 0.75f, 1e-6f);
    EXPECT_NEAR(evaluateEase(Ease::InQuad, 0.5f), 0.25f, 1e-6f);
    EXPECT_GT(evaluateEase(Ease::OutBack, 0.7f), 1.0f); // overshoots
    EXPECT_LT(evaluateEase(Ease::InBack, 0.2f), 0.0f);  // pulls back first
    // An unknown name yields the fallback passed as the second argument.
    EXPECT_EQ(easeFromName("Nope", Ease::InCubic), Ease::InCubic);
}

TEST(TweenEngineTest, TheEngineDrivesTweensOnBothClocks)
{
    BackendConfig bc;
    bc.audio = false;
    Engine engine(createHeadlessBackend(bc));
    GameObject& game = engine.scene().create("game");
    GameObject& ui = engine.scene().create("ui");
    engine.tweens().moveX(game, 10, 1).setEase(Ease::Linear);
    engine.tweens().moveX(ui, 10, 1).setEase(Ease::Linear).setUpdate(true);
    // With game time stopped, 30 frames of 1/60 second add 0.5 seconds of real time, so only the
    // unscaled tween moves, to 5 of its 10 units.
    engine.setTimeScale(0);
    for (int i = 0; i < 30; ++i)
        engine.runFrame(1.0 / 60.0);
    EXPECT_EQ(game.transform().position().x, 0);
    EXPECT_NEAR(ui.transform().position().x, 5, 0.01f);
    // The id is copied first because the reference must not be used once the object is destroyed.
    const ObjectId gameId = game.id();
    engine.scene().destroy(game);
    engine.setTimeScale(1);
    engine.runFrame(1.0 / 60.0);
    EXPECT_FALSE(engine.tweens().isTweening(gameId));
}
