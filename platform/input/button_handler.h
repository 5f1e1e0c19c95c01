#pragma once
#include <memory>
#include <string>

#include "platform/input/cross_platform_input_manager.h"
#include "platform/ui/event_interfaces.h"
#include "platform/ui/not_copied.h"
#include "platform/ui/ui_behaviour.h"

namespace platform {

// Presses a named virtual button (or pushes a named axis) while a pointer holds it.
//  - Button: registers the button `Name` while enabled; pointer down -> SetDownState,
//    pointer up -> SetUpState.
//  - AxisPositive / AxisNegative: joins the axis `Name` (registering it when nobody has);
//    pointer down pushes it to +1 / -1, pointer up back to 0. Two handlers can share one
//    axis (left and right buttons).
// The State methods can also be called by name (event triggers, animation events).
// Disabling the handler releases what it holds and removes what it registered.
class ButtonHandler : public UIBehaviour, public IPointerDownHandler, public IPointerUpHandler {
    COMPONENT(ButtonHandler)
public:
    enum class Mode { Button, AxisPositive, AxisNegative };

    // editor values
    std::string Name;
    Mode mode = Mode::Button;

    void SetDownState();
    void SetUpState();
    void SetAxisPositiveState();
    void SetAxisNeutralState();
    void SetAxisNegativeState();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

    void OnEnable() override;
    void OnDisable() override;

private:
    struct State {
        std::shared_ptr<CrossPlatformInputManager::VirtualButton> button;   // registered by this handler
        std::shared_ptr<CrossPlatformInputManager::VirtualAxis> axis;       // registered by this handler
        bool held = false;
        int pointerId = 0;
    };
    NotCopied<State> state_;
};

} // namespace platform
