#pragma once
#include <memory>
#include <string>

#include "platform/input/cross_platform_input_manager.h"
#include "platform/math/vector3.h"
#include "platform/ui/event_interfaces.h"
#include "platform/ui/not_copied.h"
#include "platform/ui/ui_behaviour.h"

namespace platform {

// An on-screen stick: put it on the knob (a UI element over a raycast-target graphic).
// While enabled it registers its axes (horizontalAxisName and/or verticalAxisName, as
// axesToUse says) with the virtual-input registry, and removes them when disabled.
// Dragging moves the knob with the pointer, at most movementRange pixels from its rest
// position on each axis, and sets each axis to the offset / movementRange (-1..1, right and
// up positive); releasing puts the knob back and the axes to 0. The rest position is where
// the knob is when a press starts. The stick follows from the first pixel (no drag
// threshold).
class Joystick : public UIBehaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IDragHandler,
                 public IInitializePotentialDragHandler {
    COMPONENT(Joystick)
public:
    enum class AxisOption { Both, OnlyHorizontal, OnlyVertical };

    // editor values
    float movementRange = 100.0f;
    AxisOption axesToUse = AxisOption::Both;
    std::string horizontalAxisName = "Horizontal";
    std::string verticalAxisName = "Vertical";

    // The axis values this stick last wrote.
    float horizontal() const;
    float vertical() const;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override { eventData.useDragThreshold = false; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void UpdateVirtualAxes(const Vector3& knob);
    struct State {
        std::shared_ptr<CrossPlatformInputManager::VirtualAxis> horizontal;
        std::shared_ptr<CrossPlatformInputManager::VirtualAxis> vertical;
        Vector3 restPosition;
        bool held = false;
        int pointerId = 0;
    };
    NotCopied<State> state_;
};

} // namespace platform
