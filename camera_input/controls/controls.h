#pragma once
#include <string>

#include "camera_input/controls/controls_type.h"
#include "vehicles_traffic/vehicles/vehicle_type.h"

namespace game {

// How game code reads the on-screen controls: named virtual axes and buttons that the
// widgets of the shown control panel write; and how it switches the panel.
class Controls {
public:
    // The axis's value; 0 for a name no enabled widget has registered.
    static float GetAxis(const std::string& axeName);
    // The button is held; false for a name nothing has registered.
    static bool GetButton(const std::string& btnName);
    // The button went down, or up, in this frame.
    static bool GetButtonDown(const std::string& btnName);
    static bool GetButtonUp(const std::string& btnName);

    // Shows the panel of the vehicle kind; kinds without a panel change nothing.
    static void SetControlsByVehicle(VehicleType vehicleType);
    // ControlsPanelManager::SwitchPanel on the scene's panel manager.
    static void SetControlsByType(ControlsType controlsType);
    static void SetControlsSubPanel(ControlsType controlsType, int index);
};

} // namespace game
