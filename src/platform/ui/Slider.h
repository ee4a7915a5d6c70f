#pragma once
// A value between minValue and maxValue (whole numbers when asked), shown by a fill rectangle that
// spans the track up to the value and a handle placed at it. A press or a drag on the slider sets
// the value where the finger is; code may set it without notifying (a screen opening).
#include "platform/ui/Button.h"

namespace platform {

enum class SliderDirection
{
    LeftToRight,
    RightToLeft,
    BottomToTop,
    TopToBottom,
};

class Slider : public Selectable, public IDragHandler, public IBeginDragHandler
{
public:
    UIEvent<float> onValueChanged;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void setRange(float min, float max);
    bool wholeNumbers() const { return whole_; }
    void setWholeNumbers(bool on);
    SliderDirection direction() const { return direction_; }
    void setDirection(SliderDirection d);

    float value() const { return value_; }
    // Clamped to the range (and rounded for whole numbers); notifies when it changes.
    void setValue(float v);
    void SetValueWithoutNotify(float v);
    // 0..1 across the range.
    float normalizedValue() const;
    void setNormalizedValue(float t);

    // Children moved by the value: the fill spans anchors 0..t, the handle sits at t.
    void setFillRect(GameObject* go);
    void setHandleRect(GameObject* go);

    void OnPointerDown(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;

private:
    float constrain(float v) const;
    void set(float v, bool notify);
    void apply();
    void fromPointer(Vec2 screen);
    bool vertical() const
    {
        return direction_ == SliderDirection::BottomToTop || direction_ == SliderDirection::TopToBottom;
    }
    bool reversed() const
    {
        return direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
    }

    float min_ = 0, max_ = 1, value_ = 0;
    bool whole_ = false;
    SliderDirection direction_ = SliderDirection::LeftToRight;
    ObjectRef fill_, handle_;
};

} // namespace platform
