// Touches on the board, from the backend's pointer events through the action map and the physics
// ray to the game's gestures: fire, swap bullets, change seat, aim.
#include "shell/InputComponent.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Scene.h"
#include "platform/framework/UIComponent.h"
#include "shell/ColliderTag.h"
#include "shell/GameCameraComponent.h"
#include "shell/GameEntry.h"
#include "support/AppHarness.h"

#include <gtest/gtest.h>

using platform::Vec2;
using platform::Vec3;

namespace {

// Drives taps and slides through a fully booted app and checks which gesture events come out.
// SetUp boots to the menu, hangs recording handlers on four events of the input component and
// enables game play input with the game camera. Tests then send screen points through the harness,
// turning world points into screen points first, and read the results from the recorded lists and
// the swap count. Tests that tap the board close the open forms first, while the button test needs
// the menu left open.
class InputComponentTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(h.bootToMenu());
        input = GameEntry::Input();
        ASSERT_NE(input, nullptr);
        camera = GameEntry::GameCamera()->GameCamera();
        ASSERT_NE(camera, nullptr);
        input->onShoot.Add(this, [this](Vec2 p) { shots.push_back(p); });
        input->onChangeBullet.Add(this, [this] { ++bulletSwaps; });
        input->onChangeSeat.Add(this, [this](Vec2 p) { seats.push_back(p); });
        input->onShootRotate.Add(this, [this](Vec2 p) { aims.push_back(p); });
        input->EnableGamePlayInput(camera);
        h.step();
        // Aims reported while input was being enabled are dropped, so a non-empty list later comes
        // from the test's own frames.
        aims.clear();
    }
    // The board with no screen over it.
    void closeForms()
    {
        GameEntry::UI()->CloseAllLoadedUIForms();
        h.step();
        ASSERT_TRUE(h.openFormNames().empty());
    }
    void TearDown() override
    {
        // gtest runs TearDown even after a fatal assertion in SetUp, so a failed boot arrives here
        // with no component to unhook.
        if (input == nullptr)
            return;
        // The handlers capture this fixture, and the app outlives the recorded lists because it is
        // declared before them, so they are unhooked while the lists still exist.
        input->onShoot.RemoveAll(this);
        input->onChangeBullet.RemoveAll(this);
        input->onChangeSeat.RemoveAll(this);
        input->onShootRotate.RemoveAll(this);
    }
    // A board object with a box collider of that tag, centred on the point.
    platform::GameObject& collider(const std::string& tag, Vec3 at, platform::GameObject* parent = nullptr)
    {
        platform::GameObject& o = h.engine().scene().create("Test " + tag, parent);
        // The point is a local offset under a parent and a world position without one.
        if (parent != nullptr)
            o.transform().setLocalPosition(at);
        else
            o.transform().setPosition(at);
        platform::Collider2DDef def;
        def.tag = tag;
        o.addComponent<platform::BoxCollider2D>(Vec2{1.5f, 1.5f}, def);
        return o;
    }
    Vec2 screenOf(Vec3 world) const { return h.worldToScreen(world); }
    // Aims are left out on purpose: without the ray camera a touch must still aim while none of
    // these three gestures happens.
    bool anything() const { return !shots.empty() || bulletSwaps != 0 || !seats.empty(); }

    AppHarness h;
    InputComponent* input = nullptr;
    platform::Camera* camera = nullptr;
    std::vector<Vec2> shots, seats, aims;
    int bulletSwaps = 0;
};

void expectNear(Vec2 a, Vec2 b, const char* what)
{
    EXPECT_NEAR(a.x, b.x, 0.01f) << what;
    EXPECT_NEAR(a.y, b.y, 0.01f) << what;
}

TEST_F(InputComponentTest, ATapOnNothingFiresAtThatPointAndAims)
{
    closeForms();
    const Vec2 p = screenOf({-3, 5, 0});
    h.tapScreen(p);
    ASSERT_EQ(shots.size(), 1u);
    expectNear(shots[0], p, "the shot");
    ASSERT_FALSE(aims.empty());
    // Only the last aim is compared, so a tap may report several.
    expectNear(aims.back(), p, "the aim");
    EXPECT_EQ(bulletSwaps, 0);
    EXPECT_TRUE(seats.empty());
}

TEST_F(InputComponentTest, TheTagUnderTheTapDecidesTheGesture)
{
    closeForms();
    struct Case
    {
        std::string_view tag;
        int shots, swaps;
    };
    // Expected counts after one tap: a ball lets the shot through, the shooter swaps bullets
    // instead, and grass or an unrelated tag gives neither.
    const Case cases[] = {
        {ColliderTag::GrassCollier, 0, 0},
        {ColliderTag::BallCollider, 1, 0},
        {ColliderTag::ShooterCollider, 0, 1},
        {ColliderTag::MapLevelItemCollider, 0, 0}, // any other tag
    };
    const Vec3 at{2, -3, 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag));
        platform::GameObject& o = collider(std::string(c.tag), at);
        shots.clear();
        bulletSwaps = 0;
        h.tapWorld(at);
        EXPECT_EQ(static_cast<int>(shots.size()), c.shots);
        EXPECT_EQ(bulletSwaps, c.swaps);
        EXPECT_TRUE(seats.empty());
        if (c.shots == 1)
            expectNear(shots[0], screenOf(at), "a shot at a ball goes where the finger was");
        // The next case puts its collider at the same point, so this one must be gone before the
        // next tap.
        h.engine().scene().destroyImmediate(o);
    }
}

TEST_F(InputComponentTest, ATapOnASeatMovesToTheSeat)
{
    closeForms();
    // The collider sits two levels below the seat, off its centre.
    platform::GameObject& seat = h.engine().scene().create("Seat");
    seat.transform().setPosition({-2, -6, 0});
    platform::GameObject& holder = h.engine().scene().create("Holder", &seat);
    holder.transform().setLocalPosition({0.4f, 0.2f, 0});
    platform::GameObject& hit =
        collider(std::string(ColliderTag::ShooterSeatCollider), {0.3f, 0.3f, 0}, &holder);
    // The offsets add up to a tap at (-1.3, -5.5), while the seat is at (-2, -6) and the holder at
    // (-1.6, -5.8), so reporting the collider or its direct parent would fail.
    h.tapWorld(hit.transform().position());
    ASSERT_EQ(seats.size(), 1u);
    // This event carries a world position, unlike the shot and aim events, which carry screen
    // points.
    expectNear(seats[0], {-2, -6}, "the seat's own position");
    EXPECT_TRUE(shots.empty());
    EXPECT_EQ(bulletSwaps, 0);
}

TEST_F(InputComponentTest, ATouchOverAButtonNeitherFiresNorAims)
{
    const std::string path = "Content/Pages/HomePage/Play";
    platform::Rect r = h.screenRect("MenuForm", path);
    const Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
    h.tapScreen(centre);
    EXPECT_FALSE(anything());
    // Aims elsewhere are allowed, and an empty list passes; only a point inside the button's
    // rectangle fails.
    for (Vec2 a : aims)
        EXPECT_FALSE(r.contains(a)) << "aimed at the button (" << a.x << ", " << a.y << ")";
}

TEST_F(InputComponentTest, WithoutTheCameraShootDoesNothingWhileRotateStillAims)
{
    closeForms();
    // Another group's disable clears the shared camera; game play itself stays enabled.
    input->DisableSkillInput();
    ASSERT_TRUE(input->GamePlayEnabled());
    ASSERT_EQ(input->RayCamera(), nullptr);
    const Vec2 p{200, 300};
    h.tapScreen(p);
    EXPECT_FALSE(anything());
    ASSERT_FALSE(aims.empty());
    expectNear(aims.back(), p, "the aim");
}

TEST_F(InputComponentTest, TheShotIsWhereTheTriggeringFingerWas)
{
    closeForms();
    // A finger already resting on the screen when play begins is the touchscreen's first touch, but
    // the shot belongs to the finger that tapped.
    input->DisableGamePlayInput();
    const Vec2 resting{100, 150};
    // Pressed while game play input is off and stepped before it is enabled, so this touch is
    // already old when play begins. Finger 2 is never lifted, and the later touches use 3 and 4.
    h.touchDown(resting, 2);
    h.step(2);
    input->EnableGamePlayInput(camera);
    h.step();
    const Vec2 tap = screenOf({3, 4, 0});
    h.tapScreen(tap, 3);
    ASSERT_EQ(shots.size(), 1u);
    expectNear(shots[0], tap, "the shot");
    // A press that slides before it lifts fires where it lifted.
    shots.clear();
    const Vec2 from = screenOf({-1, 1, 0}), to = screenOf({1, -1, 0});
    h.touchDown(from, 4);
    // A step after each of press, move and release puts them in separate frames, so the slide is
    // seen as a slide.
    h.step();
    h.touchMove(to, 4);
    h.step();
    h.touchUp(to, 4);
    h.step();
    ASSERT_EQ(shots.size(), 1u);
    expectNear(shots[0], to, "the released position");
}

} // namespace
