#pragma once
// Graphic: the base of everything the UI draws (images, texts). A graphic is a raycast target when
// raycastTarget is on: touches on it stop there and go to the handlers on it or above it.
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

#include <vector>

namespace platform {

class RectTransform;
class UIDrawTarget;

// What the canvas groups and clippers above a graphic make of it while it is drawn.
struct UIDrawState
{
    float alpha = 1;
    bool clipped = false;
    Rect clip{}; // screen pixels, when clipped
};

class Graphic : public Component
{
public:
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool on) { raycastTarget_ = on; }
    // Multiplies the colour while drawing; set by selectables for their pressed and disabled looks so
    // the colour the game sets stays its own.
    Color tint() const { return tint_; }
    void setTint(Color c) { tint_ = c; }
    // The colour drawn, before canvas group alpha.
    Color drawColor() const { return color_ * tint_; }

    RectTransform& rectTransform() const;
    // Is the screen point on the graphic (its rectangle unless a subclass says otherwise)?
    virtual bool hitTest(Vec2 screenPos) const;
    virtual void draw(UIDrawTarget& target, const UIDrawState& state);

    void awake() override;

protected:
    Color color_ = Color::white();
    Color tint_ = Color::white();
    bool raycastTarget_ = true;
};

// A component that clips the drawing and the raycasts of its subtree to a screen rectangle (masks).
class IUIClipper
{
public:
    virtual ~IUIClipper() = default;
    // False when it does not clip now (disabled, for instance).
    virtual bool clipRect(Rect& screenRect) const = 0;
};

// A component laid out by the UI system each frame before drawing (layout groups, fitters, scroll
// views): called with parents before children.
class IUILayoutElement
{
public:
    virtual ~IUILayoutElement() = default;
    virtual void layout() = 0;
};

} // namespace platform
