/*
 * Feeds hand-made platform events into Input and checks what game code would then poll: touches,
 * mouse buttons, keys and gamepads. The order matters: frame() opens a frame, which ages phases
 * and drops one-frame edges such as getMouseButtonDown, and the events handled after it belong to
 * that frame. Events carry positions measured from the top left, while Input answers from the
 * bottom left, so the expected y values are 960 minus the y that went in.
 */
#include "platform/engine/Input.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// The defaults describe the main mouse button: pointer 0, no touch, button 0. Finger tests pass
// their own id and set touch to true.
PlatformEvent pointer(PlatformEventType type, Vec2 topLeft, int id = 0, bool touch = false, int button = 0)
{
    PlatformEvent e;
    e.type = type;
    e.position = topLeft;
    e.pointerId = id;
    e.isTouch = touch;
    e.button = button;
    return e;
}

PlatformEvent key(PlatformEventType type, Key k)
{
    PlatformEvent e;
    e.type = type;
    e.key = k;
    return e;
}

class InputTest : public ::testing::Test
{
protected:
    // The height is needed to flip y, so it has to be set before the first pointer event.
    InputTest() { input.setScreenSize({540, 960}); }
    // Time stands still at 0 unless a test passes a value, which only the double tap test does.
    void frame(double t = 0) { input.beginFrame(t); }
    Input input;
};

} // namespace

TEST_F(InputTest, MousePressIsOneTouchBeganThenEndedWithYFlipped)
{
    frame();
    input.handleEvent(pointer(PlatformEventType::PointerDown, {100, 60}));
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.getTouch(0).fingerId, 0);
    EXPECT_EQ(input.getTouch(0).position, (Vec2{100, 900})); // bottom-left origin
    EXPECT_TRUE(input.getMouseButtonDown(0));
    EXPECT_TRUE(input.getMouseButton(0));
    EXPECT_EQ(input.mousePosition(), (Vec2{100, 900}));

    frame();
    ASSERT_EQ(input.touchCount(), 1);
    // With no event in the new frame the held touch turns from Began to Stationary, and the button
    // stays held without counting as pressed again.
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Stationary);
    EXPECT_FALSE(input.getMouseButtonDown(0));
    input.handleEvent(pointer(PlatformEventType::PointerMove, {110, 50}));
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Moved);
    // The pointer went up the screen, from y 60 to 50 as sent, which is 900 to 910 after the flip,
    // so the y delta is +10 and not -10.
    EXPECT_EQ(input.getTouch(0).deltaPosition, (Vec2{10, 10}));

    frame();
    input.handleEvent(pointer(PlatformEventType::PointerUp, {110, 50}));
    ASSERT_EQ(input.touchCount(), 1);
    // A released touch stays in the list for the frame of its release so that Ended can be read,
    // and is gone in the next.
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(input.getMouseButtonUp(0));
    EXPECT_FALSE(input.getMouseButton(0));

    frame();
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_FALSE(input.getMouseButtonUp(0));
}

TEST_F(InputTest, PressAndReleaseInOneFrameIsSeenOverTwoFrames)
{
    frame();
    input.handleEvent(pointer(PlatformEventType::PointerDown, {10, 10}));
    input.handleEvent(pointer(PlatformEventType::PointerUp, {12, 10}));
    ASSERT_EQ(input.touchCount(), 1);
    // The release is already in but held back. Otherwise code that polls once a frame would see
    // Ended without ever seeing Began.
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(input.getMouseButton(0));

    frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Ended);
    // The held release keeps its own position: x 12, and 960 - 10 = 950.
    EXPECT_EQ(input.getTouch(0).position, (Vec2{12, 950}));
    EXPECT_TRUE(input.getMouseButtonUp(0));

    // A second press right after, still within the same frame as the release, waits its turn.
    input.handleEvent(pointer(PlatformEventType::PointerDown, {12, 10}));
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Ended);
    frame(0.1);
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Began);
    // The second press comes 0.1 after the first and at nearly the same place, so it counts as the
    // second tap of a pair.
    EXPECT_EQ(input.getTouch(0).tapCount, 2);
}

TEST_F(InputTest, FingersAreTouchesAndTheFirstDrivesMouseButtonZero)
{
    frame();
    input.handleEvent(pointer(PlatformEventType::PointerDown, {100, 100}, 1, true));
    input.handleEvent(pointer(PlatformEventType::PointerDown, {200, 200}, 2, true));
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.getTouch(0).fingerId, 1);
    EXPECT_EQ(input.getTouch(1).fingerId, 2);
    EXPECT_TRUE(input.getMouseButtonDown(0));
    // The mouse follows finger 1, at 960 - 100 = 860, and ignores the later finger at 200.
    EXPECT_EQ(input.mousePosition(), (Vec2{100, 860}));

    frame();
    input.handleEvent(pointer(PlatformEventType::PointerUp, {200, 200}, 2, true));
    EXPECT_TRUE(input.getMouseButton(0)); // the second finger is not the mouse
    input.handleEvent(pointer(PlatformEventType::PointerUp, {100, 100}, 1, true));
    EXPECT_TRUE(input.getMouseButtonUp(0));
    frame();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputTest, OtherMouseButtonsAreNotTouches)
{
    frame();
    input.handleEvent(pointer(PlatformEventType::PointerDown, {5, 5}, 0, false, 1));
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_TRUE(input.getMouseButtonDown(1));
    // No button 0 is held, so the move only shifts the mouse position to 960 - 6 = 954 and creates
    // no touch.
    input.handleEvent(pointer(PlatformEventType::PointerMove, {6, 6}));
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_EQ(input.mousePosition(), (Vec2{6, 954}));
}

TEST_F(InputTest, CancelEndsTouchesAsCanceled)
{
    frame();
    input.handleEvent(pointer(PlatformEventType::PointerDown, {5, 5}, 1, true));
    frame();
    // The canceled touch can still be read in this frame, while the mouse button it was driving is
    // up at once.
    input.cancelAllTouches();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Canceled);
    EXPECT_FALSE(input.getMouseButton(0));
    // The release that follows finds no touch and changes nothing.
    frame();
    input.handleEvent(pointer(PlatformEventType::PointerUp, {5, 5}, 1, true));
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputTest, KeysAndGamepads)
{
    frame();
    input.handleEvent(key(PlatformEventType::KeyDown, Key::Escape));
    input.handleEvent(key(PlatformEventType::KeyDown, Key::Escape)); // a repeat is not a new press
    EXPECT_TRUE(input.getKeyDown(Key::Escape));
    EXPECT_TRUE(input.getKey(Key::Escape));
    frame();
    EXPECT_FALSE(input.getKeyDown(Key::Escape));
    EXPECT_TRUE(input.getKey(Key::Escape));
    input.handleEvent(key(PlatformEventType::KeyUp, Key::Escape));
    // Within the frame of the release both answers hold: the up edge is set and the key no longer
    // counts as held.
    EXPECT_TRUE(input.getKeyUp(Key::Escape));
    EXPECT_FALSE(input.getKey(Key::Escape));

    PlatformEvent added;
    added.type = PlatformEventType::GamepadAdded;
    added.gamepadId = 7;
    input.handleEvent(added);
    EXPECT_EQ(input.connectedGamepads(), std::vector<int>{7});
    // Copying the added event carries gamepad id 7 over. Gamepads are queried by this id and not
    // by their place in the list.
    PlatformEvent press = added;
    press.type = PlatformEventType::GamepadButtonDown;
    press.button = static_cast<int>(GamepadButton::A);
    input.handleEvent(press);
    EXPECT_TRUE(input.getGamepadButtonDown(7, GamepadButton::A));
    EXPECT_TRUE(input.getGamepadButton(7, GamepadButton::A));
    EXPECT_FALSE(input.getGamepadButton(7, GamepadButton::B));
    PlatformEvent removed = added;
    removed.type = PlatformEventType::GamepadRemoved;
    input.handleEvent(removed);
    EXPECT_TRUE(input.connectedGamepads().empty());
    // No button-up event was sent for A. Removing the pad has to drop its held buttons, or A would
    // seem pressed for good.
    EXPECT_FALSE(input.getGamepadButton(7, GamepadButton::A));
}
