#pragma once
#include <vector>

#include "platform/math/vector2.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_behaviour.h"

namespace platform {

class RectTransform;

// Insets in pixels.
struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    RectOffset() = default;
    RectOffset(int l, int r, int t, int b) : left(l), right(r), top(t), bottom(b) {}
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
};

// The base of layout groups: places the active child rectangles (without an ignoring
// LayoutElement) inside the padding, aligned by childAlignment. A group drives its
// children's anchors (top left), positions and (when it controls them) sizes; it reports
// its own minimum, preferred and flexible sizes from its children. Runs once a frame with
// the other layout controllers (see LayoutRebuilder).
class LayoutGroup : public UIBehaviour, public ILayoutElement, public ILayoutGroup {
public:
    // editor values
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    float minWidth() const override { return Totals(0).min; }
    float preferredWidth() const override { return Totals(0).preferred; }
    float flexibleWidth() const override { return Totals(0).flexible; }
    float minHeight() const override { return Totals(1).min; }
    float preferredHeight() const override { return Totals(1).preferred; }
    float flexibleHeight() const override { return Totals(1).flexible; }
    int layoutPriority() const override { return 0; }

    void OnEnable() override;
    void OnDisable() override;

    std::vector<RectTransform*> rectChildren() const;

protected:
    struct Sizes {
        float min = 0.0f;
        float preferred = 0.0f;
        float flexible = 0.0f;
    };
    virtual Sizes Totals(int axis) const = 0;
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float GetAlignmentOnAxis(int axis) const;
    static void SetChildAlongAxis(RectTransform* rect, int axis, float pos);
    static void SetChildAlongAxis(RectTransform* rect, int axis, float pos, float size);
    Vector2 ownSize() const;
};

// Children in a row (horizontal) or a column (vertical), spacing apart. With
// childControlWidth/Height the group sets their sizes from their layout sizes (minimum to
// preferred as room allows, extra room shared by flexible size, childForceExpand counting
// as flexible 1); otherwise it uses their own sizes. Along the other axis each child fills
// the padded space when controlled and flexible, else takes its preferred size, aligned.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    // editor values
    float spacing = 0.0f;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool reverseArrangement = false;

    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1); }

protected:
    virtual bool isVertical() const = 0;
    Sizes Totals(int axis) const override;

private:
    void ChildSizes(const RectTransform* child, int axis, bool controlSize, bool forceExpand, float& min,
                    float& preferred, float& flexible) const;
    void SetChildrenAlongAxis(int axis);
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    COMPONENT(HorizontalLayoutGroup)
protected:
    bool isVertical() const override { return false; }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    COMPONENT(VerticalLayoutGroup)
protected:
    bool isVertical() const override { return true; }
};

// Children in a grid of equal cells, filled along startAxis from startCorner; the column
// (or row) count is fixed by the constraint or follows from the group's width (height).
class GridLayoutGroup : public LayoutGroup {
    COMPONENT(GridLayoutGroup)
public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    // editor values
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Vector2 cellSize = Vector2(100.0f, 100.0f);
    Vector2 spacing = Vector2::zero;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void SetLayoutHorizontal() override { SetCells(); }
    void SetLayoutVertical() override { SetCells(); }

protected:
    Sizes Totals(int axis) const override;

private:
    void SetCells();
};

} // namespace platform
