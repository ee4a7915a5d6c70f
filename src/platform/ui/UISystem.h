#pragma once
// The UI's per-frame work, for every enabled canvas: lay out (root canvases to the screen, layout
// elements, rectangles synced with their transforms), the draw list in sorting order, the raycast
// over it, and pointer events from the engine's input (press, release, click, drag).
//
// Draw order: sorting roots (root canvases and nested canvases that override sorting) by sorting
// order, ties in the order they were found; within one, depth-first in sibling order. Raycasts walk
// the same list backwards: the topmost raycast target under the point wins, unless a canvas group
// above it does not block raycasts or a clipper above it cuts the point off.
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Math.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIEvents.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Canvas;
class Graphic;
class RenderSystem;
class Selectable;
class Scene;
class UIDrawTarget;
class UITextMeasurer;

struct UIRaycastHit
{
    Graphic* graphic = nullptr;
    GameObject* gameObject = nullptr;
    Canvas* canvas = nullptr; // the sorting root it was drawn under
    explicit operator bool() const { return graphic != nullptr; }
};

class UISystem
{
public:
    static constexpr float kDragThreshold = 10; // screen pixels before a press turns into a drag

    static UISystem& get();

    // Logical screen size; root canvases are scaled to it.
    void setScreenSize(Vec2 size);
    Vec2 screenSize() const { return screenSize_; }

    // Canvases and selectables register themselves while enabled.
    void registerCanvas(Canvas* c);
    void unregisterCanvas(Canvas* c);
    void registerSelectable(Selectable* s);
    void unregisterSelectable(Selectable* s);
    const std::vector<Canvas*>& canvases() const { return canvases_; }

    // Root canvases to the screen, layout elements, rectangles, selectable looks, the draw list.
    void layout();

    // The topmost raycast target under the screen point (after a fresh layout).
    UIRaycastHit raycast(Vec2 screenPos);
    bool IsPointerOverUI(Vec2 screenPos) { return static_cast<bool>(raycast(screenPos)); }

    // Turns this frame's touches (the mouse is touch 0) into pointer events.
    void processInput(const Input& input);
    // One pointer change; processInput calls it, tests may too.
    void pointerDown(int pointerId, Vec2 pos, int button = 0);
    void pointerMove(int pointerId, Vec2 pos);
    void pointerUp(int pointerId, Vec2 pos, bool canceled = false);
    // The mouse wheel turned over a screen point.
    void scroll(Vec2 pos, Vec2 delta);
    // Pointers pressed now.
    int activePointerCount() const { return static_cast<int>(pointers_.size()); }

    // Draws every canvas in order (after layout()).
    void draw(UIDrawTarget& target);
    // Draws the UI in the render system's overlay pass and measures text with its fonts.
    void attachRenderer(RenderSystem& render, int order = 100);
    void detachRenderer();

    // Forgets every pointer and registration (tests, shutdown).
    void reset();

    // Typed text goes to one receiver at a time (an input field with the focus). The host turns the
    // platform's text entry on and off (the backend's keyboard or input method).
    using TextInputHost = std::function<void(bool on, Rect area)>;
    void setTextInputHost(TextInputHost host) { textHost_ = std::move(host); }
    void focusTextInput(IUITextInputReceiver* receiver);
    // Drops the focus if the receiver has it (it is going away); it hears no OnFocusLost.
    void releaseTextInput(IUITextInputReceiver* receiver);
    IUITextInputReceiver* focusedTextInput() const { return textFocus_; }

    struct DrawItem
    {
        Graphic* graphic;
        UIDrawState state;
        bool blocksRaycasts;
        int root; // index into sortingRoots_
    };
    const std::vector<DrawItem>& drawList() const { return items_; }

private:
    struct SortingRoot
    {
        Canvas* canvas;
        int order;
        int seq;
        int begin, end; // range in items_
    };
    struct WalkState
    {
        float alpha;
        bool blocks;
        bool clipped;
        Rect clip;
    };
    struct PointerState
    {
        PointerEventData data;
        Scene* scene = nullptr;
    };
    void buildDrawList();
    void walk(GameObject& go, WalkState st, int rootIndex, bool isRoot);
    PointerState* findPointer(int id);
    GameObject* resolve(const PointerState& p, ObjectRef ref) const;

    Vec2 screenSize_{540, 960};
    std::vector<Canvas*> canvases_;
    std::vector<Selectable*> selectables_;
    std::vector<SortingRoot> roots_;
    std::vector<SortingRoot> pendingRoots_;
    std::vector<DrawItem> items_;
    std::vector<int> order_;         // sorting roots in draw order
    std::vector<GameObject*> chain_; // scratch
    std::vector<PointerState> pointers_;
    int seq_ = 0;
    RenderSystem* render_ = nullptr;
    int passId_ = 0;
    std::unique_ptr<UITextMeasurer> measurer_;
    IUITextInputReceiver* textFocus_ = nullptr;
    TextInputHost textHost_;
    std::string lastComposition_;
};

// Handlers of an event kind: the nearest object from `start` upward that has an enabled component
// implementing T (nullptr when none).
template <class T> GameObject* findEventHandler(GameObject* start)
{
    for (GameObject* o = start; o != nullptr; o = o->parent())
        for (auto& c : o->components())
            if (c->isActiveAndEnabled() && dynamic_cast<T*>(c.get()) != nullptr)
                return o;
    return nullptr;
}

} // namespace platform
