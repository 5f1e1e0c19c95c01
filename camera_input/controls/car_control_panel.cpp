/*
 * Looks the sticks up afresh at each switch, so widgets added under the panel need no registration
 * here.
 */
#include "camera_input/controls/car_control_panel.h"

#include "camera_input/widgets/joy_pad.h"

namespace game {

void CarControlPanel::SwitchSticks(bool on) {
    for (Joystick* stick : GetComponentsInChildren<Joystick>(true)) stick->set_enabled(on);
    for (JoyPad* stick : GetComponentsInChildren<JoyPad>(true)) stick->set_enabled(on);
}

} // namespace game
