/*
 * Turns pointer and enable events into writes to the shared input registry under one name. Presses
 * and releases are paired through the held flag, and all writes go by name, so they reach the
 * entry whether or not this handler registered it. Disabling releases first, then unregisters.
 */
#include "platform/input/button_handler.h"

#include "platform/object/methods.h"

namespace platform {

METHODS(ButtonHandler, {"SetDownState", &ButtonHandler::SetDownState}, {"SetUpState", &ButtonHandler::SetUpState},
        {"SetAxisPositiveState", &ButtonHandler::SetAxisPositiveState},
        {"SetAxisNeutralState", &ButtonHandler::SetAxisNeutralState},
        {"SetAxisNegativeState", &ButtonHandler::SetAxisNegativeState});

void ButtonHandler::OnEnable() {
    using Manager = CrossPlatformInputManager;
    State& s = *state_;
    if (Name.empty()) return;
    if (mode == Mode::Button) {
        auto button = std::make_shared<Manager::VirtualButton>(Name);
        // The pointer is kept only on success. When another handler owns the name, button stays
        // null and OnDisable leaves that handler's entry alone.
        if (Manager::RegisterVirtualButton(button)) s.button = button;
    } else if (!Manager::AxisExists(Name)) {
        auto axis = std::make_shared<Manager::VirtualAxis>(Name);
        if (Manager::RegisterVirtualAxis(axis)) s.axis = axis;
    }
}

void ButtonHandler::OnDisable() {
    State& s = *state_;
    // The release must precede Remove: the Set calls work by name and would create a new implicit
    // entry once the registered one is gone.
    if (s.held) {
        if (mode == Mode::Button) SetUpState();
        else SetAxisNeutralState();
    }
    s.held = false;
    if (s.button) s.button->Remove();
    if (s.axis) s.axis->Remove();
    s.button.reset();
    s.axis.reset();
}

void ButtonHandler::SetDownState() { CrossPlatformInputManager::SetButtonDown(Name); }
void ButtonHandler::SetUpState() { CrossPlatformInputManager::SetButtonUp(Name); }
void ButtonHandler::SetAxisPositiveState() { CrossPlatformInputManager::SetAxisPositive(Name); }
void ButtonHandler::SetAxisNeutralState() { CrossPlatformInputManager::SetAxisZero(Name); }
void ButtonHandler::SetAxisNegativeState() { CrossPlatformInputManager::SetAxisNegative(Name); }

void ButtonHandler::OnPointerDown(PointerEventData& eventData) {
    State& s = *state_;
    // The first pointer keeps the hold; a second one pressing meanwhile changes neither state nor
    // pointerId.
    if (s.held || Name.empty()) return;
    s.held = true;
    s.pointerId = eventData.pointerId;
    switch (mode) {
        case Mode::Button: SetDownState(); break;
        case Mode::AxisPositive: SetAxisPositiveState(); break;
        case Mode::AxisNegative: SetAxisNegativeState(); break;
    }
}

void ButtonHandler::OnPointerUp(PointerEventData& eventData) {
    State& s = *state_;
    // With pointer 0 holding, pointer 1 going up is ignored.
    if (!s.held || eventData.pointerId != s.pointerId) return;
    s.held = false;
    if (mode == Mode::Button) SetUpState();
    else SetAxisNeutralState();
}

} // namespace platform
