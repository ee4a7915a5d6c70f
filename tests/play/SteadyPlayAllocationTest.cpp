// The paths that run over and over in play allocate nothing once warmed: showing and hiding pooled
// effects and balls' shows records, the bot's planning, the shot's trail, the input callbacks and
// the tweens of a bullet coming forward. Counted with the benchmarks' malloc counter; where it cannot
// count (sanitizers, other C libraries) the tests skip.
#include <cstdlib> // tells the C library
#if defined(__GLIBC__) && !defined(__EMSCRIPTEN__)
#include "../../bench/AllocationCounter.h"
#define MARBLE_COUNTS_ALLOCATIONS 1
#endif

#include "support/BotRun.h"
#include "support/PlayHarness.h"

#include "app/Autoplay.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/RenderSystem.h"
#include "platform/engine/SoftCompositor.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TextCache.h"
#include "platform/engine/TextRenderer.h"
#include "platform/framework/EntityComponent.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/FrameworkEvents.h"
#include "platform/framework/RoutineScheduler.h"
#include "platform/framework/TextFormat.h"
#include "platform/tween/Tween.h"
#include "play/Ball.h"
#include "play/BallController.h"
#include "play/Shooter.h"
#include "play/SurvivalGame.h"
#include "shell/CallbackList.h"
#include "shell/EntityExtension.h"
#include "shell/GameEntry.h"
#include "shell/SpriteAtlasComponent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>

namespace {

bool canCount()
{
#ifdef MARBLE_COUNTS_ALLOCATIONS
    return bench::allocationCounting();
#else
    return false;
#endif
}

platform::Routine countRun(int* runs)
{
    ++*runs;
    co_return;
}

// Level 1 drawn offscreen, as a window without a GPU draws it.
struct DrawnLevel
{
    static AppHarnessOptions options()
    {
        AppHarnessOptions o;
        o.startLevel = 1;
        o.offscreenRender = true;
        return o;
    }
    AppHarness app{options()};
    PlayHarness play{app};
};

// Heap allocations made by `work`.
std::uint64_t allocationsOf(const std::function<void()>& work)
{
#ifdef MARBLE_COUNTS_ALLOCATIONS
    bench::startCountingAllocations();
    work();
    return bench::stopCountingAllocations();
#else
    work();
    return 0;
#endif
}

class SteadyPlayAllocation : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!canCount())
            GTEST_SKIP() << "allocations are not counted in this build";
        AppHarnessOptions o;
        o.startLevel = 1;
        app_ = std::make_unique<AppHarness>(o);
        play_ = std::make_unique<PlayHarness>(*app_);
        ASSERT_TRUE(play_->stepToPlay());
    }

    std::unique_ptr<AppHarness> app_;
    std::unique_ptr<PlayHarness> play_;
};

} // namespace

TEST_F(SteadyPlayAllocation, EffectsShownAndHiddenAgainComeFromTheirPoolsAndRecords)
{
    platform::EntityComponent& entities = *GameEntry::Entity();
    std::vector<int> ids;
    auto cycle = [&] {
        ids.clear();
        for (int kind = 1; kind <= 6; ++kind)
            ids.push_back(EntityExtension::ShowEffect(entities, static_cast<EffectType>(kind), {0, 0, 0}, 5));
        app_->step(2);
        for (int id : ids)
            if (entities.HasEntity(id))
                entities.HideEntity(id);
    };
    ids.reserve(6);
    for (int warm = 0; warm < 3; ++warm)
        cycle();
    EXPECT_EQ(allocationsOf(cycle), 0u);
}

TEST_F(SteadyPlayAllocation, TheBotPlansAShotWithoutAllocating)
{
    BallController* chain = play_->controller();
    Shooter* shooter = play_->shooter();
    ASSERT_NE(chain, nullptr);
    ASSERT_NE(shooter, nullptr);
    Autoplay::PlanScratch scratch;
    const platform::Vec3 centre = shooter->CachedTransform().position();
    const int colour = shooter->GetCurBulletType();
    Autoplay::PlanShot(*chain, centre, colour, 20, scratch);
    Autoplay::Aim aim;
    EXPECT_EQ(allocationsOf([&] { aim = Autoplay::PlanShot(*chain, centre, colour, 20, scratch); }), 0u);
    EXPECT_TRUE(aim.Valid);
}

TEST_F(SteadyPlayAllocation, ATrailTakenAndHandedBackIsServedAgain)
{
    SpriteAtlasComponent* atlas = GameEntry::SpriteAtlas();
    ASSERT_NE(atlas, nullptr);
    platform::GameObject* first = atlas->GetBulletTail(1);
    ASSERT_NE(first, nullptr);
    atlas->ReleaseMarker(*first);
    ASSERT_EQ(atlas->GetBulletTail(1), first);
    atlas->ReleaseMarker(*first);
    platform::GameObject* again = nullptr;
    EXPECT_EQ(allocationsOf([&] { again = atlas->GetBulletTail(1); }), 0u);
    EXPECT_EQ(again, first);
    atlas->ReleaseMarker(*again);
}

TEST_F(SteadyPlayAllocation, CallbacksAndTweensOfEveryShotAllocateNothingOnceWarm)
{
    CallbackList<int> list;
    int calls = 0;
    struct Listener
    {
        int* calls;
        void on(int) { ++*calls; }
    } listener{&calls};
    list.Add(&listener, &Listener::on);
    list.Invoke(1);
    EXPECT_EQ(allocationsOf([&] { list.Invoke(2); }), 0u);
    EXPECT_EQ(calls, 2);

    platform::TweenManager& tweens = platform::Engine::instance().tweens();
    platform::GameObject& target = play_->shooter()->gameObject();
    auto sequence = [&] {
        platform::Sequence s = tweens.sequence(target.id());
        s.append(tweens.localMove(target, target.transform().localPosition(), 0.1f));
        s.join(tweens.scale(target, target.transform().localScale(), 0.1f));
        s.kill();
        tweens.update(0, 0);
    };
    sequence();
    sequence();
    EXPECT_EQ(allocationsOf(sequence), 0u);
}

// A label that changes every frame (a score counting up, a timer) on the drawn path: its lines come
// from cached glyphs and go into the textures of lines gone unused.
TEST(SteadyTextAllocation, AChangingLabelIsRasterisedWithoutAllocatingOnceWarm)
{
    if (!canCount())
        GTEST_SKIP() << "allocations are not counted in this build";
    AppHarnessOptions o;
    o.offscreenRender = true;
    AppHarness app(o);
    ASSERT_TRUE(app.bootToMenu());
    platform::TextCache& text = platform::Engine::instance().render().text();
    char label[16];
    int shown = 0;
    auto count = [&](int from, int frames) {
        for (int i = 0; i < frames; ++i) {
            std::snprintf(label, sizeof label, "%d", from + i * 10);
            if (text.get("bold", 40, label, platform::Color::white(), 3, platform::Color::black()) != nullptr)
                ++shown;
            text.endFrame();
        }
    };
    // Long enough for lines to go unused and serve the next ones.
    count(1000, 600);
    const std::uint64_t allocations = allocationsOf([&] { count(7000, 300); });
    EXPECT_EQ(shown, 900);
    EXPECT_EQ(allocations, 0u);
}

TEST_F(SteadyPlayAllocation, TheLevelsBurstsAndScoresWaitInTheirPoolsBeforePlay)
{
    platform::EntityComponent& entities = *GameEntry::Entity();
    platform::EntityGroup* effects = entities.GetEntityGroup("Effect");
    ASSERT_NE(effects, nullptr);
    const int made = effects->InstanceCount();
    EXPECT_GE(effects->UnusedInstanceCount(), 6);
    // A burst and a floating score of play are served from what the level load made.
    const int burst = EntityExtension::ShowEffect(entities, EffectType::ClearBoom_Blue, {0, 0, 0}, 1);
    const int score = EntityExtension::ShowScoreEffect(entities, {0, 0, 0}, "+30",
                                                       "Effect/FloatChar/normalScore", "", "x1");
    app_->step(2);
    EXPECT_TRUE(entities.HasEntity(burst));
    EXPECT_TRUE(entities.HasEntity(score));
    EXPECT_EQ(effects->InstanceCount(), made);
}

// Particles scaling up and down stretch one picture to a new size every few frames on the CPU path:
// each size's filtered copy goes into the pixels of one gone out of use, and shows the same pixels
// as a stretch drawn directly.
TEST(SteadyDrawAllocation, AStretchAtANewSizeReusesThePixelsOfOneLetGo)
{
    if (!canCount())
        GTEST_SKIP() << "allocations are not counted in this build";
    constexpr int kW = 200, kH = 100, kTexW = 16, kTexH = 8;
    std::vector<std::uint8_t> texels(kTexW * kTexH * 4);
    for (std::size_t i = 0; i < texels.size(); ++i)
        texels[i] = static_cast<std::uint8_t>(i * 37 + 11);
    auto makeCompositor = [&] {
        auto soft = std::make_unique<platform::SoftCompositor>(kW, kH);
        platform::SoftCompositor::upload(*soft->create(1, kTexW, kTexH), 0, 0, kTexW, kTexH, texels.data(),
                                         0);
        return soft;
    };
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    auto draw = [&](platform::SoftCompositor& soft, float w) {
        const platform::Color c = platform::Color::white();
        const platform::DeviceVertex quad[4] = {
            {{2, 2}, c, {0, 1}}, {{2, 62}, c, {0, 0}}, {{w, 62}, c, {1, 0}}, {{w, 2}, c, {1, 1}}};
        soft.screen().pixels.assign(kW * kH, 0xFF000000u);
        soft.draw(1, quad, 4, indices, 6, platform::BlendMode::Alpha);
        soft.endFrame();
    };
    auto soft = makeCompositor();
    // A size held three frames (the last drawn from the kept copy), then left long enough to go.
    auto showSize = [&](int k) {
        for (int f = 0; f < 3; ++f)
            draw(*soft, static_cast<float>(150 - k));
        for (int f = 0; f < 62; ++f)
            soft->endFrame();
    };
    for (int k = 0; k < 3; ++k)
        showSize(k);
    EXPECT_EQ(allocationsOf([&] {
                  for (int k = 3; k < 6; ++k)
                      showSize(k);
              }),
              0u);

    for (int f = 0; f < 3; ++f)
        draw(*soft, 140);
    ASSERT_EQ(soft->stretchedCount(), 1);
    auto fresh = makeCompositor();
    draw(*fresh, 140);
    const std::uint32_t* a = soft->screen().data();
    const std::uint32_t* b = fresh->screen().data();
    EXPECT_TRUE(std::equal(a, a + kW * kH, b));
}

// Every score popping up formats its points and multiplier ("+30", "x2"): short texts build in place.
TEST(SteadyTextAllocation, AFloatingScoresTextsAreFormattedWithoutAllocating)
{
    if (!canCount())
        GTEST_SKIP() << "allocations are not counted in this build";
    std::string points, multiply;
    const std::uint64_t allocations = allocationsOf([&] {
        points = platform::Format("+{0}", 1250);
        multiply = platform::Format("x{0}", 3);
    });
    EXPECT_EQ(points, "+1250");
    EXPECT_EQ(multiply, "x3");
    EXPECT_EQ(allocations, 0u);
    EXPECT_EQ(platform::Format("level {0} of {1}: {2} stars, {3}", 12, 140, 3, "well played"),
              "level 12 of 140: 3 stars, well played");
}

// The floating scores of a level are readied with their pools: the first score, combo and grade of
// play find their faces open and their digits rasterised, and draw into the memory of textures let
// go, so drawing them the first time allocates nothing.
TEST(SteadyDrawAllocation, TheFirstScoresOfPlayAreDrawnWithoutAllocating)
{
    if (!canCount())
        GTEST_SKIP() << "allocations are not counted in this build";
    DrawnLevel level;
    ASSERT_TRUE(level.play.stepToPlay());
    AppHarness& app = level.app;
    platform::EntityComponent& entities = *GameEntry::Entity();
    platform::EntityGroup* effects = entities.GetEntityGroup("Effect");
    ASSERT_NE(effects, nullptr);
    // Shown while their group is out of the picture: what is counted is their first drawing alone.
    effects->Root().setActive(false);
    const std::string none;
    const int shown[3] = {EntityExtension::ShowScoreEffect(entities, {0, 0, 0}, "+1250",
                                                           "Effect/FloatChar/normalScore", none, none),
                          EntityExtension::ShowScoreEffect(entities, {1, 1, 0}, "COMBO",
                                                           "Effect/FloatChar/comboxScore3", "+90", "x3"),
                          EntityExtension::ShowScoreEffect(entities, {-1, 2, 0}, "Perfect",
                                                           "Effect/FloatChar/Perfect", none, none)};
    app.step(3);
    std::vector<platform::TextRenderer*> texts;
    for (int id : shown) {
        ASSERT_TRUE(entities.HasEntity(id));
        entities.GetEntity(id)->gameObject().getComponentsInChildren(texts, true);
    }
    ASSERT_EQ(texts.size(), 5u);
    std::vector<int> rasters;
    for (const platform::TextRenderer* t : texts)
        rasters.push_back(t->rasterCount());
    effects->Root().setActive(true);
    platform::RenderSystem& render = platform::Engine::instance().render();
    platform::Scene& scene = app.engine().scene();
    EXPECT_EQ(allocationsOf([&] {
                  for (int f = 0; f < 3; ++f)
                      render.render(scene);
              }),
              0u);
    // They were drawn, the changed numbers rasterised anew.
    int redone = 0;
    for (std::size_t i = 0; i < texts.size(); ++i)
        redone += texts[i]->rasterCount() - rasters[i];
    EXPECT_EQ(redone, 3); // "+1250", "+90", "x3"; "COMBO" and "Perfect" stand as readied
}

// A level's bursts have their sprites rasterised with their pools, and what play draws stays until
// the level ends: the first burst draws without rasterising (an SVG load allocates hundreds of
// times), and a burst not seen for longer than the library keeps an idle raster finds its pictures
// still there.
TEST(SteadyDrawAllocation, TheBurstsOfPlayDrawWithoutRasterising)
{
    DrawnLevel level;
    ASSERT_TRUE(level.play.stepToPlay());
    AppHarness& app = level.app;
    platform::SpriteLibrary& sprites = platform::Engine::instance().render().sprites();
    EXPECT_TRUE(sprites.held());
    platform::EntityComponent& entities = *GameEntry::Entity();
    const std::uint64_t rastersBefore = sprites.rasterCount();
    auto burst = [&] {
        const int id = EntityExtension::ShowEffect(entities, EffectType::ClearBoom_Red, {0, 0, 0}, 1);
        app.step(20);
        if (entities.HasEntity(id))
            entities.HideEntity(id);
    };
    burst();
    EXPECT_EQ(sprites.rasterCount(), rastersBefore);
    app.step(platform::SpriteLibrary::kIdleFrames + 64);
    const std::uint64_t rastersLater = sprites.rasterCount();
    burst();
    EXPECT_EQ(sprites.rasterCount(), rastersLater);
}

// The whole game with the bot playing a timed level (new chain batches, shots, swaps, clears,
// bursts, floating scores, sparks to the meter): once its first seconds have warmed everything, a
// frame of play allocates nothing. Without boosters, whose use writes the save.
TEST(SteadyPlayAllocationWithTheBot, AFrameOfATimedLevelAllocatesNothingOnceWarm)
{
    if (!canCount())
        GTEST_SKIP() << "allocations are not counted in this build";
    AppHarnessOptions o;
    o.startLevel = 20;
    o.seed = 7;
    BotRun run(
        [](AutoplayConfig& bot) {
            bot.UseBoosters = false;
            bot.QuitWhenDone = false;
        },
        o);
    AppHarness& app = run.app();
    PlayHarness& play = run.play();
    {
        ASSERT_TRUE(play.stepUntilState(GameState::Play, 60 * 60));
        app.step(60 * 10);
        // The harness keeps every log line; the game writes them out without allocating.
        auto previous = platform::setLogSink([](const std::string&) {});
        std::uint64_t allocations = 0;
        int frames = 0, allocating = 0;
        for (; frames < 60 * 30 && play.state() == GameState::Play; ++frames) {
            const std::uint64_t n = allocationsOf([&] { app.step(); });
            if (play.state() != GameState::Play)
                break; // the frame that ends play (results saved) is not one of play
            allocations += n;
            allocating += n > 0 ? 1 : 0;
        }
        platform::setLogSink(previous);
        EXPECT_GT(frames, 60 * 20);
        EXPECT_EQ(allocations, 0u) << allocating << " of " << frames << " frames allocated";
    }
}

// A timed level listens for its balls' shows only while a batch comes on, every few seconds: a
// member handler subscribed again (and a routine started again) allocates nothing once warm.
TEST_F(SteadyPlayAllocation, SubscribingAgainAndStartingARoutineAgainAllocateNothing)
{
    platform::EventComponent& events = *GameEntry::Event();
    struct Listener
    {
        int calls = 0;
        void on(void*, platform::GameEventArgs&) { ++calls; }
    } listener;
    const int id = platform::ShowEntitySuccessEventArgs::EventId;
    auto cycle = [&] {
        events.Subscribe(id, &listener, &Listener::on);
        events.Unsubscribe(id, &listener, &Listener::on);
    };
    cycle();
    EXPECT_EQ(allocationsOf(cycle), 0u);

    platform::RoutineScheduler routines(&platform::Engine::instance().scene());
    int runs = 0;
    routines.Start(countRun(&runs));
    routines.Update(0, 0);
    EXPECT_EQ(allocationsOf([&] {
                  routines.Start(countRun(&runs));
                  routines.Update(0, 0);
              }),
              0u);
    EXPECT_EQ(runs, 2);
}

// A cleared ball shrinks away: its shadow, highlight and symbol pass through smaller and smaller
// sizes, readied with the level's balls, so the first clear of play rasterises none of them.
TEST(SteadyDrawAllocation, AShrinkingBallDrawsFromPicturesReadiedAtLoad)
{
    DrawnLevel level;
    ASSERT_TRUE(level.play.stepToPlay());
    AppHarness& app = level.app;
    PlayHarness& play = level.play;
    Ball* ball = play.visibleChainBall();
    ASSERT_NE(ball, nullptr);
    platform::SpriteLibrary& sprites = platform::Engine::instance().render().sprites();
    const std::uint64_t rasters = sprites.rasterCount();
    platform::Transform& t = ball->CachedTransform();
    const platform::Vec3 full = t.localScale();
    for (float s = 1; s > 0.05f; s *= 0.9f) {
        t.setLocalScale(full * s);
        app.step();
    }
    EXPECT_EQ(sprites.rasterCount(), rasters);
}
