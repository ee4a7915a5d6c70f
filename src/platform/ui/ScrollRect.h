#pragma once
// A scroll view: the content rectangle moves inside the viewport by drags (1:1 with the finger), keeps
// moving after a flick (inertia, slowing by decelerationRate per second), and, when Elastic, may be
// pulled past an end with growing resistance and springs back after release; Clamped never passes an
// end. ScrollTo brings a child to the middle of the viewport (kept within the ends), at once or
// over some seconds. It runs on unscaled time, so a paused game still scrolls.
#include "platform/ui/Graphic.h"
#include "platform/ui/UIEvents.h"

namespace platform {

class RectTransform;

enum class ScrollMovement
{
    Unrestricted,
    Elastic,
    Clamped,
};

class ScrollRect : public Component,
                   public IPointerDownHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler
{
public:
    ScrollRect();
    bool horizontal = false;
    bool vertical = true;
    ScrollMovement movementType = ScrollMovement::Elastic;
    float elasticity = 0.1f; // seconds the spring takes, roughly
    bool inertia = true;
    float decelerationRate = 0.135f; // velocity kept after one second
    float scrollSensitivity = 60;    // canvas units per wheel notch

    // Position listeners get the normalised position (0..1, (0,0) bottom-left).
    UIEvent<Vec2> onValueChanged;

    void setContent(GameObject* go);
    void setViewport(GameObject* go); // itself when none is set
    RectTransform* content() const;
    RectTransform* viewport() const;

    Vec2 velocity() const { return velocity_; }
    void setVelocity(Vec2 v) { velocity_ = v; }
    void StopMovement();
    bool isDragging() const { return dragging_; }

    // 0 at the left / bottom end, 1 at the right / top end.
    Vec2 normalizedPosition() const;
    void setNormalizedPosition(Vec2 p);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void setVerticalNormalizedPosition(float v);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void setHorizontalNormalizedPosition(float v);

    // Brings the child (any object below the content) to the viewport's middle, within the ends.
    void ScrollTo(GameObject& target, float seconds = 0);
    bool isScrollingTo() const { return scrollToActive_; }

    // One frame of movement; update() calls it with the engine's unscaled frame time.
    void tick(float unscaledDt);
    void update(float dt) override;

    void OnPointerDown(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    // The wheel moves the content by notches, within the ends (a wheel never stretches an end).
    void OnScroll(PointerEventData& e) override;

private:
    // Canvas units the content must move to be within the ends, if it were moved by delta first.
    Vec2 calculateOffset(Vec2 delta) const;
    // Screen pixels per canvas unit of the content.
    float pixelScale() const;
    void setContentPosition(Vec2 p);
    Vec2 viewSizeUnits() const;

    ObjectRef content_, viewport_;
    Vec2 velocity_{};
    bool dragging_ = false;
    Vec2 pointerStart_{};
    Vec2 contentStart_{};
    Vec2 prevPosition_{};
    bool hasPrev_ = false;
    bool scrollToActive_ = false;
    Vec2 scrollFrom_{}, scrollTarget_{};
    float scrollElapsed_ = 0, scrollDuration_ = 0;
};

} // namespace platform
