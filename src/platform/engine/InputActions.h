#pragma once
// Input actions: named actions in named maps, bound to the unified pointer (mouse or touch), with
// press, tap and hold interactions, fed by an action-map JSON. Each enabled action reports its
// phases (started, performed, canceled) from the engine's Input state once per frame.
//
// Action-map JSON:
//   {"name": "...", "maps": [{"name": "GamePlay", "actions": [
//       {"name": "Shoot", "type": "button", "bindings": ["pointer/press"],
//        "interaction": {"kind": "press", "behavior": "release", "pressPoint": 0.01}},
//       {"name": "Rotate", "type": "passthrough", "bindings": ["pointer/position"]}]}]}
// Bindings: "pointer/press", "pointer/position", "pointer/delta/y", "pointer/tap".
// Interactions: press (behavior "press" | "release" | "pressAndRelease"), tap (maxDuration seconds),
// hold (duration seconds): started on press, performed once held that long, canceled on release.
#include "platform/engine/Math.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Input;

enum class InputActionPhase
{
    Started,
    Performed,
    Canceled,
};

struct InputActionContext
{
    InputActionPhase phase = InputActionPhase::Performed;
    Vec2 vector{};          // pointer position (screen space) or delta
    float axis = 0;         // delta y for axis bindings
    Vec2 pointerPosition{}; // where the pointer that caused this was, screen space
    int pointerId = 0;
};

class InputAction
{
public:
    using Callback = std::function<void(const InputActionContext&)>;
    const std::string& name() const { return name_; }
    bool enabled() const { return enabled_; }
    void setCallback(Callback cb) { callback_ = std::move(cb); }

private:
    friend class InputActionMap;
    friend class InputActionAsset;
    enum class Binding
    {
        Press,
        Position,
        DeltaY,
        Tap
    };
    enum class Interaction
    {
        None,
        PressOnPress,
        PressOnRelease,
        PressAndRelease,
        Tap,
        Hold
    };
    void update(const Input& input, double now);
    void emit(InputActionPhase phase, const InputActionContext& base);
    void reset();

    std::string name_;
    std::vector<Binding> bindings_;
    Interaction interaction_ = Interaction::None;
    float duration_ = 0.2f; // tap: longest press; hold: time to perform
    Callback callback_;
    bool enabled_ = false;
    // Pointer being followed by this action.
    int pointer_ = -1;
    double pressedAt_ = 0;
    bool holdPerformed_ = false;
    Vec2 lastPosition_{};
    bool hasLastPosition_ = false;
};

class InputActionMap
{
public:
    const std::string& name() const { return name_; }
    InputAction* findAction(const std::string& name);
    void Enable();
    void Disable();
    bool enabled() const { return enabled_; }
    void update(const Input& input, double now);

private:
    friend class InputActionAsset;
    std::string name_;
    std::vector<std::unique_ptr<InputAction>> actions_;
    bool enabled_ = false;
};

class InputActionAsset
{
public:
    // nullptr with the reason in `error` for JSON that is not a valid action map.
    static std::unique_ptr<InputActionAsset> FromJson(const std::string& text, std::string* error);
    const std::string& name() const { return name_; }
    InputActionMap* findActionMap(const std::string& name);
    // Runs every enabled map against this frame's input (`now` in unscaled seconds).
    void update(const Input& input, double now);

private:
    std::string name_;
    std::vector<std::unique_ptr<InputActionMap>> maps_;
};

} // namespace platform
