/*
 * Moves a content rectangle inside a viewport by changing the content's anchored position. The
 * pointer handlers, ScrollTo() and tick() work out a new position and pass it to
 * setContentPosition(), which holds a locked axis still and tells the listeners. calculateOffset()
 * measures how far a position lies past the ends, and the movement type decides what becomes of
 * that. Rectangles are compared in screen pixels, and pixelScale() turns the result into content
 * units. During a drag tick() measures velocity_, then spends it as inertia or spring after
 * release.
 */
#include "platform/ui/ScrollRect.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/ui/RectTransform.h"

#include <cmath>
#include <limits>

namespace platform {

namespace {

// Turns a pull past an end into the smaller distance shown, with the same sign. The result nears
// viewSize but stays below it: a pull of 100 in a view of 400 gives (1 - 1 / 1.1375) * 400, about
// 48.
float rubberDelta(float overStretching, float viewSize)
{
    if (viewSize <= 0)
        return overStretching;
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

// Critically damped spring toward target, as UI springs are usually written.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt)
{
    // The floor keeps the division below away from zero when elasticity is 0.
    smoothTime = std::fmax(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // Never overshoot.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = 0;
    }
    return out;
}

float& axisOf(Vec2& v, int axis)
{
    return axis == 0 ? v.x : v.y;
}

float axisOf(const Vec2& v, int axis)
{
    return axis == 0 ? v.x : v.y;
}

} // namespace

ScrollRect::ScrollRect()
{
    wantsUpdate_ = true;
}

void ScrollRect::setContent(GameObject* go)
{
    content_ = ObjectRef::of(go);
}

void ScrollRect::setViewport(GameObject* go)
{
    viewport_ = ObjectRef::of(go);
}

RectTransform* ScrollRect::content() const
{
    GameObject* go = content_ ? content_.get(gameObject().scene()) : nullptr;
    return go ? go->getComponent<RectTransform>() : nullptr;
}

RectTransform* ScrollRect::viewport() const
{
    GameObject* go = viewport_ ? viewport_.get(gameObject().scene()) : &gameObject();
    return go ? go->getComponent<RectTransform>() : nullptr;
}

void ScrollRect::StopMovement()
{
    velocity_ = {};
    scrollToActive_ = false;
}

// Compares the content's width on screen with its local width, falling back to the height and then
// to 1. The result is above zero, so callers divide by it unchecked.
float ScrollRect::pixelScale() const
{
    RectTransform* c = content();
    if (c == nullptr)
        return 1;
    float w = c->rect().w;
    float k = w > 0 ? c->worldRect().w / w : 0;
    if (k <= 0) {
        float h = c->rect().h;
        k = h > 0 ? c->worldRect().h / h : 1;
    }
    return k > 0 ? k : 1;
}

Vec2 ScrollRect::viewSizeUnits() const
{
    RectTransform* v = viewport();
    if (v == nullptr)
        return {};
    Rect r = v->worldRect();
    float k = pixelScale();
    return {r.w / k, r.h / k};
}

Vec2 ScrollRect::calculateOffset(Vec2 delta) const
{
    Vec2 offset{};
    RectTransform* c = content();
    RectTransform* v = viewport();
    if (c == nullptr || v == nullptr || movementType == ScrollMovement::Unrestricted)
        return offset;
    const float k = pixelScale();
    const Rect cr = c->worldRect();
    const Rect vr = v->worldRect();
    const Vec2 pivot = c->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        if ((axis == 0 && !horizontal) || (axis == 1 && !vertical))
            continue;
        // The edges are taken as if the content had already moved by delta, which lets callers
        // test a position before applying it.
        float cmin = (axis == 0 ? cr.x : cr.y) + axisOf(delta, axis) * k;
        float size = axis == 0 ? cr.w : cr.h;
        float cmax = cmin + size;
        float vmin = axis == 0 ? vr.x : vr.y;
        float vsize = axis == 0 ? vr.w : vr.h;
        float vmax = vmin + vsize;
        // Content smaller than the view is widened to the view's size around its pivot. With a
        // view of 400, content of 100 and a pivot y of 1, cmin drops by 300 and cmax stays, so the
        // content's top is held to the view's top.
        if (size < vsize) {
            // A short list stands where its pivot puts it (a list pivoted at its top starts at the top).
            float diff = vsize - size;
            cmin -= diff * axisOf(pivot, axis);
            cmax += diff * (1 - axisOf(pivot, axis));
        }
        float o = 0;
        // A positive low-edge gap asks for a move back towards the left or bottom, hence the
        // negative offset; the other branch mirrors it.
        if (cmin > vmin)
            o = vmin - cmin;
        else if (cmax < vmax)
            o = vmax - cmax;
        axisOf(offset, axis) = o / k;
    }
    return offset;
}

void ScrollRect::setContentPosition(Vec2 p)
{
    RectTransform* c = content();
    if (c == nullptr)
        return;
    Vec2 cur = c->anchoredPosition();
    if (!horizontal)
        p.x = cur.x;
    if (!vertical)
        p.y = cur.y;
    // Listeners hear about real moves only, so a call that changes nothing stays silent.
    if (p == cur)
        return;
    c->setAnchoredPosition(p);
    if (onValueChanged.Count() > 0)
        onValueChanged.Invoke(normalizedPosition());
}

Vec2 ScrollRect::normalizedPosition() const
{
    RectTransform* c = content();
    RectTransform* v = viewport();
    if (c == nullptr || v == nullptr)
        return {};
    Rect cr = c->worldRect(), vr = v->worldRect();
    Vec2 out;
    for (int axis = 0; axis < 2; ++axis) {
        float cmin = axis == 0 ? cr.x : cr.y, csize = axis == 0 ? cr.w : cr.h;
        float vmin = axis == 0 ? vr.x : vr.y, vsize = axis == 0 ? vr.w : vr.h;
        float range = csize - vsize;
        // With content 1000, view 400 and the content's low edge 300 below the view's, this is 300
        // / 600 = 0.5. Content that fits has no range to divide by and reports 0 or 1.
        axisOf(out, axis) = range <= 0 ? (vmin > cmin ? 1.0f : 0.0f) : (vmin - cmin) / range;
    }
    return out;
}

void ScrollRect::setNormalizedPosition(Vec2 p)
{
    RectTransform* c = content();
    RectTransform* v = viewport();
    if (c == nullptr || v == nullptr)
        return;
    Rect cr = c->worldRect(), vr = v->worldRect();
    float k = pixelScale();
    Vec2 pos = c->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
        float cmin = axis == 0 ? cr.x : cr.y, csize = axis == 0 ? cr.w : cr.h;
        float vmin = axis == 0 ? vr.x : vr.y, vsize = axis == 0 ? vr.w : vr.h;
        float range = csize - vsize;
        if (range <= 0)
            continue;
        // The inverse of normalizedPosition(): finds where the low edge must stand and shifts the
        // anchored position by the difference. An axis whose content fits was skipped above and
        // keeps its place.
        float want = vmin - axisOf(p, axis) * range;
        axisOf(pos, axis) += (want - cmin) / k;
    }
    // Stopped first, or a running ScrollTo() or leftover velocity would carry the content away on
    // the next tick.
    StopMovement();
    setContentPosition(pos);
}

void ScrollRect::setVerticalNormalizedPosition(float value)
{
    Vec2 p = normalizedPosition();
    p.y = value;
    setNormalizedPosition(p);
}

void ScrollRect::setHorizontalNormalizedPosition(float value)
{
    Vec2 p = normalizedPosition();
    p.x = value;
    setNormalizedPosition(p);
}

void ScrollRect::ScrollTo(GameObject& target, float seconds)
{
    RectTransform* c = content();
    RectTransform* v = viewport();
    RectTransform* t = target.getComponent<RectTransform>();
    if (c == nullptr || v == nullptr || t == nullptr)
        return;
    Rect tr = t->worldRect(), vr = v->worldRect();
    float k = pixelScale();
    Vec2 delta{(vr.x + vr.w / 2 - (tr.x + tr.w / 2)) / k, (vr.y + vr.h / 2 - (tr.y + tr.h / 2)) / k};
    if (!horizontal)
        delta.x = 0;
    if (!vertical)
        delta.y = 0;
    // Adding the offset for this very delta cuts the move short at an end, so a child near the
    // edge may not reach the middle.
    if (movementType != ScrollMovement::Unrestricted)
        delta += calculateOffset(delta);
    Vec2 from = c->anchoredPosition();
    velocity_ = {};
    if (seconds <= 0) {
        scrollToActive_ = false;
        setContentPosition(from + delta);
        return;
    }
    scrollToActive_ = true;
    scrollFrom_ = from;
    scrollTarget_ = from + delta;
    scrollElapsed_ = 0;
    scrollDuration_ = seconds;
}

void ScrollRect::update(float dt)
{
    tick(Engine::exists() ? Engine::instance().time().unscaledDeltaTime : dt);
}

void ScrollRect::tick(float dt)
{
    RectTransform* c = content();
    if (c == nullptr || dt <= 0)
        return;
    Vec2 pos = c->anchoredPosition();
    // While dragging, OnDrag() places the content and tick() just measures its speed.
    if (!dragging_) {
        if (scrollToActive_) {
            scrollElapsed_ += dt;
            float t = clamp01(scrollElapsed_ / scrollDuration_);
            // Fast at first, slow at the end: halfway through the time, e is 1 - 0.125 = 0.875 of
            // the way.
            float e = 1 - (1 - t) * (1 - t) * (1 - t); // ease out
            setContentPosition(scrollFrom_ + (scrollTarget_ - scrollFrom_) * e);
            if (t >= 1)
                scrollToActive_ = false;
        } else {
            Vec2 offset = calculateOffset({});
            if (!(offset == Vec2{}) || !(velocity_ == Vec2{})) {
                Vec2 p = pos;
                for (int axis = 0; axis < 2; ++axis) {
                    float& v = axisOf(velocity_, axis);
                    float& x = axisOf(p, axis);
                    float o = axisOf(offset, axis);
                    // The spring works on the same velocity_ as inertia, so a flick that runs past
                    // an end carries its speed into the spring.
                    if (movementType == ScrollMovement::Elastic && o != 0) {
                        x = smoothDamp(x, x + o, v, elasticity, dt);
                        if (std::fabs(v) < 1)
                            v = 0;
                    } else if (inertia) {
                        // Raising the rate to dt makes the slowing independent of the frame rate:
                        // two steps of half a second keep as much speed as one of a full second.
                        v *= std::pow(decelerationRate, dt);
                        if (std::fabs(v) < 1)
                            v = 0;
                        x += v * dt;
                    } else
                        v = 0;
                }
                if (movementType == ScrollMovement::Clamped) {
                    // The content has not moved yet, so the test is made for the step p - pos. An
                    // axis that had to be pulled back loses its velocity, or it would keep pushing
                    // against the end.
                    Vec2 o = calculateOffset(p - pos);
                    p += o;
                    if (o.x != 0)
                        velocity_.x = 0;
                    if (o.y != 0)
                        velocity_.y = 0;
                }
                setContentPosition(p);
            }
        }
    }
    Vec2 now = c->anchoredPosition();
    if (dragging_ && inertia && hasPrev_) {
        // Blends the measured speed in gradually, so one uneven frame does not decide the flick. A
        // frame of 0.02 s moves velocity_ 20% of the way, and from 0.1 s up the new speed replaces
        // it.
        Vec2 newVelocity = (now - prevPosition_) * (1 / dt);
        velocity_ = velocity_ + (newVelocity - velocity_) * std::fmin(1.0f, dt * 10);
    }
    prevPosition_ = now;
    hasPrev_ = true;
}

void ScrollRect::OnPointerDown(PointerEventData& e)
{
    // A press catches content that is still gliding or scrolling to a child.
    if (e.button == 0)
        StopMovement();
}

void ScrollRect::OnBeginDrag(PointerEventData& e)
{
    RectTransform* c = content();
    if (e.button != 0 || c == nullptr)
        return;
    StopMovement();
    dragging_ = true;
    // From where the finger went down: the content keeps to the finger through the drag threshold.
    pointerStart_ = e.pressPosition;
    contentStart_ = c->anchoredPosition();
    prevPosition_ = contentStart_;
    hasPrev_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e)
{
    RectTransform* c = content();
    if (!dragging_ || c == nullptr)
        return;
    float k = pixelScale();
    // Worked out from the start of the drag, not added up frame by frame, so the resistance below
    // does not build up and the content returns with the finger.
    Vec2 pos = contentStart_ + (e.position - pointerStart_) * (1 / k);
    Vec2 cur = c->anchoredPosition();
    Vec2 offset = calculateOffset(pos - cur);
    // This puts the content at the end it passed. Elastic then lets it out again by the reduced
    // distance; the offset points back inside, so subtracting it moves outward.
    pos += offset;
    if (movementType == ScrollMovement::Elastic) {
        Vec2 view = viewSizeUnits();
        if (offset.x != 0)
            pos.x -= rubberDelta(offset.x, view.x);
        if (offset.y != 0)
            pos.y -= rubberDelta(offset.y, view.y);
    }
    setContentPosition(pos);
}

void ScrollRect::OnScroll(PointerEventData& e)
{
    RectTransform* c = content();
    if (c == nullptr || dragging_)
        return;
    StopMovement();
    Vec2 delta{e.scrollDelta.x, -e.scrollDelta.y};
    // One wheel serves a view that scrolls one way only.
    if (vertical && !horizontal) {
        // The stronger of the two wheel directions drives the one axis that scrolls.
        if (std::fabs(delta.x) > std::fabs(delta.y))
            delta.y = delta.x;
        delta.x = 0;
    } else if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x))
            delta.x = delta.y;
        delta.y = 0;
    }
    delta = delta * scrollSensitivity;
    if (movementType != ScrollMovement::Unrestricted)
        delta += calculateOffset(delta);
    setContentPosition(c->anchoredPosition() + delta);
}

// velocity_ is left as measured, so the next tick() carries on with inertia or the spring.
void ScrollRect::OnEndDrag(PointerEventData& e)
{
    if (e.button == 0)
        dragging_ = false;
}

} // namespace platform
