#pragma once
// The rectangle of a UI object: anchors in the parent's rectangle (0..1), a pivot in its own, the
// pivot's offset from the anchors' reference point and the size beyond the anchors' span.
//
// The object's Transform keeps carrying position, rotation and scale, so transform tweens work on UI
// objects: the local position is derived from the anchored position, and a move of the transform
// (a tween, setLocalPosition) is folded back into the anchored position on the next sync. UI world
// space is screen space (pixels, origin bottom-left): root canvases sit at the scene's top level.
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

#include <array>

namespace platform {

class RectTransform : public Component
{
public:
    RectTransform() = default;

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    Vec2 anchoredPosition() const;
    void setAnchorMin(Vec2 a);
    void setAnchorMax(Vec2 a);
    void setAnchors(Vec2 min, Vec2 max);
    void setPivot(Vec2 p);
    void setSizeDelta(Vec2 s) { sizeDelta_ = s; }
    void setAnchoredPosition(Vec2 p);
    // Anchors 0..1, no offset, no extra size: covers the parent exactly.
    void stretchToParent();
    // Sets the size along one axis (0 x, 1 y), whatever the anchors span.
    void setSizeWithCurrentAnchors(int axis, float size);

    // The rectangle in the object's own space, relative to its pivot.
    Rect rect() const;
    Vec2 size() const
    {
        Rect r = rect();
        return {r.w, r.h};
    }
    // The parent's rectangle when the parent has a RectTransform (else an empty one).
    RectTransform* parentRectTransform() const;

    // Corners in screen space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec2, 4> worldCorners() const;
    // The bounding box of the corners.
    Rect worldRect() const;
    bool containsScreenPoint(Vec2 p) const;
    // A screen point in the rectangle's local space (relative to the pivot).
    Vec2 screenToLocal(Vec2 p) const;

    // Puts the transform's local position in line with the anchored position (folding in any move
    // of the transform since the last sync). The UI system syncs every rectangle each frame, parents
    // first; the getters above sync the chain they read.
    void sync() const;
    void syncChain() const;

private:
    Vec2 anchorReference() const;

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
    mutable Vec2 anchoredPosition_{};
    mutable Vec2 lastLocal_{};
    mutable bool synced_ = false;
};

// The RectTransform of an object, added when it has none.
RectTransform& requireRectTransform(GameObject& go);

} // namespace platform
