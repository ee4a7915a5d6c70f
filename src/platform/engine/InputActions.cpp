/*
 * Turns each frame's touches into Started, Performed and Canceled callbacks for named actions
 * loaded from JSON. FromJson builds an asset that owns its maps, which own their actions; maps
 * start disabled, so nothing is reported until Enable is called. An update runs from the asset
 * through the enabled maps to their actions, and an action calls its callback directly while it
 * walks its bindings. An action remembers the finger it follows from one update to the next, so
 * update has to run every frame: a touch is in its Began or Ended phase for one frame only.
 */
#include "platform/engine/InputActions.h"

#include "platform/engine/Input.h"
#include "platform/engine/LoadLimits.h"

#include <nlohmann/json.hpp>

namespace platform {

namespace {
// The pointer an action follows: the first touch in the list (the mouse is touch 0).
const Touch* firstTouch(const Input& input, int fingerId)
{
    // A negative fingerId matches whichever touch comes first. Zero cannot mean "any", because it
    // is the mouse's own id.
    for (const Touch& t : input.touches())
        if (fingerId < 0 || t.fingerId == fingerId)
            return &t;
    return nullptr;
}
} // namespace

// Forgets the followed press without telling the callback; name, bindings, callback and duration
// stay. Clearing hasLastPosition_ makes a Position binding report at its next update even if the
// pointer has not moved.
void InputAction::reset()
{
    pointer_ = -1;
    holdPerformed_ = false;
    hasLastPosition_ = false;
}

// Works on a copy of the context, so one context can serve several phases. The callback runs
// inside update, before the remaining bindings and actions are handled. Without a callback the
// press is still tracked and only the report is left out.
void InputAction::emit(InputActionPhase phase, const InputActionContext& base)
{
    if (!callback_)
        return;
    InputActionContext ctx = base;
    ctx.phase = phase;
    callback_(ctx);
}

// Position and DeltaY bindings need no followed pointer. Press and Tap bindings share the path
// below them, where interaction_ alone decides which phases are reported and when.
void InputAction::update(const Input& input, double now)
{
    for (Binding b : bindings_) {
        if (b == Binding::Position) {
            // Pass-through: reports the pointer whenever it moves (or on the first frame it is seen).
            Vec2 pos = input.mousePosition();
            if (const Touch* t = firstTouch(input, -1))
                pos = t->position;
            // The flag is needed because a fresh lastPosition_ is (0, 0), which is also a real
            // position: without it, a pointer first seen in that corner would go unreported.
            if (!hasLastPosition_ || !(pos == lastPosition_)) {
                lastPosition_ = pos;
                hasLastPosition_ = true;
                InputActionContext ctx;
                ctx.vector = pos;
                ctx.pointerPosition = pos;
                emit(InputActionPhase::Performed, ctx);
            }
            continue;
        }
        if (b == Binding::DeltaY) {
            const Touch* t = firstTouch(input, -1);
            // Purely sideways movement is ignored. A first touch that moved by (3, -5) reports
            // axis -5 and the whole delta as the vector.
            if (t != nullptr && t->phase == TouchPhase::Moved && t->deltaPosition.y != 0) {
                InputActionContext ctx;
                ctx.axis = t->deltaPosition.y;
                ctx.vector = t->deltaPosition;
                ctx.pointerPosition = t->position;
                ctx.pointerId = t->fingerId;
                emit(InputActionPhase::Performed, ctx);
            }
            continue;
        }
        // Press and tap bindings follow one pointer from its press to its release.
        const Touch* t = pointer_ >= 0 ? firstTouch(input, pointer_) : nullptr;
        if (pointer_ < 0) {
            // Only a touch in its Began phase is taken up, so a finger that was already down is
            // never adopted halfway through its press. While one finger is followed, later ones
            // are ignored.
            for (const Touch& c : input.touches())
                if (c.phase == TouchPhase::Began) {
                    t = &c;
                    break;
                }
            if (t == nullptr)
                continue;
            pointer_ = t->fingerId;
            pressedAt_ = now;
            holdPerformed_ = false;
            InputActionContext ctx;
            ctx.pointerPosition = t->position;
            ctx.vector = t->position;
            ctx.pointerId = t->fingerId;
            // Tap and Hold cannot be decided at the press, so they only announce it here.
            // PressOnRelease matches neither condition and stays silent until the release.
            if (interaction_ == Interaction::Hold || interaction_ == Interaction::Tap)
                emit(InputActionPhase::Started, ctx);
            if (interaction_ == Interaction::PressOnPress || interaction_ == Interaction::PressAndRelease ||
                interaction_ == Interaction::None)
                emit(InputActionPhase::Performed, ctx);
        }
        // The followed finger has left the list. An ended touch stays listed for its last frame,
        // so this is a release that no update saw, and the press is dropped without a callback.
        if (t == nullptr) {
            reset();
            continue;
        }
        InputActionContext ctx;
        ctx.pointerPosition = t->position;
        ctx.vector = t->position;
        ctx.pointerId = t->fingerId;
        bool released = t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled;
        // Fires once per press, in the first update at or past the duration. With a duration of
        // 0.5, a press at 10.0 performs at 10.5 if the finger is still down; a release seen in
        // that same update does not perform.
        if (interaction_ == Interaction::Hold && !holdPerformed_ && !released &&
            now - pressedAt_ >= duration_) {
            holdPerformed_ = true;
            emit(InputActionPhase::Performed, ctx);
        }
        if (!released)
            continue;
        bool canceled = t->phase == TouchPhase::Canceled;
        // The end of the press is reported by interaction. A touch canceled from outside, such as
        // by a loss of focus, never counts as Performed here.
        switch (interaction_) {
        case Interaction::PressOnRelease:
        case Interaction::PressAndRelease:
            emit(canceled ? InputActionPhase::Canceled : InputActionPhase::Performed, ctx);
            break;
        case Interaction::Tap:
            // With a longest press of 0.2, a press at 10.0 released at 10.15 is Performed, and one
            // released at 10.3 is Canceled.
            emit(!canceled && now - pressedAt_ <= duration_ ? InputActionPhase::Performed
                                                            : InputActionPhase::Canceled,
                 ctx);
            break;
        // For these, Performed belongs to the press or the hold time, so Canceled just marks the
        // end of the press. A hold that has already performed gets it too.
        case Interaction::Hold:
        case Interaction::None:
        case Interaction::PressOnPress:
            emit(InputActionPhase::Canceled, ctx);
            break;
        }
        reset();
    }
}

// Returns the first action with exactly this name, or nullptr. The map keeps ownership, so the
// pointer is valid only as long as the map.
InputAction* InputActionMap::findAction(const std::string& name)
{
    for (auto& a : actions_)
        if (a->name_ == name)
            return a.get();
    return nullptr;
}

void InputActionMap::Enable()
{
    // Enabling twice must not reset the actions, or a press in progress would be lost.
    if (enabled_)
        return;
    enabled_ = true;
    for (auto& a : actions_) {
        a->enabled_ = true;
        a->reset();
    }
}

// A press in progress is forgotten and its callback gets no Canceled, so a caller that began
// something on Started has to end it itself.
void InputActionMap::Disable()
{
    enabled_ = false;
    for (auto& a : actions_) {
        a->enabled_ = false;
        a->reset();
    }
}

void InputActionMap::update(const Input& input, double now)
{
    if (!enabled_)
        return;
    for (auto& a : actions_)
        if (a->enabled_)
            a->update(input, now);
}

// Like findAction, gives the first exact match, still owned by the asset.
InputActionMap* InputActionAsset::findActionMap(const std::string& name)
{
    for (auto& m : maps_)
        if (m->name_ == name)
            return m.get();
    return nullptr;
}

void InputActionAsset::update(const Input& input, double now)
{
    for (auto& m : maps_)
        m->update(input, now);
}

// Refuses the whole text at the first mistake: the partly built asset is freed on return and the
// reason goes to error if one was passed. On success error is left as it was.
std::unique_ptr<InputActionAsset> InputActionAsset::FromJson(const std::string& text, std::string* error)
{
    auto fail = [&](const std::string& why) -> std::unique_ptr<InputActionAsset> {
        if (error != nullptr)
            *error = why;
        return nullptr;
    };
    // Checked before parsing, so an oversized text costs no parsing time or memory.
    if (text.size() > limits::MaxFileBytes)
        return fail("the action map is too large");
    // The last argument turns off exceptions; malformed text gives a discarded value instead,
    // tested next.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object())
        return fail("the action map is not a JSON object");
    // Has to come before the value() call below, which throws when the key exists with another
    // type.
    if (doc.contains("name") && !doc["name"].is_string())
        return fail("the action map's name is not a text");
    if (!doc.contains("maps") || !doc["maps"].is_array())
        return fail("the action map has no \"maps\" array");
    auto asset = std::make_unique<InputActionAsset>();
    asset->name_ = doc.value("name", std::string());
    for (auto& jm : doc["maps"]) {
        if (!jm.is_object() || !jm.contains("name") || !jm["name"].is_string())
            return fail("a map has no name");
        auto map = std::make_unique<InputActionMap>();
        map->name_ = jm["name"].get<std::string>();
        if (!jm.contains("actions") || !jm["actions"].is_array())
            return fail("map '" + map->name_ + "' has no \"actions\" array");
        for (auto& ja : jm["actions"]) {
            if (!ja.is_object() || !ja.contains("name") || !ja["name"].is_string())
                return fail("an action of map '" + map->name_ + "' has no name");
            auto action = std::make_unique<InputAction>();
            action->name_ = ja["name"].get<std::string>();
            std::string where = "action '" + map->name_ + "/" + action->name_ + "'";
            // Buttons report press and release; pass-through actions report every change.
            if (ja.contains("type")) {
                const std::string type =
                    ja["type"].is_string() ? ja["type"].get<std::string>() : std::string();
                if (type != "button" && type != "passthrough" && type != "value")
                    return fail(where + " has an unknown type '" + (type.empty() ? ja["type"].dump() : type) +
                                "'");
            }
            // An action without a binding never fires: a typo in the map, not a choice.
            if (!ja.contains("bindings") || !ja["bindings"].is_array() || ja["bindings"].empty())
                return fail(where + " has no bindings");
            if (ja.contains("bindings") && ja["bindings"].is_array())
                for (auto& jb : ja["bindings"]) {
                    // A binding that is not a string becomes an empty path and so ends in the
                    // unknown-binding error.
                    std::string path = jb.is_string() ? jb.get<std::string>() : std::string();
                    if (path == "pointer/press")
                        action->bindings_.push_back(InputAction::Binding::Press);
                    else if (path == "pointer/position")
                        action->bindings_.push_back(InputAction::Binding::Position);
                    else if (path == "pointer/delta/y")
                        action->bindings_.push_back(InputAction::Binding::DeltaY);
                    else if (path == "pointer/tap")
                        action->bindings_.push_back(InputAction::Binding::Tap);
                    else
                        return fail(where + " has an unknown binding '" + path + "'");
                }
            // Without an interaction the action stays at None: Performed on press, Canceled on
            // release.
            if (ja.contains("interaction") && ja["interaction"].is_object()) {
                auto& ji = ja["interaction"];
                // A key of the wrong kind is refused here rather than thrown by the reader.
                for (const char* key : {"kind", "behavior"})
                    if (ji.contains(key) && !ji[key].is_string())
                        return fail(where + " has an interaction '" + key + "' that is not a text");
                // Accepts 0 to 3600 inclusive, which lets the value() calls below read the
                // durations without throwing.
                for (const char* key : {"maxDuration", "duration", "pressPoint"})
                    if (ji.contains(key) && (!ji[key].is_number() || !(ji[key].get<double>() >= 0) ||
                                             ji[key].get<double>() > 3600))
                        return fail(where + " has an interaction '" + key +
                                    "' that is not a time in seconds");
                // A missing kind reads as empty and is refused as unknown.
                std::string kind = ji.value("kind", std::string());
                if (kind == "press") {
                    std::string behavior = ji.value("behavior", std::string("press"));
                    action->interaction_ = behavior == "release" ? InputAction::Interaction::PressOnRelease
                                           : behavior == "pressAndRelease"
                                               ? InputAction::Interaction::PressAndRelease
                                               : InputAction::Interaction::PressOnPress;
                } else if (kind == "tap") {
                    action->interaction_ = InputAction::Interaction::Tap;
                    action->duration_ = ji.value("maxDuration", 0.2f);
                } else if (kind == "hold") {
                    action->interaction_ = InputAction::Interaction::Hold;
                    action->duration_ = ji.value("duration", 0.4f);
                } else
                    return fail(where + " has an unknown interaction '" + kind + "'");
            }
            map->actions_.push_back(std::move(action));
        }
        asset->maps_.push_back(std::move(map));
    }
    return asset;
}

} // namespace platform
