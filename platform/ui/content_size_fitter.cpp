/*
 * Resizes a component's own rectangle during layout, either to its content's size or to an aspect
 * ratio. Both fitters register with LayoutRebuilder while enabled, and do their work in the
 * SetLayout calls, one for each axis.
 */
#include "platform/ui/content_size_fitter.h"

#include "platform/object/game_object.h"
#include "platform/ui/layout_rebuilder.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_module.h"

namespace platform {

void ContentSizeFitter::OnEnable() {
    UIModule::Ensure();
    LayoutRebuilder::Register(this);
}
void ContentSizeFitter::OnDisable() { LayoutRebuilder::Unregister(this); }

// Axis 0 is horizontal and any other value vertical. An Unconstrained axis keeps its size.
void ContentSizeFitter::Fit(int axis) {
    const FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    RectTransform* rt = rectTransform();
    if (mode == FitMode::Unconstrained || !rt) return;
    const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis) : LayoutUtility::GetPreferredSize(rt, axis);
    rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

void AspectRatioFitter::OnEnable() {
    UIModule::Ensure();
    LayoutRebuilder::Register(this);
}
void AspectRatioFitter::OnDisable() { LayoutRebuilder::Unregister(this); }

void AspectRatioFitter::Apply() {
    RectTransform* rt = rectTransform();
    // A ratio of zero or less leaves the rectangle alone, which also keeps the divisions below
    // valid.
    if (!rt || aspectRatio <= 0.0f) return;
    switch (aspectMode) {
        case AspectMode::None:
            return;
        case AspectMode::HeightControlsWidth:
            rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, rt->rect().height * aspectRatio);
            return;
        case AspectMode::WidthControlsHeight:
            rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, rt->rect().width / aspectRatio);
            return;
        case AspectMode::FitInParent:
        case AspectMode::EnvelopeParent: {
            const auto* parent = dynamic_cast<const RectTransform*>(rt->parent());
            const Vector2 parentSize = parent ? parent->rect().size() : Vector2::zero;
            // With the anchors stretched over the whole parent, sizeDelta is the difference from
            // the parent's size.
            rt->set_anchorMin(Vector2::zero);
            rt->set_anchorMax(Vector2::one);
            rt->set_anchoredPosition(Vector2::zero);
            Vector2 delta = Vector2::zero;
            // The xor picks the opposite side for the two modes. In a 400x200 parent with ratio 1,
            // FitInParent sets delta.x to 200 - 400 = -200, giving 200x200, while EnvelopeParent
            // sets delta.y to 400 - 200 = 200, giving 400x400.
            if ((parentSize.y * aspectRatio < parentSize.x) ^ (aspectMode == AspectMode::FitInParent))
                delta.y = parentSize.x / aspectRatio - parentSize.y;
            else
                delta.x = parentSize.y * aspectRatio - parentSize.x;
            rt->set_sizeDelta(delta);
            return;
        }
    }
}

} // namespace platform
