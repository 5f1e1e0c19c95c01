#pragma once
#include "platform/object/component.h"
#include "platform/ui/ui_behaviour.h"

namespace platform {

// What an element asks of the layout groups that place it: minimum, preferred and flexible
// sizes per axis. Values below 0 mean "no opinion"; among the providers on one object the
// highest layoutPriority with an opinion wins.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float minWidth() const = 0;
    virtual float preferredWidth() const = 0;
    virtual float flexibleWidth() const = 0;
    virtual float minHeight() const = 0;
    virtual float preferredHeight() const = 0;
    virtual float flexibleHeight() const = 0;
    virtual int layoutPriority() const = 0;
};

// Components that lay out (layout groups) or size (fitters) rectangles: the UI module calls
// them top-down, first along x, then along y.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};
// A controller that sizes its own rectangle (runs before the groups on the same object).
class ILayoutSelfController : public ILayoutController {};
// A controller that places its children.
class ILayoutGroup : public ILayoutController {};

// Overrides the sizes an element reports (priority 1), or takes it out of layout.
class LayoutElement : public UIBehaviour, public ILayoutElement {
    COMPONENT(LayoutElement)
public:
    // editor values (-1: unset)
    bool ignoreLayout = false;
    float minWidthValue = -1.0f;
    float minHeightValue = -1.0f;
    float preferredWidthValue = -1.0f;
    float preferredHeightValue = -1.0f;
    float flexibleWidthValue = -1.0f;
    float flexibleHeightValue = -1.0f;
    int priority = 1;

    float minWidth() const override { return minWidthValue; }
    float preferredWidth() const override { return preferredWidthValue; }
    float flexibleWidth() const override { return flexibleWidthValue; }
    float minHeight() const override { return minHeightValue; }
    float preferredHeight() const override { return preferredHeightValue; }
    float flexibleHeight() const override { return flexibleHeightValue; }
    int layoutPriority() const override { return priority; }

    void set_minWidth(float v) { minWidthValue = v; }
    void set_minHeight(float v) { minHeightValue = v; }
    void set_preferredWidth(float v) { preferredWidthValue = v; }
    void set_preferredHeight(float v) { preferredHeightValue = v; }
    void set_flexibleWidth(float v) { flexibleWidthValue = v; }
    void set_flexibleHeight(float v) { flexibleHeightValue = v; }
};

} // namespace platform
