/*
 * Switches the walking machine's widgets with the helper the hero's panels use, and shows the
 * get-out button after a delay. Awake must run before Instance, which throws until a panel is
 * stored.
 */
#include "camera_input/controls/mech_control_panel.h"

namespace game {

METHODS(MechControlPanel, {"DefferedGetOutButtonActivate", &MechControlPanel::DefferedGetOutButtonActivate});

MechControlPanel& MechControlPanel::Instance() {
    if (MechControlPanel* panel = instance_.get()) return *panel;
    throw Failure("MechControlPanel is not initialized");
}

void MechControlPanel::Awake() { instance_ = this; }

void MechControlPanel::OnOpen() {
    SwitchCharacterSticks(AimJoystick, RotatePad, MoveJoystick, true);
    // The delay is an editor value that starts at 0; the string must match the entry in METHODS
    // above.
    Invoke("DefferedGetOutButtonActivate", GetInAnimationLength);
}

void MechControlPanel::OnClose() {
    SwitchCharacterSticks(AimJoystick, RotatePad, MoveJoystick, false);
    if (GameObject* button = GetOutButton.get()) button->SetActive(false);
}

void MechControlPanel::DefferedGetOutButtonActivate() {
    if (GameObject* button = GetOutButton.get()) button->SetActive(true);
}

void MechControlPanel::EnableToSideRotationButtons() {
    // The two buttons are checked separately, so a panel with only one still shows it.
    if (GameObject* left = RotateLeft.get()) left->SetActive(true);
    if (GameObject* right = RotateRight.get()) right->SetActive(true);
}

} // namespace game
