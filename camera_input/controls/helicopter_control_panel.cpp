/*
 * Switches the helicopter's widgets and delays its get-out button. Awake stores the panel that
 * Instance returns, so Instance throws before then. Opening starts the delayed call and closing
 * hides the button again.
 */
#include "camera_input/controls/helicopter_control_panel.h"

namespace game {

// Invoke finds the method by this string, so it must match the one passed in OnOpen.
METHODS(HelicopterControlPanel,
        {"DefferedGetOutButtonActivate", &HelicopterControlPanel::DefferedGetOutButtonActivate});

HelicopterControlPanel& HelicopterControlPanel::Instance() {
    if (HelicopterControlPanel* panel = instance_.get()) return *panel;
    throw Failure("HelicopterControlPanel is not initialized");
}

void HelicopterControlPanel::Awake() { instance_ = this; }

void HelicopterControlPanel::OnOpen() {
    if (JoyPad* aim = AimJoystick.get()) aim->set_enabled(false);
    // Hidden on opening as well, so a button left active in the scene does not show before the 5
    // seconds are over.
    if (GameObject* button = GetOutButton.get()) button->SetActive(false);
    if (TouchPad* pad = RotatePad.get()) pad->set_enabled(true);
    if (Joystick* stick = MoveJoystick.get()) stick->set_enabled(true);
    Invoke("DefferedGetOutButtonActivate", GetInAnimationLength);
}

void HelicopterControlPanel::OnClose() {
    if (JoyPad* aim = AimJoystick.get()) aim->set_enabled(false);
    if (GameObject* button = GetOutButton.get()) button->SetActive(false);
    if (TouchPad* pad = RotatePad.get()) pad->set_enabled(false);
    if (Joystick* stick = MoveJoystick.get()) stick->set_enabled(false);
}

void HelicopterControlPanel::DefferedGetOutButtonActivate() {
    if (GameObject* button = GetOutButton.get()) button->SetActive(true);
}

} // namespace game
