/*
 * Turns backend events into state that can be polled during a frame: touches with phases, held
 * buttons and keys, their down and up edges, text and gamepads. beginFrame() must run before the
 * frame's events, since it clears the edges and ages the touches; handleEvent() then applies each
 * event. Pointer changes pass through applyPointer(), and one that would hide a phase from the
 * frame waits in deferred_ until the next beginFrame() replays it. The left mouse button is finger
 * 0, and a primary finger drives that same button on touch screens.
 */
#include "platform/engine/Input.h"

#include <algorithm>

namespace platform {

Input::Input()
{
    // Room for the usual case, so normal frames allocate nothing; more than 16 entries still work
    // by growing.
    touches_.reserve(16);
    deferred_.reserve(16);
    replay_.reserve(16);
}

void Input::beginFrame(double unscaledTime)
{
    // Set first, because replayed presses and releases below use it for tap timing.
    now_ = unscaledTime;
    // Edges and text last one frame, while held state carries over. composition_ also stays, until
    // a later text event replaces or clears it.
    keysDown_.reset();
    keysUp_.reset();
    mouseDown_.fill(false);
    mouseUp_.fill(false);
    scrollDelta_ = {};
    textInput_.clear();
    for (auto& p : pads_) {
        p.down.reset();
        p.up.reset();
    }
    // Finished touches have had their frame of visibility. They must go before the replay, or a
    // waiting press of the same finger would be refused again.
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                  [](const Touch& t) {
                                      return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
                                  }),
                   touches_.end());
    // Began turns into Stationary before the replay, which is what lets a release held back last
    // frame go through now.
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    // Changes held back last frame come first, in their order.
    replay_.swap(deferred_);
    deferred_.clear();
    // Once an operation of a finger waits, its later ones queue behind it, while other fingers go
    // on. Example: two quick taps arriving in one frame show as Began, Ended, Began, Ended over
    // four frames.
    for (const PointerOp& op : replay_)
        if (hasDeferred(op.fingerId) || !applyPointer(op))
            deferred_.push_back(op);
    replay_.clear();
}

void Input::handleEvent(const PlatformEvent& e)
{
    switch (e.type) {
    case PlatformEventType::PointerDown:
    case PlatformEventType::PointerMove:
    case PlatformEventType::PointerUp: {
        Vec2 pos = flip(e.position);
        // The mouse is finger 0; touch ids are raised to at least 1 so that none is taken for the
        // mouse.
        int finger = e.isTouch ? std::max(1, e.pointerId) : 0;
        if (!e.isTouch) {
            mousePosition_ = pos;
            // Right and middle buttons are plain buttons; only the left one is a touch.
            if (e.type != PlatformEventType::PointerMove && e.button != 0) {
                // These take effect at once and are not deferred: pressed and released within one
                // frame, the button reports both down and up while no longer held.
                setMouseButton(e.button, e.type == PlatformEventType::PointerDown);
                break;
            }
        }
        PointerOp op{e.type, finger, pos};
        if (hasDeferred(finger) || !applyPointer(op))
            deferred_.push_back(op);
        break;
    }
    case PlatformEventType::Wheel:
        // Several wheel events in one frame add up.
        scrollDelta_ += e.delta;
        break;
    case PlatformEventType::TextInput:
        textInput_ += e.text;
        // Committed text ends the composition that led to it.
        composition_.clear();
        break;
    case PlatformEventType::TextEditing:
        composition_ = e.text;
        break;
    case PlatformEventType::KeyDown: {
        std::size_t k = index(e.key);
        // A key already held is ignored, so key repeat yields no second down edge.
        if (k < keys_.size() && !keys_.test(k)) {
            keys_.set(k);
            keysDown_.set(k);
        }
        break;
    }
    case PlatformEventType::KeyUp: {
        std::size_t k = index(e.key);
        if (k < keys_.size() && keys_.test(k)) {
            keys_.reset(k);
            keysUp_.set(k);
        }
        break;
    }
    case PlatformEventType::GamepadAdded:
        // gamepadIds_ and pads_ gain and lose entries together; the button case below relies on
        // that.
        if (!isGamepadConnected(e.gamepadId)) {
            gamepadIds_.push_back(e.gamepadId);
            pads_.push_back(PadState{e.gamepadId, {}, {}, {}});
        }
        break;
    case PlatformEventType::GamepadRemoved:
        // Held buttons vanish with the pad, and no up edge is reported for them.
        gamepadIds_.erase(std::remove(gamepadIds_.begin(), gamepadIds_.end(), e.gamepadId),
                          gamepadIds_.end());
        pads_.erase(std::remove_if(pads_.begin(), pads_.end(),
                                   [&](const PadState& p) { return p.id == e.gamepadId; }),
                    pads_.end());
        break;
    case PlatformEventType::GamepadButtonDown:
    case PlatformEventType::GamepadButtonUp: {
        if (e.button < 0 || e.button >= kGamepadButtons)
            break;
        if (!isGamepadConnected(e.gamepadId)) {
            gamepadIds_.push_back(e.gamepadId); // a pad we missed the arrival of
            pads_.push_back(PadState{e.gamepadId, {}, {}, {}});
        }
        // Not null: the id is in gamepadIds_ by now, so pads_ has its entry too.
        PadState* p = pad(e.gamepadId);
        auto b = static_cast<std::size_t>(e.button);
        if (e.type == PlatformEventType::GamepadButtonDown && !p->held.test(b)) {
            p->held.set(b);
            p->down.set(b);
        } else if (e.type == PlatformEventType::GamepadButtonUp && p->held.test(b)) {
            p->held.reset(b);
            p->up.set(b);
        }
        break;
    }
    default:
        break;
    }
}

void Input::cancelAllTouches()
{
    // Passing the touch's own position adds no movement. The touch stays listed as Canceled until
    // the next beginFrame(), and a left button it was holding is released.
    for (auto& t : touches_)
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled)
            endTouch(t, t.position, TouchPhase::Canceled);
    // Otherwise a press still waiting would begin a new touch in the next frame.
    deferred_.clear();
}

Touch* Input::findTouch(int fingerId)
{
    // The pointer is into touches_ and holds only until that vector is changed.
    for (auto& t : touches_)
        if (t.fingerId == fingerId)
            return &t;
    return nullptr;
}

bool Input::hasDeferred(int fingerId) const
{
    for (const auto& op : deferred_)
        if (op.fingerId == fingerId)
            return true;
    return false;
}

bool Input::applyPointer(const PointerOp& op)
{
    // A false result means that nothing was changed and the caller must queue the operation; true
    // means it was applied or can be dropped.
    Touch* t = findTouch(op.fingerId);
    switch (op.type) {
    case PlatformEventType::PointerDown: {
        if (t != nullptr) {
            // Ended this frame: the new press waits so the release is seen. Still down: a lost release,
            // treat the press as a move.
            if (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled)
                return false;
            return applyPointer({PlatformEventType::PointerMove, op.fingerId, op.position});
        }
        Touch nt;
        nt.fingerId = op.fingerId;
        nt.position = op.position;
        nt.phase = TouchPhase::Began;
        // Time runs from the last release to this press, both taken as frame times. A press soon
        // enough and near enough after a tap counted 1 gets 2, the next one 3; otherwise counting
        // starts again at 1.
        bool multiTap = lastTapTime_ >= 0 && now_ - lastTapTime_ <= kMultiTapSeconds &&
                        Vec2::distance(op.position, lastTapPosition_) <= kMultiTapDistance;
        nt.tapCount = multiTap ? lastTapCount_ + 1 : 1;
        touches_.push_back(nt);
        // A finger becomes primary only when there is none and the left button is up. Further
        // fingers leave the mouse state alone, and when the primary lifts, those still down are
        // not promoted.
        if (op.fingerId == 0) {
            setMouseButton(0, true);
        } else if (primaryFinger_ < 0 && !mouseHeld_[0]) {
            primaryFinger_ = op.fingerId;
            mousePosition_ = op.position;
            setMouseButton(0, true);
        }
        return true;
    }
    case PlatformEventType::PointerMove:
        if (t == nullptr)
            return true; // the mouse moving with no button held
        if (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled)
            return true;
        // Moves within a frame accumulate: from x 0 to 3 to 7 gives a delta of 7.
        t->deltaPosition += op.position - t->position;
        t->position = op.position;
        // A touch that began this frame keeps Began even if it also moves, so the press is not
        // missed; the movement still shows in its delta.
        if (t->phase == TouchPhase::Stationary)
            t->phase = TouchPhase::Moved;
        if (op.fingerId == primaryFinger_)
            mousePosition_ = op.position;
        return true;
    case PlatformEventType::PointerUp:
        if (t == nullptr)
            return true; // a release we never saw the press of
        if (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled)
            return true;
        if (t->phase == TouchPhase::Began)
            return false; // let the press be seen alone first
        endTouch(*t, op.position, TouchPhase::Ended);
        return true;
    default:
        return true;
    }
}

void Input::endTouch(Touch& t, Vec2 pos, TouchPhase phase)
{
    t.deltaPosition += pos - t.position;
    t.position = pos;
    t.phase = phase;
    // A canceled touch leaves the tap history as it was, so it never counts towards a multi-tap.
    if (phase == TouchPhase::Ended) {
        lastTapTime_ = now_;
        lastTapPosition_ = pos;
        lastTapCount_ = t.tapCount;
    }
    if (t.fingerId == 0) {
        setMouseButton(0, false);
    } else if (t.fingerId == primaryFinger_) {
        // Freed so that a later press can become primary.
        primaryFinger_ = -1;
        mousePosition_ = pos;
        setMouseButton(0, false);
    }
}

void Input::setMouseButton(int button, bool down)
{
    if (button < 0 || button >= kMouseButtons)
        return;
    auto b = static_cast<std::size_t>(button);
    // Edges are set only on a real change of the held state, so a repeated press or an unmatched
    // release has no effect.
    if (down && !mouseHeld_[b]) {
        mouseHeld_[b] = true;
        mouseDown_[b] = true;
    } else if (!down && mouseHeld_[b]) {
        mouseHeld_[b] = false;
        mouseUp_[b] = true;
    }
}

bool Input::getMouseButton(int button) const
{
    // A button number out of range reads as not pressed.
    return button >= 0 && button < kMouseButtons && mouseHeld_[static_cast<std::size_t>(button)];
}

bool Input::getMouseButtonDown(int button) const
{
    return button >= 0 && button < kMouseButtons && mouseDown_[static_cast<std::size_t>(button)];
}

bool Input::getMouseButtonUp(int button) const
{
    return button >= 0 && button < kMouseButtons && mouseUp_[static_cast<std::size_t>(button)];
}

bool Input::isGamepadConnected(int id) const
{
    return std::find(gamepadIds_.begin(), gamepadIds_.end(), id) != gamepadIds_.end();
}

Input::PadState* Input::pad(int id)
{
    for (auto& p : pads_)
        if (p.id == id)
            return &p;
    return nullptr;
}

const Input::PadState* Input::pad(int id) const
{
    for (const auto& p : pads_)
        if (p.id == id)
            return &p;
    return nullptr;
}

bool Input::getGamepadButton(int id, GamepadButton b) const
{
    const PadState* p = pad(id);
    // An unknown or removed pad reads as not pressed; the edge queries below do the same.
    return p && p->held.test(static_cast<std::size_t>(b));
}

bool Input::getGamepadButtonDown(int id, GamepadButton b) const
{
    const PadState* p = pad(id);
    return p && p->down.test(static_cast<std::size_t>(b));
}

bool Input::getGamepadButtonUp(int id, GamepadButton b) const
{
    const PadState* p = pad(id);
    return p && p->up.test(static_cast<std::size_t>(b));
}

} // namespace platform
