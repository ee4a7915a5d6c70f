// The game cameras: the fit to the screen's aspect, the focus at the start of a level, shakes, and
// world-to-screen conversion.
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/framework/BaseComponent.h"
#include "shell/GameCameraComponent.h"
#include "shell/GameEntry.h"
#include "shell/GameSceneComponent.h"
#include "support/AppHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using platform::Vec3;

namespace {

// Checks the size calculation on its own: the component is created without a scene or any camera,
// given a screen size, and asked for its four sizes. Only the ratio of height to width counts,
// which the three 16:9 rows show by giving equal results.
TEST(GameCameraTest, SizesFitTheScreensAspect)
{
    struct Case
    {
        float w, h;
        bool large;
        float game, bg, maxGame, maxBg;
    };
    // Between the 1920 and 2420 rows the sizes run in a straight line. A height of 2160 is 240 of
    // the 500 units up, or 0.48: the game size is 10 + 0.48 * 2 = 10.96, the background 15 + 0.48
    // = 15.48 and its maximum 19.5 + 0.48 * 0.4 = 19.692.
    const Case cases[] = {
        {1080, 1920, false, 10, 15, 13, 19.5f},
        {1080, 2160, true, 10.96f, 15.48f, 13.96f, 19.692f},
        {1080, 2420, true, 12, 16, 15, 19.9f},
        {720, 1280, false, 10, 15, 13, 19.5f}, // 16:9 at another resolution
        {540, 960, false, 10, 15, 13, 19.5f},  // the window's default
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        GameCameraComponent cam;
        cam.FitScreen(c.w, c.h);
        EXPECT_EQ(cam.IsLargeScreen, c.large);
        EXPECT_NEAR(cam.NormalGameSize(), c.game, 1e-4);
        EXPECT_NEAR(cam.NormalBgSize(), c.bg, 1e-4);
        EXPECT_NEAR(cam.MaxGameSize(), c.maxGame, 1e-4);
        EXPECT_NEAR(cam.MaxBgSize(), c.maxBg, 1e-4);
    }
}

// A board is fitted between the in-game screen's bars: a board that fits keeps the screen's own
// size, a tall one makes the camera zoom out (never past the smallest ball), and the camera moves
// to the board's middle by no more than its limit.
TEST(GameCameraTest, ABoardIsFittedBetweenTheBars)
{
    // Two opposite corners are enough to span the board's bounds.
    auto board = [](float minX, float maxX, float minY, float maxY) {
        BoardBounds b;
        b.Add({minX, minY}, 0);
        b.Add({maxX, maxY}, 0);
        return b;
    };
    struct Case
    {
        const char* what;
        float w, h;
        BoardBounds board;
        // Whether the fitted size exceeds the screen's own, and whether the whole board ends up
        // between the bars. The two are independent: the board too tall zooms out and still does
        // not fit, while the one far up is short enough not to zoom but out of reach of the
        // limited move.
        bool zooms;
        bool fits;
    };
    const Case cases[] = {
        {"a short board on the reference screen", 540, 960, board(-4, 4, -4, 7), false, true},
        {"a full-height board on the reference screen", 540, 960, board(-5, 5, -9, 9), true, true},
        {"a full-height board on a tablet", 768, 1024, board(-5, 5, -9, 9), true, true},
        {"a full-height board on a tall phone", 1080, 2400, board(-5, 5, -8.6f, 8.5f), false, true},
        {"a board too tall for the smallest ball", 768, 1024, board(-5, 5, -12, 12), true, false},
        {"a board far up the screen", 540, 960, board(-4, 4, 5, 12), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameCameraComponent cam;
        cam.FitScreen(c.w, c.h);
        // Has to be read before FitBoard, after which NormalGameSize() returns the fitted size.
        const float own = cam.NormalGameSize();
        cam.FitBoard(c.board);
        const BoardView& v = cam.BoardViewFitted();
        const BoardSafeArea area(c.w, c.h);
        EXPECT_EQ(v.Size > own + 1e-3f, c.zooms);
        EXPECT_GE(v.Size, own);
        // The screen's own size may already lie above the limit for the smallest ball. The camera
        // never zooms in, so the larger of the two is the bound.
        EXPECT_LE(v.Size, std::max(own, area.MaxSize()) + 1e-4f);
        EXPECT_FLOAT_EQ(cam.NormalGameSize(), v.Size);
        // The wide size at the start of a level stays 3 above the normal one, also after a fit.
        EXPECT_FLOAT_EQ(cam.MaxGameSize(), v.Size + 3);
        EXPECT_LE(std::fabs(v.Centre.x), BoardSafeArea::MaxPan);
        EXPECT_LE(std::fabs(v.Centre.y), BoardSafeArea::MaxPan);
        // The area between the bars, in world units for the fitted view. The board is compared
        // with it side by side, with a little slack for rounding.
        const BoardBounds safe = area.SafeRect(v);
        const bool inside = c.board.MinX >= safe.MinX - 1e-3f && c.board.MaxX <= safe.MaxX + 1e-3f &&
                            c.board.MinY >= safe.MinY - 1e-3f && c.board.MaxY <= safe.MaxY + 1e-3f;
        EXPECT_EQ(inside, c.fits);
    }
    // A ball on a tablet keeps at least a 25th of the screen's width.
    const BoardSafeArea tablet(768, 1024);
    // The view is twice the size high, and 768 / 1024 = 0.75 of that wide, so this is the ball's
    // share of the screen's width at the largest size allowed.
    EXPECT_NEAR(BoardSafeArea::BallDiameter / (2 * tablet.MaxSize() * 0.75f), BoardSafeArea::MinBallShare,
                1e-5);
}

// Boots the whole app, switches to the game scene and fetches the real cameras, for the behaviour
// that needs them: focus, shakes and screen positions.
class SceneCameraTest : public testing::Test
{
protected:
    // The options come in through the constructor because the harness is built from them as a
    // member, before SetUp runs.
    explicit SceneCameraTest(AppHarnessOptions o = {}) : h(o) {}
    void SetUp() override
    {
        ASSERT_TRUE(h.bootToMenu());
        cameras = GameEntry::GameCamera();
        ASSERT_NE(cameras, nullptr);
        ASSERT_NE(cameras->GameCamera(), nullptr);
        // The game scene is shown first, then its cameras are looked up.
        GameEntry::GameScene()->ShowGame();
        game = cameras->GameCamera();
        bg = findCamera("SceneRoot/InGameObject/GameEnvironment/BgCamera");
        topBg = findCamera("SceneRoot/InGameObject/GameEnvironment/BgTopCamera");
        ASSERT_NE(bg, nullptr);
        ASSERT_NE(topBg, nullptr);
    }
    platform::Camera* findCamera(const char* path) const
    {
        platform::GameObject* o = h.engine().scene().find(path);
        return o != nullptr ? o->getComponent<platform::Camera>() : nullptr;
    }

    AppHarness h;
    // All four pointers are borrowed from the app and valid as long as the harness.
    GameCameraComponent* cameras = nullptr;
    platform::Camera* game = nullptr;
    platform::Camera* bg = nullptr;
    platform::Camera* topBg = nullptr;
};

// A function, since the options must be complete when they are passed to the base class
// constructor. The size is that of the second row in the size table, so its numbers return in the
// test below.
AppHarnessOptions tallScreen()
{
    AppHarnessOptions o;
    o.width = 1080;
    o.height = 2160;
    return o;
}

class TallScreenCameraTest : public SceneCameraTest
{
protected:
    TallScreenCameraTest() : SceneCameraTest(tallScreen()) {}
};

TEST_F(TallScreenCameraTest, TheLevelStartsWideAndFocusesOnScaledTime)
{
    EXPECT_TRUE(cameras->IsLargeScreen);
    // Puts the cameras at their maximum sizes, from which the focus moves in to the normal ones.
    cameras->InitCamera();
    EXPECT_NEAR(game->orthographicSize(), 13.96f, 1e-4);
    EXPECT_NEAR(bg->fieldOfView(), 19.692f, 1e-4);
    EXPECT_NEAR(topBg->fieldOfView(), 19.692f, 1e-4);

    cameras->StartFocus();
    EXPECT_FALSE(cameras->CheckFinishFocus());
    // A paused game holds the focus where it is.
    GameEntry::Base()->SetGameSpeed(0);
    h.step(20);
    EXPECT_NEAR(game->orthographicSize(), 13.96f, 1e-4);
    EXPECT_FALSE(cameras->CheckFinishFocus());
    GameEntry::Base()->SetGameSpeed(1);
    // The app's own steps drive the focus here; the test never calls FocusStep itself.
    ASSERT_TRUE(h.stepUntil([&] { return cameras->CheckFinishFocus(); }, 600, "the focus to finish"));
    // The tolerance is the reach within which a focus counts as finished, so the camera may stop
    // slightly short of 10.96.
    EXPECT_NEAR(game->orthographicSize(), 10.96f, 0.05f);
    EXPECT_NEAR(bg->fieldOfView(), 15.48f, 0.05f);
    EXPECT_FLOAT_EQ(topBg->fieldOfView(), bg->fieldOfView());
}

TEST_F(SceneCameraTest, AFocusThatStartsWithinReachFinishesOnItsFirstStep)
{
    struct Case
    {
        float gameOffset, bgOffset;
        bool finishes;
    };
    // Both cameras must be within 0.05 of their targets, on either side. 0.04 and -0.049 finish at
    // once, while 0.06 on one camera is enough to keep the focus running even if the other is
    // exactly there.
    const Case cases[] = {{0.04f, -0.049f, true}, {0, 0, true}, {0.06f, 0, false}, {0, -0.06f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.gameOffset) + ", " + std::to_string(c.bgOffset));
        const float gameStart = cameras->NormalGameSize() + c.gameOffset;
        const float bgStart = cameras->NormalBgSize() + c.bgOffset;
        game->setOrthographicSize(gameStart);
        bg->setFieldOfView(bgStart);
        cameras->StartFocus();
        // FocusStep returns true while there is more to do, the opposite of CheckFinishFocus.
        EXPECT_EQ(cameras->FocusStep(1.0f / 60), !c.finishes);
        EXPECT_EQ(cameras->CheckFinishFocus(), c.finishes);
        if (c.finishes) {
            EXPECT_FLOAT_EQ(game->orthographicSize(), gameStart) << "a finished focus moves nothing";
            EXPECT_FLOAT_EQ(bg->fieldOfView(), bgStart);
        }
        // Runs an unfinished focus to its end, so that the next case does not start in the middle
        // of it. For a finished one the first call returns false.
        while (cameras->FocusStep(1.0f / 60)) {
        }
    }
}

TEST_F(SceneCameraTest, ScreenPositionsNeedTheGameCamera)
{
    const Vec3 world{1, 2, 0};
    Vec3 expected = game->worldToScreenPoint(world);
    EXPECT_EQ(cameras->GetScreePos(world), expected);
    // Makes sure the true answer is not zero, as otherwise the check after Release could not tell
    // the two apart.
    EXPECT_NE(expected, (Vec3{0, 0, 0}));
    // From here on the component has no game camera: a position becomes zero and a shake does not
    // start.
    cameras->Release();
    EXPECT_EQ(cameras->GetScreePos(world), (Vec3{0, 0, 0}));
    // Nothing to shake either.
    cameras->Shake(0.4f, 0.2f);
    EXPECT_FALSE(cameras->InShaking());
}

TEST_F(SceneCameraTest, OverlappingShakesEndAtTheCamerasHome)
{
    struct Case
    {
        float first, second; // durations; the second starts while the first runs
    };
    // The second shake outlasts the first, ends before it, or has the same length.
    const Case cases[] = {{0.4f, 0.8f}, {0.8f, 0.2f}, {0.3f, 0.3f}};
    // Read before any shake. The comparisons at the end are exact, so a second shake that took the
    // displaced position for its home would fail them.
    const Vec3 home = game->transform().position();
    const Vec3 bgHome = bg->transform().position();
    const Vec3 topBgHome = topBg->transform().position();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + " then " + std::to_string(c.second));
        cameras->Shake(c.first, 0.4f);
        EXPECT_TRUE(cameras->InShaking());
        // Short enough to leave the first shake running in each case, the shortest being 0.3 s.
        h.step(6);
        EXPECT_NE(game->transform().position(), home) << "the camera should be off its home by now";
        cameras->Shake(c.second, 0.3f);
        ASSERT_TRUE(h.stepUntil([&] { return !cameras->InShaking(); }, 120, "the shakes to end"));
        EXPECT_EQ(game->transform().position(), home);
        EXPECT_EQ(bg->transform().position(), bgHome);
        EXPECT_EQ(topBg->transform().position(), topBgHome);
    }
}

TEST_F(SceneCameraTest, TheGameMayShutDownInTheMiddleOfAShake)
{
    // Far longer than the three steps that follow, so the shake is sure to be running at the end.
    cameras->Shake(0.8f, 0.4f);
    h.step(3);
    EXPECT_TRUE(cameras->InShaking());
    // The harness goes now, with the shake still running on the camera.
}

} // namespace
