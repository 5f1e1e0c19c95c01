#pragma once
#include "platform/ui/layout_element.h"
#include "platform/ui/ui_behaviour.h"

namespace platform {

// Sizes its own rectangle to its minimum or preferred layout size (from its layout group,
// image or text), per axis.
class ContentSizeFitter : public UIBehaviour, public ILayoutSelfController {
    COMPONENT(ContentSizeFitter)
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }
    void OnEnable() override;
    void OnDisable() override;

private:
    void Fit(int axis);
};

// Keeps its rectangle at an aspect ratio (width / height): one side follows the other, or
// the rectangle fits inside or envelops its parent.
class AspectRatioFitter : public UIBehaviour, public ILayoutSelfController {
    COMPONENT(AspectRatioFitter)
public:
    enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };
    AspectMode aspectMode = AspectMode::None;
    float aspectRatio = 1.0f;

    void SetLayoutHorizontal() override { Apply(); }
    void SetLayoutVertical() override { Apply(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply();
};

} // namespace platform
