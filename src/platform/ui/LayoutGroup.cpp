/*
 * Arranges child rectangles in a row, a column or a grid, and sizes an object to its content.
 * layout() first lets an enabled fitter resize the object from preferredSize(), then
 * placeChildren() divides the resulting rectangle, so that order matters. Positions are worked out
 * as x to the right and y down from the top left corner, and place() turns them into anchors, size
 * and pivot position.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace platform {

// Refills one list kept in the object and returns a reference to it, so a later call rewrites what
// an earlier caller holds. Inactive, destroyed or LayoutIgnore children take no slot.
const std::vector<RectTransform*>& LayoutGroup::layoutChildren() const
{
    children_.clear();
    for (GameObject* c : gameObject().children()) {
        if (!c->activeSelf() || c->destroyed() || c->getComponent<LayoutIgnore>() != nullptr)
            continue;
        if (auto* rt = c->getComponent<RectTransform>())
            children_.push_back(rt);
    }
    return children_;
}

void LayoutGroup::place(RectTransform& child, const Rect&, float x, float y, float w, float h)
{
    Vec2 topLeft{0, 1};
    if (!(child.anchorMin() == topLeft) || !(child.anchorMax() == topLeft))
        child.setAnchors(topLeft, topLeft);
    Vec2 size{w, h};
    if (!(child.sizeDelta() == size))
        child.setSizeDelta(size);
    Vec2 p = child.pivot();
    // Anchored y grows upward, so the downward offset to the pivot is negated. With x 10, y 20,
    // size 100 by 40 and a centred pivot this gives (60, -40).
    Vec2 pos{x + w * p.x, -(y + h * (1 - p.y))};
    if (!(child.anchoredPosition() == pos))
        child.setAnchoredPosition(pos);
}

float LayoutGroup::alignX() const
{
    switch (alignment_) {
    case TextAnchor::UpperCenter:
    case TextAnchor::MiddleCenter:
    case TextAnchor::LowerCenter:
        return 0.5f;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight:
        return 1;
    default:
        return 0;
    }
}

// 0 is the top and 1 the bottom, since offsets run downward here.
float LayoutGroup::alignY() const
{
    switch (alignment_) {
    case TextAnchor::MiddleLeft:
    case TextAnchor::MiddleCenter:
    case TextAnchor::MiddleRight:
        return 0.5f;
    case TextAnchor::LowerLeft:
    case TextAnchor::LowerCenter:
    case TextAnchor::LowerRight:
        return 1;
    default:
        return 0;
    }
}

void LayoutGroup::layout()
{
    if (auto* fitter = gameObject().getComponent<ContentSizeFitter>(); fitter && fitter->enabled())
        fitter->fit();
    placeChildren();
}

// ---- horizontal and vertical ----

Vec2 HorizontalOrVerticalLayoutGroup::preferredSize() const
{
    const auto& kids = layoutChildren();
    float along = 0, across = 0;
    for (RectTransform* c : kids) {
        Vec2 s = c->size();
        along += vertical_ ? s.y : s.x;
        across = std::fmax(across, vertical_ ? s.x : s.y);
    }
    // Two children have one gap: a column of 100x40 and 80x60 with spacing 10 and no padding
    // prefers 100 by 110.
    if (kids.size() > 1)
        along += spacing_ * static_cast<float>(kids.size() - 1);
    float padAlong = vertical_ ? padding_.top + padding_.bottom : padding_.left + padding_.right;
    float padAcross = vertical_ ? padding_.left + padding_.right : padding_.top + padding_.bottom;
    return vertical_ ? Vec2{across + padAcross, along + padAlong}
                     : Vec2{along + padAlong, across + padAcross};
}

void HorizontalOrVerticalLayoutGroup::placeChildren()
{
    const auto& kids = layoutChildren();
    if (kids.empty())
        return;
    const Rect r = requireRectTransform(gameObject()).rect();
    const float n = static_cast<float>(kids.size());
    const float availAlong =
        vertical_ ? r.h - padding_.top - padding_.bottom : r.w - padding_.left - padding_.right;
    const float availAcross =
        vertical_ ? r.w - padding_.left - padding_.right : r.h - padding_.top - padding_.bottom;
    const bool controlAlong = vertical_ ? childControlHeight : childControlWidth;
    const bool controlAcross = vertical_ ? childControlWidth : childControlHeight;
    const bool expandAlong = vertical_ ? childForceExpandHeight : childForceExpandWidth;

    float used = 0;
    for (RectTransform* c : kids) {
        Vec2 s = c->size();
        used += vertical_ ? s.y : s.x;
    }
    const float gaps = spacing_ * (n - 1);
    // Equal length for stretched children: 320 available, three children and spacing 10 give (320
    // - 20) / 3 = 100. It is zero when the gaps alone exceed the room.
    const float share = std::fmax(0.0f, (availAlong - gaps) / n);
    float slotExtra = 0; // spread children keep their size and share the rest of the row
    if (expandAlong && controlAlong)
        used = share * n;
    else if (expandAlong && availAlong - gaps > used)
        slotExtra = (availAlong - gaps - used) / n;
    // Three children of 50 in the same 320, spread but not stretched, get 50 extra per slot; the
    // total is then 320 and alignment has nothing left to shift.
    float total = used + gaps + slotExtra * n;
    float pos = (vertical_ ? padding_.top : padding_.left) +
                std::fmax(0.0f, availAlong - total) * (vertical_ ? alignY() : alignX());
    for (RectTransform* c : kids) {
        Vec2 s = c->size();
        float along = expandAlong && controlAlong ? share : (vertical_ ? s.y : s.x);
        float across = controlAcross ? availAcross : (vertical_ ? s.x : s.y);
        float crossPos = (vertical_ ? padding_.left : padding_.top) +
                         std::fmax(0.0f, availAcross - across) * (vertical_ ? alignX() : alignY());
        // Half the extra goes before the child and half after: with those numbers and no padding
        // the children start at 25, 135 and 245.
        float at = pos + slotExtra * 0.5f;
        if (vertical_)
            place(*c, r, crossPos, at, across, along);
        else
            place(*c, r, at, crossPos, along, across);
        pos += along + slotExtra + spacing_;
    }
}

// ---- grid ----

void GridLayoutGroup::gridShape(int& columns, int& rows) const
{
    const int n = static_cast<int>(layoutChildren().size());
    const Rect r = gameObject().getComponent<RectTransform>()
                       ? gameObject().getComponent<RectTransform>()->rect()
                       : Rect{};
    switch (constraint) {
    case GridConstraint::FixedColumnCount:
        columns = std::max(1, constraintCount);
        break;
    case GridConstraint::FixedRowCount:
        // Rounds up, so 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
        columns = std::max(1, (n + std::max(1, constraintCount) - 1) / std::max(1, constraintCount));
        break;
    case GridConstraint::Flexible: {
        float avail = r.w - padding_.left - padding_.right;
        // One spacing is added because the last column has none after it: 320 wide with cells of
        // 100 and spacing 10 gives 330 / 110 = 3.
        columns =
            std::max(1, static_cast<int>(std::floor((avail + cellSpacing.x) / (cellSize.x + cellSpacing.x))));
        break;
    }
    }
    // Columns beyond the child count are dropped, so a short single row is aligned by the cells it
    // really has.
    if (n > 0)
        columns = std::min(columns, n);
    rows = n == 0 ? 0 : (n + columns - 1) / columns;
}

Vec2 GridLayoutGroup::preferredSize() const
{
    int cols = 0, rows = 0;
    gridShape(cols, rows);
    float w = cols * cellSize.x + std::max(0, cols - 1) * cellSpacing.x;
    float h = rows * cellSize.y + std::max(0, rows - 1) * cellSpacing.y;
    return {w + padding_.left + padding_.right, h + padding_.top + padding_.bottom};
}

void GridLayoutGroup::placeChildren()
{
    const auto& kids = layoutChildren();
    if (kids.empty())
        return;
    int cols = 0, rows = 0;
    // This refills the list behind kids with the same children in the same order, so the reference
    // stays good.
    gridShape(cols, rows);
    const Rect r = requireRectTransform(gameObject()).rect();
    float blockW = cols * cellSize.x + (cols - 1) * cellSpacing.x;
    float blockH = rows * cellSize.y + (rows - 1) * cellSpacing.y;
    float x0 = padding_.left + std::fmax(0.0f, r.w - padding_.left - padding_.right - blockW) * alignX();
    float y0 = padding_.top + std::fmax(0.0f, r.h - padding_.top - padding_.bottom - blockH) * alignY();
    for (std::size_t i = 0; i < kids.size(); ++i) {
        // Fills row by row: with 3 columns, index 4 lands in column 1 of row 1, counted from zero.
        int col = static_cast<int>(i) % cols, row = static_cast<int>(i) / cols;
        place(*kids[i], r, x0 + col * (cellSize.x + cellSpacing.x), y0 + row * (cellSize.y + cellSpacing.y),
              cellSize.x, cellSize.y);
    }
}

// ---- fitter ----

void ContentSizeFitter::fit()
{
    if (horizontalFit == FitMode::Unconstrained && verticalFit == FitMode::Unconstrained)
        return;
    Vec2 want{};
    // An enabled layout group decides over a text on the same object; with neither, the size is
    // left alone.
    if (auto* group = gameObject().getComponent<LayoutGroup>(); group && group->enabled())
        want = group->preferredSize();
    else if (auto* text = gameObject().getComponent<UIText>())
        want = text->preferredSize();
    else
        return;
    RectTransform& rt = requireRectTransform(gameObject());
    Vec2 size = rt.size();
    // The tolerance keeps rounding noise from resizing the rectangle again; axis 0 is the width, 1
    // the height.
    if (horizontalFit == FitMode::PreferredSize && std::fabs(size.x - want.x) > 1e-3f)
        rt.setSizeWithCurrentAnchors(0, want.x);
    if (verticalFit == FitMode::PreferredSize && std::fabs(size.y - want.y) > 1e-3f)
        rt.setSizeWithCurrentAnchors(1, want.y);
}

} // namespace platform
