/*
 * Measures and places the children of layout groups, one axis at a time (0 is x, 1 is y). Totals
 * adds up what the children ask for into the group's own minimum, preferred and flexible size,
 * while SetChildrenAlongAxis and SetCells use the size the group really has to place them. Both
 * sides take their children from rectChildren, so they agree on who takes part. Positions are
 * measured from the left and top edges, and alignment decides where unused space goes. Width has
 * to be settled before height, because a grid without a fixed count derives its rows from its
 * current width.
 */
#include "platform/ui/layout_group.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/math/mathf.h"
#include "platform/object/game_object.h"
#include "platform/ui/layout_rebuilder.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_module.h"

namespace platform {

// ---------------------------------------------------------------- LayoutGroup

void LayoutGroup::OnEnable() {
    UIModule::Ensure();
    LayoutRebuilder::Register(this);
}

void LayoutGroup::OnDisable() { LayoutRebuilder::Unregister(this); }

// Collects direct children only, in hierarchy order. A child is left out when it is inactive, has
// no RectTransform, or carries an enabled LayoutElement with ignoreLayout set; one such element
// among several is enough.
std::vector<RectTransform*> LayoutGroup::rectChildren() const {
    std::vector<RectTransform*> out;
    for (Transform* child : transform()->children()) {
        auto* rt = dynamic_cast<RectTransform*>(child);
        if (!rt || !rt->gameObject()->activeInHierarchy()) continue;
        bool ignore = false;
        for (auto* e : rt->gameObject()->GetComponents<LayoutElement>())
            if (e->enabled() && e->ignoreLayout) ignore = true;
        if (!ignore) out.push_back(rt);
    }
    return out;
}

Vector2 LayoutGroup::ownSize() const {
    const RectTransform* rt = rectTransform();
    return rt ? rt->rect().size() : Vector2::zero;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    // The nine alignments count row by row in threes: value 5 gives 5 % 3 = 2, so 1.0 on x
    // (right), and 5 / 3 = 1, so 0.5 on y (middle).
    const int a = static_cast<int>(childAlignment);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

// Adds the padding itself, so callers must pass the content size without it. For a width of 200,
// padding 10 on both sides and content 100, the surplus is 80; centred, the content starts at 10 +
// 40 = 50. Content that is too large gives a negative surplus and sticks out according to the
// alignment.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required = requiredSpaceWithoutPadding + static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    const float available = ownSize()[axis];
    const float surplus = available - required;
    return static_cast<float>(axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float pos, float size) {
    rect->SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos, size);
}

// Moves a child without resizing it, for groups that don't control the size on this axis.
void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float pos) {
    Vector2 aMin = rect->anchorMin(), aMax = rect->anchorMax();
    aMin[axis] = aMax[axis] = axis == 0 ? 0.0f : 1.0f;
    rect->set_anchorMin(aMin);
    rect->set_anchorMax(aMax);
    Vector2 position = rect->anchoredPosition();
    const Vector2 size = rect->sizeDelta();
    const Vector2 pivot = rect->pivot();
    // Turns an edge distance into a pivot position. The y axis points up while pos counts down
    // from the top, hence the signs: pos 20 with height 30 and pivot 0.5 gives -20 - 15 = -35.
    position[axis] = axis == 0 ? pos + size[axis] * pivot[axis] : -pos - size[axis] * (1.0f - pivot[axis]);
    rect->set_anchoredPosition(position);
}

// ---------------------------------------------------------------- horizontal / vertical

void HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform* child, int axis, bool controlSize, bool forceExpand,
                                                 float& min, float& preferred, float& flexible) const {
    // A size that isn't controlled is taken as it is, so the child neither shrinks nor grows in
    // the calculation.
    if (!controlSize) {
        min = child->sizeDelta()[axis];
        preferred = min;
        flexible = 0.0f;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // With force expand even an uncontrolled child gets a share of the spare room. Its cell grows,
    // and the child is then aligned inside it.
    if (forceExpand) flexible = Mathf::Max(flexible, 1.0f);
}

LayoutGroup::Sizes HorizontalOrVerticalLayoutGroup::Totals(int axis) const {
    const float combinedPadding = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    // True for the axis across the stacking direction: x in a vertical group, y in a horizontal
    // one. There the largest child counts, along the stack the sum does.
    const bool alongOtherAxis = isVertical() ^ (axis == 1);
    Sizes t{combinedPadding, combinedPadding, 0.0f};
    const auto children = rectChildren();
    for (const RectTransform* child : children) {
        float min, preferred, flexible;
        ChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        if (alongOtherAxis) {
            t.min = Mathf::Max(min + combinedPadding, t.min);
            t.preferred = Mathf::Max(preferred + combinedPadding, t.preferred);
            t.flexible = Mathf::Max(flexible, t.flexible);
        } else {
            t.min += min + spacing;
            t.preferred += preferred + spacing;
            t.flexible += flexible;
        }
    }
    // The loop added one spacing per child, but there is one gap fewer. Three children of 50 with
    // spacing 10 and padding 20 come to 20 + 180 - 10 = 190.
    if (!alongOtherAxis && !children.empty()) {
        t.min -= spacing;
        t.preferred -= spacing;
    }
    t.preferred = Mathf::Max(t.min, t.preferred);
    return t;
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) {
    const float size = ownSize()[axis];
    const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    const float alignment = GetAlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical() ^ (axis == 1);
    auto children = rectChildren();
    // Must come before placing, since positions along the stack are handed out in list order.
    if (reverseArrangement) std::reverse(children.begin(), children.end());
    const float combinedPadding = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());

    if (alongOtherAxis) {
        const float inner = size - combinedPadding;
        for (RectTransform* child : children) {
            float min, preferred, flexible;
            ChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
            // With 180 inside the padding, a child with minimum 20 and preferred 100 gets 100, or
            // the full 180 if it is flexible. The minimum holds even when the group is smaller.
            const float required = Mathf::Clamp(inner, min, flexible > 0.0f ? size : preferred);
            const float start = GetStartOffset(axis, required);
            if (controlSize) {
                SetChildAlongAxis(child, axis, start, required);
            } else {
                const float offsetInCell = (required - child->sizeDelta()[axis]) * alignment;
                SetChildAlongAxis(child, axis, start + offsetInCell);
            }
        }
        return;
    }

    const Sizes totals = Totals(axis);
    float pos = static_cast<float>(axis == 0 ? padding.left : padding.top);
    float itemFlexibleMultiplier = 0.0f;
    const float surplus = size - totals.preferred;
    if (surplus > 0.0f) {
        // The total already contains the padding and GetStartOffset adds it again, so it is taken
        // off first. With no flexible child the whole row moves by the alignment; otherwise the
        // surplus is shared out, so a surplus of 100 over a flexible sum of 2 gives 50 per unit.
        if (totals.flexible == 0.0f) pos = GetStartOffset(axis, totals.preferred - combinedPadding);
        else if (totals.flexible > 0.0f) itemFlexibleMultiplier = surplus / totals.flexible;
    }
    float minMaxLerp = 0.0f;
    // Below the preferred total the children shrink together: size 300 between minimum 200 and
    // preferred 400 gives 0.5, so they end halfway between their own two sizes. From the preferred
    // total upwards the factor is 1. The test avoids dividing by zero.
    if (totals.min != totals.preferred) minMaxLerp = Mathf::Clamp01((size - totals.min) / (totals.preferred - totals.min));
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        ChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        const float childSize = Mathf::Lerp(min, preferred, minMaxLerp) + flexible * itemFlexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(child, axis, pos, childSize);
        } else {
            const float offsetInCell = (childSize - child->sizeDelta()[axis]) * alignment;
            SetChildAlongAxis(child, axis, pos + offsetInCell);
        }
        // Advances by the size of the cell, not of the child, so an uncontrolled child that is
        // smaller or larger doesn't shift the ones after it.
        pos += childSize + spacing;
    }
}

// ---------------------------------------------------------------- grid

LayoutGroup::Sizes GridLayoutGroup::Totals(int axis) const {
    const int count = static_cast<int>(rectChildren().size());
    if (axis == 0) {
        int minColumns = 0, preferredColumns = 0;
        if (constraint == Constraint::FixedColumnCount) {
            minColumns = preferredColumns = constraintCount;
        } else if (constraint == Constraint::FixedRowCount) {
            // Seven children in 3 rows need ceil(2.333) = 3 columns. Taking off 0.001 keeps a
            // quotient that rounding put just above a whole number from adding a column.
            minColumns = preferredColumns = static_cast<int>(std::ceil(count / static_cast<float>(std::max(1, constraintCount)) - 0.001f));
        } else {
            minColumns = 1;
            // Aims at a roughly square grid: 7 children prefer ceil(2.65) = 3 columns, though one
            // column is enough as a minimum.
            preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
        }
        const float pad = static_cast<float>(padding.horizontal());
        // One gap fewer than there are columns: three cells of 100 with spacing 10 take 330 - 10 =
        // 320 plus padding. The flexible size of -1 means no opinion.
        return {pad + (cellSize.x + spacing.x) * minColumns - spacing.x,
                pad + (cellSize.x + spacing.x) * preferredColumns - spacing.x, -1.0f};
    }
    int minRows = 0;
    if (constraint == Constraint::FixedColumnCount) {
        minRows = static_cast<int>(std::ceil(count / static_cast<float>(std::max(1, constraintCount)) - 0.001f));
    } else if (constraint == Constraint::FixedRowCount) {
        minRows = constraintCount;
    } else {
        const float width = ownSize().x;
        // One spacing is added because the last cell needs none after it: 320 of free width gives
        // (320 + 10) / 110 = 3 columns. The 0.001 guards an exact fit against rounding down.
        const int cellCountX = std::max(1, static_cast<int>(std::floor((width - padding.horizontal() + spacing.x + 0.001f) /
                                                                        (cellSize.x + spacing.x))));
        minRows = static_cast<int>(std::ceil(count / static_cast<float>(cellCountX)));
    }
    const float space = static_cast<float>(padding.vertical()) + (cellSize.y + spacing.y) * minRows - spacing.y;
    return {space, space, -1.0f};
}

void GridLayoutGroup::SetCells() {
    const auto children = rectChildren();
    const int count = static_cast<int>(children.size());
    if (count == 0) return;
    const Vector2 size = ownSize();
    int cellCountX = 1, cellCountY = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cellCountX = std::max(1, constraintCount);
        if (count > cellCountX) cellCountY = count / cellCountX + (count % cellCountX > 0 ? 1 : 0);
    } else if (constraint == Constraint::FixedRowCount) {
        cellCountY = std::max(1, constraintCount);
        if (count > cellCountY) cellCountX = count / cellCountY + (count % cellCountY > 0 ? 1 : 0);
    } else {
        // Cells that take no room would divide by zero or less, so the count is unlimited here and
        // gets cut to the number of children further down.
        cellCountX = cellSize.x + spacing.x <= 0.0f
                         ? INT_MAX
                         : std::max(1, static_cast<int>(std::floor((size.x - padding.horizontal() + spacing.x + 0.001f) /
                                                                   (cellSize.x + spacing.x))));
        cellCountY = cellSize.y + spacing.y <= 0.0f
                         ? INT_MAX
                         : std::max(1, static_cast<int>(std::floor((size.y - padding.vertical() + spacing.y + 0.001f) /
                                                                   (cellSize.y + spacing.y))));
    }
    // The corner value splits into two flags: the remainder mirrors the columns, the quotient
    // mirrors the rows, and value 3 does both.
    const int cornerX = static_cast<int>(startCorner) % 2;
    const int cornerY = static_cast<int>(startCorner) / 2;
    int cellsPerMainAxis, actualX, actualY;
    if (startAxis == Axis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        // Cuts the grid to the cells in use, so that alignment works on the real block: 5 children
        // with 3 columns and room for 4 rows use 3 by 2 cells.
        actualX = std::clamp(cellCountX, 1, count);
        actualY = std::clamp(cellCountY, 1, static_cast<int>(std::ceil(count / static_cast<float>(cellsPerMainAxis))));
    } else {
        cellsPerMainAxis = cellCountY;
        actualY = std::clamp(cellCountY, 1, count);
        actualX = std::clamp(cellCountX, 1, static_cast<int>(std::ceil(count / static_cast<float>(cellsPerMainAxis))));
    }
    const Vector2 required(actualX * cellSize.x + (actualX - 1) * spacing.x, actualY * cellSize.y + (actualY - 1) * spacing.y);
    const Vector2 start(GetStartOffset(0, required.x), GetStartOffset(1, required.y));
    for (int i = 0; i < count; ++i) {
        int px, py;
        if (startAxis == Axis::Horizontal) {
            // With 3 cells per row, child 4 lands in column 1 of row 1. Along the other start axis
            // the same split fills columns first.
            px = i % cellsPerMainAxis;
            py = i / cellsPerMainAxis;
        } else {
            px = i / cellsPerMainAxis;
            py = i % cellsPerMainAxis;
        }
        // Mirrors within the used columns: of 3, column 0 becomes 2, so a short last row begins at
        // the right.
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        SetChildAlongAxis(children[i], 0, start.x + (cellSize.x + spacing.x) * px, cellSize.x);
        SetChildAlongAxis(children[i], 1, start.y + (cellSize.y + spacing.y) * py, cellSize.y);
    }
}

} // namespace platform
