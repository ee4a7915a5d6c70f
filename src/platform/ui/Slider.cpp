/*
 * Keeps a value within a range and shows it by moving the anchors of a fill and a handle object.
 * Pointer input goes through fromPointer() to a 0..1 position, then through setValue() to set(),
 * which constrains, stores, lays out and notifies in that order. Changes to the range or to whole
 * numbers run the stored value through the same path without notifying.
 */
#include "platform/ui/Slider.h"

#include "platform/engine/Scene.h"
#include "platform/ui/RectTransform.h"

#include <cmath>

namespace platform {

void Slider::setRange(float min, float max)
{
    min_ = min;
    max_ = max;
    SetValueWithoutNotify(value_);
}

void Slider::setWholeNumbers(bool on)
{
    whole_ = on;
    SetValueWithoutNotify(value_);
}

void Slider::setDirection(SliderDirection d)
{
    direction_ = d;
    apply();
}

// The ends may be given in either order.
float Slider::constrain(float v) const
{
    float lo = std::fmin(min_, max_), hi = std::fmax(min_, max_);
    v = std::fmax(lo, std::fmin(hi, v));
    return whole_ ? std::round(v) : v;
}

void Slider::set(float v, bool notify)
{
    v = constrain(v);
    bool changed = v != value_;
    value_ = v;
    // Runs even when the value is unchanged, since a new range moves the handle too, and before
    // the listeners are called.
    apply();
    if (changed && notify)
        onValueChanged.Invoke(value_);
}

void Slider::setValue(float v)
{
    set(v, true);
}

void Slider::SetValueWithoutNotify(float v)
{
    set(v, false);
}

float Slider::normalizedValue() const
{
    // Equal ends would divide by zero. A range from 10 down to 0 works: the value 2 gives -8 / -10
    // = 0.8.
    return max_ == min_ ? 0 : clamp01((value_ - min_) / (max_ - min_));
}

void Slider::setNormalizedValue(float t)
{
    setValue(min_ + (max_ - min_) * clamp01(t));
}

void Slider::setFillRect(GameObject* go)
{
    fill_ = ObjectRef::of(go);
    apply();
}

void Slider::setHandleRect(GameObject* go)
{
    handle_ = ObjectRef::of(go);
    apply();
}

void Slider::apply()
{
    Scene& scene = gameObject().scene();
    float t = normalizedValue();
    int axis = vertical() ? 1 : 0;
    auto along = [&](Vec2 v, float a) {
        if (axis == 0)
            v.x = a;
        else
            v.y = a;
        return v;
    };
    if (GameObject* f = fill_ ? fill_.get(scene) : nullptr) {
        RectTransform& rt = requireRectTransform(*f);
        Vec2 amin = rt.anchorMin(), amax = rt.anchorMax();
        // At t = 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when reversed; the anchors across the
        // slider are kept.
        if (reversed())
            rt.setAnchors(along(amin, 1 - t), along(amax, 1));
        else
            rt.setAnchors(along(amin, 0), along(amax, t));
    }
    if (GameObject* h = handle_ ? handle_.get(scene) : nullptr) {
        RectTransform& rt = requireRectTransform(*h);
        float a = reversed() ? 1 - t : t;
        rt.setAnchors(along(rt.anchorMin(), a), along(rt.anchorMax(), a));
    }
}

void Slider::fromPointer(Vec2 screen)
{
    RectTransform& rt = requireRectTransform(gameObject());
    Rect r = rt.rect();
    Vec2 local = rt.screenToLocal(screen);
    float len = vertical() ? r.h : r.w;
    if (len <= 0)
        return;
    // Both terms are relative to the pivot, so their difference is the distance from the low edge:
    // width 200 with a centred pivot and local.x 50 gives 150 / 200 = 0.75.
    float t = vertical() ? (local.y - r.y) / len : (local.x - r.x) / len;
    t = clamp01(t);
    setNormalizedValue(reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& e)
{
    Selectable::OnPointerDown(e);
    if (e.button == 0 && IsInteractable())
        fromPointer(e.position);
}

// Nothing to remember here, as OnDrag() takes the value from the pointer's absolute position.
void Slider::OnBeginDrag(PointerEventData&) {}

void Slider::OnDrag(PointerEventData& e)
{
    if (e.button == 0 && IsInteractable())
        fromPointer(e.position);
}

} // namespace platform
