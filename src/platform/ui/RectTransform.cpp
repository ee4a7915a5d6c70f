/*
 * Places a UI rectangle within its parent and keeps that placement in step with the object's
 * Transform. rect() derives the size from the parent's size, anchorReference() turns anchors and
 * pivot into a point in the parent's space, and sync() reconciles the offset with the transform by
 * comparing it with lastLocal_, the position settled last time. Setters that move the reference
 * point or the offset sync both before and after the change. The screen-space queries sync the
 * chain of parents first and then work through localToWorld.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace platform {

RectTransform& requireRectTransform(GameObject& go)
{
    if (auto* rt = go.getComponent<RectTransform>())
        return *rt;
    return go.addComponent<RectTransform>();
}

RectTransform* RectTransform::parentRectTransform() const
{
    GameObject* p = gameObject().parent();
    return p ? p->getComponent<RectTransform>() : nullptr;
}

Rect RectTransform::rect() const
{
    Vec2 parentSize{0, 0};
    if (RectTransform* p = parentRectTransform())
        parentSize = p->size();
    // The anchors' span scales with the parent and sizeDelta_ is added on top: a parent 200 wide
    // with anchors 0.25 to 0.75 and a delta of 10 gives 110, and a pivot of 0.5 then puts x at
    // -55.
    Vec2 s{parentSize.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
           parentSize.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vec2 RectTransform::anchorReference() const
{
    RectTransform* p = parentRectTransform();
    if (p == nullptr)
        return {0, 0};
    Rect pr = p->rect();
    Vec2 amin{pr.x + pr.w * anchorMin_.x, pr.y + pr.h * anchorMin_.y};
    Vec2 amax{pr.x + pr.w * anchorMax_.x, pr.y + pr.h * anchorMax_.y};
    return {lerpf(amin.x, amax.x, pivot_.x), lerpf(amin.y, amax.y, pivot_.y)};
}

void RectTransform::sync() const
{
    Transform& t = gameObject().transform();
    Vec3 lp = t.localPosition();
    Vec2 cur = lp.xy();
    // Before the first sync lastLocal_ means nothing, so the transform's position is not read as a
    // move; it is replaced by the derived one.
    if (synced_ && !(cur == lastLocal_))
        anchoredPosition_ += cur - lastLocal_;
    Vec2 want = anchorReference() + anchoredPosition_;
    if (!(want == cur))
        t.setLocalPosition({want, lp.z});
    lastLocal_ = want;
    synced_ = true;
}

void RectTransform::syncChain() const
{
    // Parents matter here because localToWorld includes their positions. The climb ends at the
    // first parent without a RectTransform.
    if (RectTransform* p = parentRectTransform())
        p->syncChain();
    sync();
}

Vec2 RectTransform::anchoredPosition() const
{
    sync();
    return anchoredPosition_;
}

void RectTransform::setAnchoredPosition(Vec2 p)
{
    // Folds a pending transform move in before the offset is replaced; otherwise the second sync
    // would add that move to the new value.
    sync();
    anchoredPosition_ = p;
    sync();
}

void RectTransform::setAnchorMin(Vec2 a)
{
    // The offset is kept while the reference point moves, so changing anchors or pivot shifts the
    // object.
    sync();
    anchorMin_ = a;
    sync();
}

void RectTransform::setAnchorMax(Vec2 a)
{
    sync();
    anchorMax_ = a;
    sync();
}

void RectTransform::setAnchors(Vec2 min, Vec2 max)
{
    sync();
    anchorMin_ = min;
    anchorMax_ = max;
    sync();
}

void RectTransform::setPivot(Vec2 p)
{
    sync();
    pivot_ = p;
    sync();
}

void RectTransform::stretchToParent()
{
    sync();
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    sizeDelta_ = {0, 0};
    anchoredPosition_ = {0, 0};
    sync();
}

void RectTransform::setSizeWithCurrentAnchors(int axis, float size)
{
    // Solves rect()'s formula for the delta: 150 wide in a parent of 200 with anchors 0 to 1
    // stores -50. No sync is needed, since the object's own position does not depend on its size.
    Vec2 parentSize{0, 0};
    if (RectTransform* p = parentRectTransform())
        parentSize = p->size();
    if (axis == 0)
        sizeDelta_.x = size - parentSize.x * (anchorMax_.x - anchorMin_.x);
    else
        sizeDelta_.y = size - parentSize.y * (anchorMax_.y - anchorMin_.y);
}

std::array<Vec2, 4> RectTransform::worldCorners() const
{
    syncChain();
    Rect r = rect();
    Mat4 m = gameObject().transform().localToWorld();
    return {m.transformPoint({r.x, r.y, 0}).xy(), m.transformPoint({r.x, r.y + r.h, 0}).xy(),
            m.transformPoint({r.x + r.w, r.y + r.h, 0}).xy(), m.transformPoint({r.x + r.w, r.y, 0}).xy()};
}

Rect RectTransform::worldRect() const
{
    auto c = worldCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::containsScreenPoint(Vec2 p) const
{
    // Inside the convex quad when on the same side of all four edges; a quad squashed to nothing
    // (scale 0 while popping in) contains no point.
    auto c = worldCorners();
    float area = 0;
    for (int i = 0; i < 4; ++i) {
        Vec2 a = c[i], b = c[(i + 1) % 4];
        // The shoelace sum, twice the signed area; its sign gives the corners' winding, which a
        // mirroring scale reverses.
        area += a.x * b.y - b.x * a.y;
    }
    if (std::fabs(area) < 1e-6f)
        return false;
    bool positive = area > 0;
    for (int i = 0; i < 4; ++i) {
        Vec2 a = c[i], b = c[(i + 1) % 4];
        float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        if (positive ? cross < 0 : cross > 0)
            return false;
    }
    return true;
}

Vec2 RectTransform::screenToLocal(Vec2 p) const
{
    syncChain();
    Mat4 inv = gameObject().transform().localToWorld().inverse();
    return inv.transformPoint({p, 0}).xy();
}

} // namespace platform
