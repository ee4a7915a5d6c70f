#pragma once
// Input state for one frame: touches (the mouse is a touch too), keys, mouse buttons and gamepads.
// Positions are in the engine's screen space: logical pixels, origin at the bottom-left, y up.
#include "platform/engine/Backend.h"
#include "platform/engine/Math.h"

#include <array>
#include <bitset>
#include <string>
#include <vector>

namespace platform {

enum class TouchPhase
{
    Began,
    Moved,
    Stationary,
    Ended,
    Canceled,
};

struct Touch
{
    int fingerId = 0; // 0 is the mouse; fingers are 1, 2, ...
    Vec2 position{};
    Vec2 deltaPosition{}; // movement since the last frame
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1; // 2 for the second quick tap at the same spot, and so on
};

// Same order as the SDL game controller buttons, so the backend passes the index through.
enum class GamepadButton
{
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count
};

class Input
{
public:
    static constexpr float kMultiTapSeconds = 0.4f;
    static constexpr float kMultiTapDistance = 30.0f; // logical pixels
    static constexpr int kMouseButtons = 3;           // 0 left, 1 right, 2 middle

    Input();

    // Called by the engine: beginFrame before the frame's events, then every event.
    void beginFrame(double unscaledTime = 0);
    void handleEvent(const PlatformEvent& e);
    // Logical screen size, needed to flip y to a bottom-left origin.
    void setScreenSize(Vec2 size) { screenSize_ = size; }
    Vec2 screenSize() const { return screenSize_; }
    // Ends every touch as Canceled (the app went to the background, or focus was lost).
    void cancelAllTouches();

    // Touches: a touch that ended stays in the list for the frame it ended in.
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& getTouch(int index) const { return touches_.at(static_cast<std::size_t>(index)); }
    const std::vector<Touch>& touches() const { return touches_; }

    // Mouse: button 0 also follows the first finger, as the game treats a tap like a click.
    Vec2 mousePosition() const { return mousePosition_; }
    bool getMouseButton(int button) const;
    bool getMouseButtonDown(int button) const;
    bool getMouseButtonUp(int button) const;
    Vec2 mouseScrollDelta() const { return scrollDelta_; }

    bool getKey(Key k) const { return keys_.test(index(k)); }
    bool getKeyDown(Key k) const { return keysDown_.test(index(k)); }
    bool getKeyUp(Key k) const { return keysUp_.test(index(k)); }
    bool anyKeyDown() const { return keysDown_.any(); }

    // Text typed this frame (UTF-8; input methods deliver their committed text here) and the input
    // method's composition in progress (shown by the field, not yet part of its text).
    const std::string& textInput() const { return textInput_; }
    const std::string& composition() const { return composition_; }

    // Gamepads by the backend's id, in the order they were connected.
    const std::vector<int>& connectedGamepads() const { return gamepadIds_; }
    bool isGamepadConnected(int id) const;
    bool getGamepadButton(int id, GamepadButton b) const;
    bool getGamepadButtonDown(int id, GamepadButton b) const;
    bool getGamepadButtonUp(int id, GamepadButton b) const;

private:
    static constexpr int kGamepadButtons = 32;
    struct PadState
    {
        int id = 0;
        std::bitset<kGamepadButtons> held, down, up;
    };
    static std::size_t index(Key k) { return static_cast<std::size_t>(k); }
    Vec2 flip(Vec2 topLeft) const { return {topLeft.x, screenSize_.y - topLeft.y}; }
    // A pointer change waiting for a later frame: a press and release within one frame is seen as
    // Began in one frame and Ended in the next, never lost.
    struct PointerOp
    {
        PlatformEventType type;
        int fingerId;
        Vec2 position; // bottom-left origin
    };
    Touch* findTouch(int fingerId);
    bool hasDeferred(int fingerId) const;
    // Applies the change, or returns false when it must wait for the next frame.
    bool applyPointer(const PointerOp& op);
    void endTouch(Touch& t, Vec2 pos, TouchPhase phase);
    PadState* pad(int id);
    const PadState* pad(int id) const;
    void setMouseButton(int button, bool down);

    Vec2 screenSize_{540, 960};
    double now_ = 0;
    std::vector<Touch> touches_;
    std::vector<PointerOp> deferred_, replay_;
    int primaryFinger_ = -1; // the finger that drives mouse button 0
    Vec2 mousePosition_{};
    Vec2 scrollDelta_{};
    std::array<bool, kMouseButtons> mouseHeld_{}, mouseDown_{}, mouseUp_{};
    std::bitset<static_cast<std::size_t>(Key::Count)> keys_, keysDown_, keysUp_;
    std::string textInput_;
    std::string composition_;
    std::vector<int> gamepadIds_;
    std::vector<PadState> pads_;
    // Where and when the last tap ended, for tapCount.
    double lastTapTime_ = -1;
    Vec2 lastTapPosition_{};
    int lastTapCount_ = 0;
};

} // namespace platform
