/*
 * Plays small hand-built clips on a three-level object tree and reads the result back from
 * transforms, active flags and sprites. A clip is a set of keyed tracks, a state adds looping and
 * speed to it, and the animator moves one state at a time through advance(). Most tests step time
 * by hand so that values can be worked out exactly; the last one runs whole engine frames to
 * compare scaled and unscaled time.
 */
#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {

// Keys as (time, value) pairs.
AnimationTrack track(std::string path, AnimProperty p, std::vector<std::pair<float, float>> keys,
                     AnimInterpolation interp = AnimInterpolation::Linear)
{
    // Keys stay in the order given, since sorting is left to prepare(). Only the number is filled
    // in; a sprite track needs its key texts set afterwards.
    AnimationTrack t;
    t.path = std::move(path);
    t.property = p;
    t.interpolation = interp;
    for (auto [time, value] : keys) {
        Keyframe k;
        k.time = time;
        k.value = value;
        t.keys.push_back(k);
    }
    return t;
}

std::shared_ptr<const AnimationClip> clip(std::string name, std::vector<AnimationTrack> tracks,
                                          std::vector<AnimationEvent> events = {})
{
    // Filled and prepared while still mutable, because the returned pointer is to a const clip.
    auto c = std::make_shared<AnimationClip>();
    c->name = std::move(name);
    c->tracks = std::move(tracks);
    c->events = std::move(events);
    c->prepare();
    return c;
}

AnimationEvent event(float time, std::string name)
{
    AnimationEvent e;
    e.time = time;
    e.name = std::move(name);
    return e;
}

class AnimatorTest : public ::testing::Test
{
protected:
    // The order of these members matters: root is created from scene, and face from both. Body is
    // made inside Face's own initializer, so it is reached by path and has no member here.
    Scene scene;
    GameObject& root = scene.create("Shooter");
    GameObject& face = scene.create("Face", &scene.create("Body", &root));

    Animator& makeAnimator()
    {
        AnimatorDef def;
        // Keys out of order on purpose: clips built from data are sorted by prepare().
        def.states.push_back(
            {"slide", clip("slide", {track("", AnimProperty::LocalPositionX, {{1, 10}, {0, 0}})}), false, 1});
        // The last two values are looping and speed: this state repeats and runs its two-second
        // clip in one second.
        def.states.push_back(
            {"spin", clip("spin", {track("Body/Face", AnimProperty::LocalEulerZ, {{0, 0}, {2, 90}})}), true,
             2});
        // The second event sits on the clip's very end, so it tests that an event at the wrap
        // point is not lost.
        def.states.push_back({"blink",
                              clip("blink",
                                   {track("Body/Face", AnimProperty::Active, {{0, 1}, {0.5f, 0}, {1, 1}},
                                          AnimInterpolation::Step),
                                    track("Body", AnimProperty::LocalScale, {{0, 1}, {1, 1}})},
                                   {event(0.5f, "closed"), event(1, "open")}),
                              true, 1});
        def.defaultState = "slide";
        return root.addComponent<Animator>(def);
    }
};

} // namespace

TEST_F(AnimatorTest, PlaysStatesByNameOnceOrLooping)
{
    Animator& anim = makeAnimator();
    EXPECT_EQ(anim.currentState(), "slide"); // the default state starts on enable
    std::vector<std::string> finished;
    anim.setFinishedHandler([&](const std::string& s) { finished.push_back(s); });

    // A quarter of the way from 0 to 10 gives 2.5.
    anim.advance(0.25f);
    EXPECT_NEAR(root.transform().localPosition().x, 2.5f, 1e-4f);
    EXPECT_NEAR(anim.normalizedTime(), 0.25f, 1e-5f);
    anim.advance(1.0f); // past the end of a once state
    EXPECT_TRUE(anim.isFinished());
    EXPECT_FLOAT_EQ(anim.normalizedTime(), 1);
    EXPECT_EQ(root.transform().localPosition().x, 10);
    anim.advance(1.0f);
    EXPECT_EQ(finished, std::vector<std::string>{"slide"}); // reported once

    // A name that isn't known is refused and leaves the current state in place.
    EXPECT_FALSE(anim.play("missing"));
    EXPECT_EQ(anim.currentState(), "slide");

    // A looping state on a child path, at twice the clip's speed.
    ASSERT_TRUE(anim.play("spin"));
    EXPECT_FALSE(anim.isFinished());
    anim.advance(1.5f); // 3 s of a 2 s clip
    // 1.5 s at speed 2 is 3 s of clip, which wraps to 1 s, halfway to 90 degrees. The normalized
    // time does not wrap: 3 / 2 stays 1.5, so its whole part counts the loops done.
    EXPECT_NEAR(face.transform().localEulerAngles().z, 45, 1e-2f);
    EXPECT_NEAR(anim.normalizedTime(), 1.5f, 1e-5f);
    EXPECT_FALSE(anim.isFinished());
    EXPECT_TRUE(anim.isPlaying("spin"));
    // Still one entry: a looping state wraps without reporting that it finished.
    EXPECT_EQ(finished.size(), 1u);

    // Playing again restarts; a start time may be given.
    anim.play("slide", 0.5f);
    // The pose is applied by play() itself, with no advance() in between: halfway through the
    // slide is 5.
    EXPECT_EQ(root.transform().localPosition().x, 5);
}

TEST_F(AnimatorTest, StepTracksTurnObjectsOffAndEventsFireEachLoop)
{
    Animator& anim = makeAnimator();
    std::vector<std::string> events;
    anim.setEventHandler([&](const std::string& e) { events.push_back(e); });
    anim.play("blink");
    EXPECT_TRUE(face.activeSelf());
    anim.advance(0.6f);
    EXPECT_FALSE(face.activeSelf());
    anim.advance(0.3f);
    EXPECT_FALSE(face.activeSelf()); // step: held until the next key
    anim.advance(0.2f);              // wraps to 0.1 of the next loop
    EXPECT_TRUE(face.activeSelf());
    // The time goes from 0.1 to 0.6 of the second loop and crosses 0.5 again, which gives the
    // second "closed". The "open" before it came from the wrap.
    anim.advance(0.5f);
    EXPECT_EQ(events, (std::vector<std::string>{"closed", "open", "closed"}));
}

TEST_F(AnimatorTest, ChildrenAddedAfterTheAnimatorAreFound)
{
    GameObject& lone = scene.create("Lone");
    AnimatorDef def;
    def.states.push_back(
        {"grow", clip("grow", {track("Late", AnimProperty::LocalScaleY, {{0, 1}, {1, 3}})}), false, 1});
    def.defaultState = "grow";
    // The animator starts its default state while the path "Late" leads nowhere yet, so the target
    // has to be looked up again later. Half of the way from 1 to 3 is 2.
    Animator& anim = lone.addComponent<Animator>(def);
    GameObject& late = scene.create("Late", &lone);
    anim.advance(0.5f);
    EXPECT_NEAR(late.transform().localScale().y, 2, 1e-4f);
}

TEST_F(AnimatorTest, AnimatesTheRenderersColourAndSprite)
{
    auto& sprite = face.addComponent<SpriteRenderer>("star_off");
    sprite.setColor({1, 0.5f, 0.5f, 1});
    // Sprite keys carry their value as text, so the numbers are just fillers.
    AnimationTrack frames = track("Body/Face", AnimProperty::Sprite, {{0, 0}, {0.5f, 0}});
    frames.keys[0].text = "star_off";
    frames.keys[1].text = "star_on";
    AnimatorDef def;
    def.states.push_back({"light",
                          clip("light", {track("Body/Face", AnimProperty::ColorA, {{0, 0}, {1, 1}}), frames}),
                          false, 1});
    Animator& anim = root.addComponent<Animator>(def);
    // No default state is named in this definition, so the state is started by hand; alpha drops
    // to its first key at once.
    anim.play("light");
    EXPECT_EQ(sprite.color().a, 0);
    anim.advance(0.75f);
    EXPECT_NEAR(sprite.color().a, 0.75f, 1e-5f);
    EXPECT_EQ(sprite.color().g, 0.5f); // the other channels are left alone
    EXPECT_EQ(sprite.spriteName(), "star_on");
}

TEST_F(AnimatorTest, ClipPropertiesByName)
{
    AnimProperty p;
    // Walks the enum by number up to Sprite, so a property added after Sprite is not covered until
    // this bound moves.
    for (int i = 0; i <= static_cast<int>(AnimProperty::Sprite); ++i) {
        auto prop = static_cast<AnimProperty>(i);
        ASSERT_TRUE(animPropertyFromName(animPropertyName(prop), p));
        EXPECT_EQ(p, prop);
    }
    EXPECT_FALSE(animPropertyFromName("localPosition.w", p));
    AnimationClip c;
    c.tracks.push_back(track("", AnimProperty::ColorA, {{0.75f, 1}, {0.25f, 0}}));
    // The keys are given latest first. The length is the latest key time, 0.75, and the keys end
    // up in time order.
    EXPECT_FLOAT_EQ(c.prepare(), 0.75f);
    EXPECT_EQ(c.tracks[0].keys[0].time, 0.25f);
}

TEST(AnimatorEngineTest, UnscaledStatesKeepRunningAtGameSpeedZero)
{
    BackendConfig bc;
    bc.audio = false;
    Engine engine(createHeadlessBackend(bc));
    // One clip serves both animators, so playback time has to live in the animator and not in the
    // clip.
    auto slide = clip("slide", {track("", AnimProperty::LocalPositionX, {{0, 0}, {1, 10}})});
    auto make = [&](const char* name, AnimatorUpdateMode mode) -> GameObject& {
        GameObject& o = engine.scene().create(name);
        AnimatorDef def;
        def.states.push_back({"slide", slide, false, 1});
        def.defaultState = "slide";
        def.updateMode = mode;
        o.addComponent<Animator>(def);
        return o;
    };
    GameObject& game = make("game", AnimatorUpdateMode::Normal);
    GameObject& menu = make("menu", AnimatorUpdateMode::UnscaledTime);

    // 30 frames are half a second of real time: the unscaled object gets to 5 while the scaled one
    // stays at 0.
    engine.setTimeScale(0);
    for (int i = 0; i < 30; ++i)
        engine.runFrame(1.0 / 60.0);
    EXPECT_EQ(game.transform().localPosition().x, 0);
    EXPECT_NEAR(menu.transform().localPosition().x, 5, 0.01f);

    engine.setTimeScale(1);
    for (int i = 0; i < 40; ++i)
        engine.runFrame(1.0 / 60.0);
    // 40 more frames are 2/3 s, so the scaled object reaches 6.67. The other has had about 1.17 s
    // in total, past the end of its one-second clip.
    EXPECT_NEAR(game.transform().localPosition().x, 40.0f / 6.0f, 0.01f);
    EXPECT_TRUE(menu.getComponent<Animator>()->isFinished());
}
