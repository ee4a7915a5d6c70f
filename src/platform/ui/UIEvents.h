#pragma once
// Pointer events of the UI and the handler interfaces components implement to receive them. The
// UI system sends each event to the nearest object, from the touched graphic upward, that has an
// enabled component implementing the handler.
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

struct PointerEventData
{
    int pointerId = 0; // 0 is the mouse, fingers 1, 2, ...
    int button = 0;    // 0 primary
    Vec2 position{};   // screen pixels, origin bottom-left
    Vec2 delta{};      // since the last event of this pointer
    Vec2 pressPosition{};
    Vec2 scrollDelta{};       // mouse wheel notches (y > 0: away from the player)
    ObjectRef pointerPress;   // the object that took the press (has a down, up or click handler)
    ObjectRef pointerDrag;    // the object that takes drag events
    ObjectRef pointerCurrent; // the object under the pointer now (the raycast hit)
    bool dragging = false;
    bool eligibleForClick = false;
    bool used = false; // a handler may mark the event used
};

class IPointerDownHandler
{
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};

class IPointerUpHandler
{
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};

// A press and a release on the same object, without a drag taken by another object in between.
class IPointerClickHandler
{
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};

class IBeginDragHandler
{
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};

class IDragHandler
{
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};

class IEndDragHandler
{
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};

// The mouse wheel over the object (a scroll view under the pointer).
class IScrollHandler
{
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& e) = 0;
};

// Receives the named actions that layouts attach to buttons ("onClick": ["OnPauseButtonClick"]):
// the button offers each action to the components of its object and its ancestors, nearest first,
// until one returns true. Form logics implement it to bind layout buttons to their methods.
class IUIActionReceiver
{
public:
    virtual ~IUIActionReceiver() = default;
    virtual bool OnUIAction(const std::string& action, const std::string& argument, GameObject& sender) = 0;
};

// The control that takes typed text while it has the focus (an input field). The UI system hands it
// the frame's committed text, the input method's composition and the editing keys, and tells it when
// a press elsewhere takes the focus away.
class IUITextInputReceiver
{
public:
    virtual ~IUITextInputReceiver() = default;
    virtual void OnTextInput(std::string_view committed) = 0;
    virtual void OnTextComposition(std::string_view composition) = 0;
    virtual void OnBackspace() = 0;
    virtual void OnSubmit() = 0; // Enter
    virtual void OnFocusLost() = 0;
    virtual const GameObject& textInputObject() const = 0;
    // Where the input method's candidates should show (screen pixels).
    virtual Rect textInputArea() const = 0;
};

// A list of callbacks, as a button's onClick.
template <class... Args> class UIEvent
{
public:
    using Fn = std::function<void(Args...)>;
    // Returns an id for RemoveListener.
    int AddListener(Fn fn)
    {
        listeners_.push_back({++lastId_, std::move(fn)});
        return lastId_;
    }
    void RemoveListener(int id)
    {
        for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
            if (it->first == id) {
                listeners_.erase(it);
                return;
            }
    }
    void RemoveAllListeners() { listeners_.clear(); }
    std::size_t Count() const { return listeners_.size(); }
    // Listeners added or removed by a listener take effect from the next Invoke.
    void Invoke(Args... args) const
    {
        auto copy = listeners_;
        for (auto& l : copy)
            l.second(args...);
    }

private:
    std::vector<std::pair<int, Fn>> listeners_;
    int lastId_ = 0;
};

} // namespace platform
