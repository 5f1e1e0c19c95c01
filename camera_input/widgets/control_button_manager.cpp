/*
 * Publishes one virtual axis while enabled and forwards values to it. AxisName is read on
 * enabling, and SetAxis does nothing while no axis exists.
 */
#include "camera_input/widgets/control_button_manager.h"

namespace game {

METHODS(ControlButtonManager, {"SetAxis", &ControlButtonManager::SetAxis});

void ControlButtonManager::OnEnable() {
    *axis_ = std::make_shared<CrossPlatformInputManager::VirtualAxis>(AxisName);
    CrossPlatformInputManager::RegisterVirtualAxis(*axis_);
}

void ControlButtonManager::OnDisable() {
    if (*axis_) (*axis_)->Remove();
    axis_->reset();
}

void ControlButtonManager::SetAxis(float value) {
    if (*axis_) (*axis_)->Update(value);
}

} // namespace game
