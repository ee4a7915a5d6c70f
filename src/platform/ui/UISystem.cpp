/*
 * Turns the registered canvases into one sorted draw list and routes touches, the wheel and typed
 * text to components. layout() sizes the root canvases and rebuilds items_, roots_ and order_;
 * draw() runs through that list forwards and raycast() backwards, so what is painted last is hit
 * first. Both call layout() themselves and so work from current positions. A press stores its
 * targets in pointers_ as references, and later moves and the release resolve them again, because
 * handlers may destroy objects in between.
 */
#include "platform/ui/UISystem.h"

#include "platform/engine/RenderSystem.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TextCache.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIDraw.h"
#include "platform/ui/UIText.h"

#include <algorithm>

namespace platform {

namespace {

template <class T> void addUnique(std::vector<T*>& v, T* p)
{
    // Registering twice leaves one entry, so a canvas does not become two roots in the draw list.
    if (std::find(v.begin(), v.end(), p) == v.end())
        v.push_back(p);
}

template <class T> void removeOne(std::vector<T*>& v, T* p)
{
    v.erase(std::remove(v.begin(), v.end(), p), v.end());
}

Rect intersect(Rect a, Rect b)
{
    // The overlap runs from the larger of the starts to the smaller of the ends: {0,0,100,100} and
    // {60,50,100,100} give {60,50,40,50}. Where they miss each other the size is held at 0 instead
    // of going negative.
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Calls `fn` on every enabled component of the object that implements T.
template <class T, class Fn> void execute(GameObject* go, Fn fn)
{
    if (go == nullptr)
        return;
    // Goes by index and reads the size again on each turn, because a handler may add components,
    // which would invalidate iterators.
    for (std::size_t i = 0; i < go->components().size(); ++i) {
        Component* c = go->components()[i].get();
        if (!c->isActiveAndEnabled())
            continue;
        if (auto* h = dynamic_cast<T*>(c))
            fn(*h);
    }
}

} // namespace

UISystem& UISystem::get()
{
    static UISystem system;
    return system;
}

void UISystem::setScreenSize(Vec2 size)
{
    screenSize_ = size;
}

void UISystem::registerCanvas(Canvas* c)
{
    addUnique(canvases_, c);
}

void UISystem::unregisterCanvas(Canvas* c)
{
    removeOne(canvases_, c);
}

void UISystem::registerSelectable(Selectable* s)
{
    addUnique(selectables_, s);
}

void UISystem::unregisterSelectable(Selectable* s)
{
    removeOne(selectables_, s);
}

void UISystem::reset()
{
    detachRenderer();
    canvases_.clear();
    selectables_.clear();
    roots_.clear();
    items_.clear();
    order_.clear();
    pointers_.clear();
    // The focused receiver is dropped without OnFocusLost, and the host callback is cleared with
    // it, so it has to be set again after a reset.
    textFocus_ = nullptr;
    textHost_ = nullptr;
    lastComposition_.clear();
}

void UISystem::focusTextInput(IUITextInputReceiver* receiver)
{
    if (receiver == textFocus_)
        return;
    if (IUITextInputReceiver* old = textFocus_) {
        // Cleared before the call, so that a releaseTextInput from inside OnFocusLost finds
        // nothing to release and returns.
        textFocus_ = nullptr;
        old->OnFocusLost();
    }
    textFocus_ = receiver;
    lastComposition_.clear();
    if (textHost_)
        textHost_(receiver != nullptr, receiver != nullptr ? receiver->textInputArea() : Rect{});
}

void UISystem::releaseTextInput(IUITextInputReceiver* receiver)
{
    if (receiver == nullptr || receiver != textFocus_)
        return;
    // Does not call OnFocusLost; a caller that takes the focus away from outside, as pointerDown
    // does, makes that call itself.
    textFocus_ = nullptr;
    lastComposition_.clear();
    if (textHost_)
        textHost_(false, {});
}

void UISystem::layout()
{
    // Root canvases take the screen size before the walk, since the rectangles below them are
    // synced from it.
    for (Canvas* c : canvases_)
        if (c->isActiveAndEnabled() && c->isRootCanvas())
            c->applyScreen(screenSize_);
    buildDrawList();
    for (std::size_t i = 0; i < selectables_.size(); ++i)
        selectables_[i]->refreshVisual();
}

// Adds one object and its children to the draw list, parents before children. st is passed by
// value, so what a group or clipper changes reaches its own subtree and not its siblings.
void UISystem::walk(GameObject& go, WalkState st, int rootIndex, bool isRoot)
{
    if (!go.activeSelf() || go.destroyed())
        return;
    const auto& comps = go.components();
    // Skipped for the root itself: a nested canvas walked as a root would otherwise queue itself
    // again without end.
    if (!isRoot)
        for (auto& c : comps)
            if (auto* canvas = dynamic_cast<Canvas*>(c.get());
                canvas && canvas->enabled() && canvas->overrideSorting()) {
                // Its own sorting root, walked after this one.
                roots_.push_back({canvas, canvas->sortingOrder(), seq_++, 0, 0});
                return;
            }
    // The rectangle is brought up to date before the layout elements run, and both come before the
    // children, which are placed relative to it.
    if (auto* rt = go.getComponent<RectTransform>())
        rt->sync();
    for (std::size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        if (!c->enabled())
            continue;
        if (auto* g = dynamic_cast<CanvasGroup*>(c)) {
            if (g->ignoreParentGroups()) {
                st.alpha = g->alpha();
                st.blocks = g->blocksRaycasts();
            } else {
                // Groups multiply: 0.5 inside 0.5 draws at 0.25. One group that blocks no raycasts
                // turns them off for everything below it, unless a deeper group ignores its
                // parents.
                st.alpha *= g->alpha();
                st.blocks = st.blocks && g->blocksRaycasts();
            }
        }
        if (auto* l = dynamic_cast<IUILayoutElement*>(c))
            l->layout();
    }
    // A separate pass, so the object's graphics get the alpha of its groups whatever the order of
    // its components.
    for (std::size_t i = 0; i < comps.size(); ++i)
        if (auto* g = dynamic_cast<Graphic*>(comps[i].get()); g && g->enabled())
            items_.push_back({g, UIDrawState{st.alpha, st.clipped, st.clip}, st.blocks, rootIndex});
    for (std::size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        Rect r;
        // Comes after the object's own graphics were added, so a clipper cuts its children but not
        // itself. Nested clippers narrow the area to their overlap.
        if (auto* clip = dynamic_cast<IUIClipper*>(c); clip && c->enabled() && clip->clipRect(r)) {
            st.clip = st.clipped ? intersect(st.clip, r) : r;
            st.clipped = true;
        }
    }
    for (std::size_t i = 0; i < go.children().size(); ++i)
        walk(*go.children()[i], st, rootIndex, false);
}

void UISystem::buildDrawList()
{
    items_.clear();
    roots_.clear();
    seq_ = 0;
    for (Canvas* c : canvases_)
        if (c->isActiveAndEnabled() && c->isRootCanvas())
            roots_.push_back({c, c->sortingOrder(), seq_++, 0, 0});
    for (std::size_t i = 0; i < roots_.size(); ++i) // grows as nested sorting roots are found
    {
        // Roots are reached by index throughout, because walk() may append to roots_ and move its
        // storage.
        GameObject& go = roots_[i].canvas->gameObject();
        WalkState st{1, true, false, {}};
        if (!go.activeInHierarchy()) {
            // An empty range keeps the root in the sort while draw() and raycast() find nothing in
            // it.
            roots_[i].begin = roots_[i].end = static_cast<int>(items_.size());
            continue;
        }
        // A nested root starts with what the groups and clippers above it make of it.
        std::vector<GameObject*>& chain = chain_;
        chain.clear();
        for (GameObject* p = go.parent(); p != nullptr; p = p->parent())
            chain.push_back(p);
        // The chain runs from the nearest parent up, so a group that ignores its parents ends the
        // group part: 0.5 below 0.8 gives 0.4, or stays 0.5 if the nearer one ignores the other.
        // Clippers further up still apply.
        bool groupsDone = false;
        for (GameObject* p : chain)
            for (auto& c : p->components()) {
                if (!c->enabled())
                    continue;
                if (auto* g = dynamic_cast<CanvasGroup*>(c.get()); g && !groupsDone) {
                    st.alpha *= g->alpha();
                    st.blocks = st.blocks && g->blocksRaycasts();
                    groupsDone = g->ignoreParentGroups();
                }
                Rect r;
                if (auto* clip = dynamic_cast<IUIClipper*>(c.get()); clip && clip->clipRect(r)) {
                    st.clip = st.clipped ? intersect(st.clip, r) : r;
                    st.clipped = true;
                }
            }
        roots_[i].begin = static_cast<int>(items_.size());
        walk(go, st, static_cast<int>(i), true);
        roots_[i].end = static_cast<int>(items_.size());
    }
    order_.resize(roots_.size());
    // order_ holds indices into roots_, so the roots and the rootIndex kept in the items stay
    // valid while the drawing order changes.
    for (std::size_t i = 0; i < order_.size(); ++i)
        order_[i] = static_cast<int>(i);
    // Ties are broken by the order found, so a plain sort is stable here; stable_sort would take a
    // scratch buffer from the heap every frame.
    std::sort(order_.begin(), order_.end(), [this](int a, int b) {
        const SortingRoot &ra = roots_[static_cast<std::size_t>(a)],
                          &rb = roots_[static_cast<std::size_t>(b)];
        // Sorting orders 0, 5, 0 found in that sequence give the indices 0, 2, 1: lower orders are
        // drawn first, and equal ones in the order found.
        if (ra.order != rb.order)
            return ra.order < rb.order;
        return ra.seq != rb.seq ? ra.seq < rb.seq : a < b;
    });
}

UIRaycastHit UISystem::raycast(Vec2 pos)
{
    layout();
    // Top root first, and the last item first within it, the reverse of draw(). The first graphic
    // that accepts the point wins.
    for (auto k = order_.rbegin(); k != order_.rend(); ++k) {
        const SortingRoot& root = roots_[static_cast<std::size_t>(*k)];
        for (int i = root.end - 1; i >= root.begin; --i) {
            const DrawItem& item = items_[static_cast<std::size_t>(i)];
            Graphic* g = item.graphic;
            if (!g->raycastTarget() || !item.blocksRaycasts)
                continue;
            if (item.state.clipped && !item.state.clip.contains(pos))
                continue;
            if (g->hitTest(pos))
                return {g, &g->gameObject(), root.canvas};
        }
    }
    return {};
}

void UISystem::draw(UIDrawTarget& target)
{
    layout();
    for (int k : order_) {
        const SortingRoot& root = roots_[static_cast<std::size_t>(k)];
        for (int i = root.begin; i < root.end; ++i) {
            const DrawItem& item = items_[static_cast<std::size_t>(i)];
            target.setClip(item.state.clipped ? &item.state.clip : nullptr);
            item.graphic->draw(target, item.state);
        }
    }
    // Leaves no clip behind for whatever is drawn after the UI through the same target.
    target.setClip(nullptr);
}

namespace {

// Text measured by the font engine; the estimate where it has no answer (no device, headless).
class TextCacheMeasurer : public UITextMeasurer
{
public:
    explicit TextCacheMeasurer(TextCache& cache) : cache_(cache) {}
    float lineWidth(std::string_view font, float px, std::string_view text) override
    {
        float w = text.empty() ? 0 : cache_.measure(font, px, text).x;
        // A width of 0 for text that is not empty means the cache had no answer; for empty text 0
        // is the right width and is kept.
        return w > 0 || text.empty() ? w : estimate_.lineWidth(font, px, text);
    }
    float lineHeight(std::string_view font, float px) override
    {
        float h = cache_.lineHeight(font, px);
        return h > 0 ? h : estimate_.lineHeight(font, px);
    }

private:
    TextCache& cache_;
    EstimatingTextMeasurer estimate_;
};

} // namespace

void UISystem::attachRenderer(RenderSystem& render, int order)
{
    // Removes an earlier pass first, so attaching twice does not draw the UI twice.
    detachRenderer();
    render_ = &render;
    measurer_ = std::make_unique<TextCacheMeasurer>(render.text());
    UIText::setMeasurer(measurer_.get());
    passId_ = render.addOverlayPass(
        [this](DrawContext& ctx) {
            DrawContextUITarget target(ctx);
            draw(target);
        },
        order);
}

void UISystem::detachRenderer()
{
    if (render_ != nullptr)
        render_->removeOverlayPass(passId_);
    render_ = nullptr;
    passId_ = 0;
    // The pointer UIText holds is taken back before the measurer is freed, or it would dangle.
    UIText::setMeasurer(nullptr);
    measurer_.reset();
}

// ---- pointers ----

UISystem::PointerState* UISystem::findPointer(int id)
{
    for (auto& p : pointers_)
        if (p.data.pointerId == id)
            return &p;
    return nullptr;
}

GameObject* UISystem::resolve(const PointerState& p, ObjectRef ref) const
{
    // Null when the press hit nothing, since no scene was recorded then, so callers must check the
    // result.
    return p.scene && ref ? ref.get(*p.scene) : nullptr;
}

void UISystem::processInput(const Input& input)
{
    for (const Touch& t : input.touches()) {
        switch (t.phase) {
        case TouchPhase::Began:
            pointerDown(t.fingerId, t.position);
            break;
        case TouchPhase::Moved:
            pointerMove(t.fingerId, t.position);
            break;
        case TouchPhase::Stationary:
            break;
        case TouchPhase::Ended:
            pointerUp(t.fingerId, t.position);
            break;
        case TouchPhase::Canceled:
            pointerUp(t.fingerId, t.position, true);
            break;
        }
    }
    if (Vec2 wheel = input.mouseScrollDelta(); !(wheel == Vec2{}))
        scroll(input.mousePosition(), wheel);
    if (IUITextInputReceiver* r = textFocus_) {
        // Committed text first: it ends the composition that the input method may start again.
        if (!input.textInput().empty())
            r->OnTextInput(input.textInput());
        // Each step checks the focus again, because the callback before it may have moved or
        // released it. The composition is sent only when it changes, including when it becomes
        // empty.
        if (textFocus_ == r && input.composition() != lastComposition_) {
            lastComposition_ = input.composition();
            r->OnTextComposition(lastComposition_);
        }
        // While a composition is open, Backspace belongs to the input method and must not delete
        // committed text too.
        if (textFocus_ == r && input.getKeyDown(Key::Backspace) && lastComposition_.empty())
            r->OnBackspace();
        if (textFocus_ == r && input.getKeyDown(Key::Enter))
            r->OnSubmit();
    }
}

void UISystem::scroll(Vec2 pos, Vec2 delta)
{
    GameObject* target = findEventHandler<IScrollHandler>(raycast(pos).gameObject);
    if (target == nullptr)
        return;
    PointerEventData d;
    d.position = pos;
    d.scrollDelta = delta;
    d.pointerCurrent = ObjectRef::of(target);
    execute<IScrollHandler>(target, [&](IScrollHandler& h) { h.OnScroll(d); });
}

void UISystem::pointerDown(int id, Vec2 pos, int button)
{
    if (findPointer(id) != nullptr)
        pointerUp(id, pos, true); // a press we never saw end
    UIRaycastHit hit = raycast(pos);
    GameObject* hitGo = hit.gameObject;
    if (IUITextInputReceiver* r = textFocus_) {
        // A press anywhere but on the focused field ends its editing.
        bool onField = false;
        for (GameObject* o = hitGo; o != nullptr && !onField; o = o->parent())
            onField = o == &r->textInputObject();
        if (!onField) {
            // Released before the call, so the field is already out of focus when it hears of it,
            // and a new press target can take the focus afterwards.
            releaseTextInput(r);
            r->OnFocusLost();
        }
    }
    PointerState ps;
    ps.scene = hitGo ? &hitGo->scene() : nullptr;
    PointerEventData& d = ps.data;
    d.pointerId = id;
    d.button = button;
    d.position = d.pressPosition = pos;
    d.pointerCurrent = ObjectRef::of(hitGo);
    // A down handler is preferred even if a click handler sits nearer to the hit. The drag target
    // is searched separately, so a button in a scroll view takes the press and the view the drag.
    GameObject* press = findEventHandler<IPointerDownHandler>(hitGo);
    if (press == nullptr)
        press = findEventHandler<IPointerClickHandler>(hitGo);
    d.pointerPress = ObjectRef::of(press);
    d.eligibleForClick = press != nullptr;
    d.pointerDrag = ObjectRef::of(findEventHandler<IDragHandler>(hitGo));
    pointers_.push_back(ps);
    // Handlers get a copy, so what they change in the event does not reach the stored pointer. The
    // pointer is stored first, so it can already be found during the call.
    PointerEventData data = d;
    execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
}

void UISystem::pointerMove(int id, Vec2 pos)
{
    PointerState* p = findPointer(id);
    if (p == nullptr)
        return;
    p->data.delta = pos - p->data.position;
    p->data.position = pos;
    PointerState st = *p; // handlers may press or release other pointers
    PointerEventData& d = st.data;
    GameObject* drag = resolve(st, d.pointerDrag);
    // Measured from the press position, not from the last move, so slow movement adds up to a drag
    // and a small tremble stays a click.
    if (drag && !d.dragging && (pos - d.pressPosition).length() >= kDragThreshold) {
        d.dragging = true;
        execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        GameObject* press = resolve(st, d.pointerPress);
        if (press != drag) {
            // The drag belongs to something else (a scroll view under a button): no click.
            execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
            d.eligibleForClick = false;
            d.pointerPress = {};
        }
    }
    if (d.dragging && drag)
        execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(d); });
    // Looked up again because handlers may have released this pointer or moved the vector's
    // storage, which leaves p unusable.
    if (PointerState* again = findPointer(id))
        again->data = d;
}

void UISystem::pointerUp(int id, Vec2 pos, bool canceled)
{
    PointerState* p = findPointer(id);
    if (p == nullptr)
        return;
    PointerState st = *p;
    // Removed before any handler runs, so a handler that releases the same id finds nothing and
    // the release is not handled twice.
    pointers_.erase(pointers_.begin() + (p - pointers_.data()));
    PointerEventData& d = st.data;
    d.delta = pos - d.position;
    d.position = pos;
    GameObject* press = resolve(st, d.pointerPress);
    GameObject* over = nullptr;
    if (!canceled) {
        over = raycast(pos).gameObject;
        d.pointerCurrent = ObjectRef::of(over);
    }
    if (press) {
        execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        // The handlers may have destroyed it (a form closing itself on release).
        press = resolve(st, d.pointerPress);
        // A click needs the release to lead to the same object as the press: down on a button's
        // label and up on its icon counts, up on a neighbour does not.
        if (press && !canceled && d.eligibleForClick && findEventHandler<IPointerClickHandler>(over) == press)
            execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    }
    // Also runs on a cancel, so a drag target that still exists hears the end of a drag that
    // began. It is resolved only now, since the click may have destroyed it.
    if (d.dragging)
        if (GameObject* drag = resolve(st, d.pointerDrag))
            execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
}

} // namespace platform
