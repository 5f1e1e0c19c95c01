/*
 * Switches the tank's sticks and axis buttons through the helper declared with the bike panel, so
 * a change there affects both. The get-out button follows after a delay, and Instance works only
 * once Awake has stored a panel.
 */
#include "camera_input/controls/tank_control_panel.h"

#include "camera_input/controls/bike_control_panel.h"

namespace game {

METHODS(TankControlPanel, {"DefferedGetOutButtonActivate", &TankControlPanel::DefferedGetOutButtonActivate});

TankControlPanel& TankControlPanel::Instance() {
    if (TankControlPanel* panel = instance_.get()) return *panel;
    throw Failure("TankControlPanel is not initialized");
}

void TankControlPanel::Awake() { instance_ = this; }

void TankControlPanel::OnOpen() {
    SwitchVehicleSticks(Joysticks, ButtonManager, true);
    Invoke("DefferedGetOutButtonActivate", GetInAnimationLength);
}

void TankControlPanel::OnClose() {
    SwitchVehicleSticks(Joysticks, ButtonManager, false);
    // The helper covers only sticks and the button manager, so the get-out button is hidden
    // separately.
    if (GameObject* button = GetOutButton.get()) button->SetActive(false);
}

void TankControlPanel::DefferedGetOutButtonActivate() {
    if (GameObject* button = GetOutButton.get()) button->SetActive(true);
}

} // namespace game
