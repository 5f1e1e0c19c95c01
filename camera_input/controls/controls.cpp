/*
 * Forwards reads of named axes and buttons to the platform input manager, and requests for a panel
 * to the scene's ControlsPanelManager. A vehicle kind is first turned into a panel kind, then
 * takes the same route as a direct request.
 */
#include "camera_input/controls/controls.h"

#include "camera_input/controls/controls_panel_manager.h"
#include "platform/input/cross_platform_input_manager.h"

namespace game {

namespace {

// Looks the manager up on each call and warns when there is none, so callers need only skip the
// switch on null.
ControlsPanelManager* PanelManager() {
    ControlsPanelManager* manager = ControlsPanelManager::Instance();
    if (!manager)
        platform::Debug::LogWarning(std::string("No ControlsPanelManager at ") + ControlsPanelManager::ControlsPath +
                                    "; the control panel is not switched");
    return manager;
}

} // namespace

float Controls::GetAxis(const std::string& axeName) { return CrossPlatformInputManager::GetAxis(axeName); }

bool Controls::GetButton(const std::string& btnName) { return CrossPlatformInputManager::GetButton(btnName); }

bool Controls::GetButtonDown(const std::string& btnName) { return CrossPlatformInputManager::GetButtonDown(btnName); }

bool Controls::GetButtonUp(const std::string& btnName) { return CrossPlatformInputManager::GetButtonUp(btnName); }

void Controls::SetControlsByVehicle(VehicleType vehicleType) {
    // An empty result leaves the current panel open and does not even look for the manager.
    if (auto controls = ControlsForVehicle(vehicleType)) SetControlsByType(*controls);
}

void Controls::SetControlsByType(ControlsType controlsType) {
    // Only a missing manager is tolerated here; a kind that was not registered still throws out of
    // SwitchPanel.
    if (ControlsPanelManager* manager = PanelManager()) manager->SwitchPanel(controlsType);
}

void Controls::SetControlsSubPanel(ControlsType controlsType, int index) {
    if (ControlsPanelManager* manager = PanelManager()) manager->SwitchSubPanel(controlsType, index);
}

} // namespace game
