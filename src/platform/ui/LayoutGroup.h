#pragma once
// Layout groups place the active children of their object each frame, before drawing:
// HorizontalLayoutGroup in a row, VerticalLayoutGroup in a column (first child at the top),
// GridLayoutGroup in cells, row by row from the top-left. Padding is inside the group's rectangle;
// childAlignment places the block of children when it is smaller than the rectangle. A horizontal or
// vertical group may size its children across (childControlWidth / childControlHeight) and spread
// them along its axis (childForceExpand...) to fill the rectangle. A child with a LayoutIgnore
// component is left where it is.
//
// preferredSize() is what the children need; a ContentSizeFitter on the same object sizes the
// rectangle to it before the children are placed.
#include "platform/ui/Graphic.h"
#include "platform/ui/UIText.h"

namespace platform {

class RectTransform;

struct LayoutPadding
{
    float left = 0, right = 0, top = 0, bottom = 0;
};

// Marks a child the layout groups skip (a badge placed by hand over a list).
class LayoutIgnore : public Component
{
};

class LayoutGroup : public Component, public IUILayoutElement
{
public:
    LayoutPadding& padding() { return padding_; }
    void setPadding(LayoutPadding p) { padding_ = p; }
    TextAnchor childAlignment() const { return alignment_; }
    void setChildAlignment(TextAnchor a) { alignment_ = a; }
    float spacing() const { return spacing_; }
    void setSpacing(float s) { spacing_ = s; }

    // Canvas units the active children take, padding included.
    virtual Vec2 preferredSize() const = 0;
    void layout() override;

protected:
    virtual void placeChildren() = 0;
    // Children that take part, in sibling order (scratch kept between frames).
    const std::vector<RectTransform*>& layoutChildren() const;
    // Puts a child's rectangle at (x, y) from the group rectangle's top-left (y grows downward).
    static void place(RectTransform& child, const Rect& groupRect, float x, float y, float w, float h);
    // The offset of a block of size `used` inside `avail` for this alignment, 0 start .. 1 end.
    float alignX() const;
    float alignY() const;

    LayoutPadding padding_;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    float spacing_ = 0;

private:
    mutable std::vector<RectTransform*> children_;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup
{
public:
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    Vec2 preferredSize() const override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
    void placeChildren() override;

private:
    bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup
{
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup
{
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

enum class GridConstraint
{
    Flexible,         // as many columns as fit the width
    FixedColumnCount, // constraintCount columns
    FixedRowCount,    // constraintCount rows
};

class GridLayoutGroup : public LayoutGroup
{
public:
    Vec2 cellSize{100, 100};
    Vec2 cellSpacing{0, 0};
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    Vec2 preferredSize() const override;
    // Columns and rows for the active children at the current width.
    void gridShape(int& columns, int& rows) const;

protected:
    void placeChildren() override;
};

enum class FitMode
{
    Unconstrained, // the size is left alone
    PreferredSize, // the layout group's (or the text's) preferred size
};

// Sizes its rectangle to what its content needs: the layout group on the same object, else a
// text label on it. The rectangle grows away from its pivot.
class ContentSizeFitter : public Component, public IUILayoutElement
{
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void fit();
    void layout() override { fit(); }
};

} // namespace platform
