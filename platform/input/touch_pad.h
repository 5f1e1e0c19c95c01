#pragma once
#include <memory>
#include <string>

#include "platform/input/cross_platform_input_manager.h"
#include "platform/math/vector2.h"
#include "platform/ui/event_interfaces.h"
#include "platform/ui/not_copied.h"
#include "platform/ui/ui_behaviour.h"

namespace platform {

// A touch area that writes two virtual axes while a finger is on it (registered while
// enabled, like the joystick). Each frame, with the finger at `p`:
//  - Absolute: (p - centre of the pad) / half the pad's size, each axis clamped to -1..1;
//  - Relative: the unit direction from where the finger went down to p;
//  - Swipe:    the unit direction of this frame's movement (0 while the finger rests);
//  - Delta:    this frame's movement in pixels;
// times Xsensitivity / Ysensitivity. The axes are 0 when no finger is on the pad. The pad
// follows the finger that pressed it by its pointer id.
class TouchPad : public UIBehaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IDragHandler,
                 public IInitializePotentialDragHandler {
    COMPONENT(TouchPad)
public:
    enum class AxisOption { Both, OnlyHorizontal, OnlyVertical };
    enum class ControlStyle { Absolute, Relative, Swipe, Delta };

    // editor values
    AxisOption axesToUse = AxisOption::Both;
    ControlStyle controlStyle = ControlStyle::Relative;
    std::string horizontalAxisName = "Horizontal";
    std::string verticalAxisName = "Vertical";
    float Xsensitivity = 1.0f;
    float Ysensitivity = 1.0f;

    bool isPressed() const { return state_->held; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override { eventData.useDragThreshold = false; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Write(const Vector2& value);
    struct State {
        std::shared_ptr<CrossPlatformInputManager::VirtualAxis> horizontal;
        std::shared_ptr<CrossPlatformInputManager::VirtualAxis> vertical;
        bool held = false;
        int pointerId = 0;
        Vector2 start;
        Vector2 current;
        Vector2 previous;
    };
    NotCopied<State> state_;
};

} // namespace platform
