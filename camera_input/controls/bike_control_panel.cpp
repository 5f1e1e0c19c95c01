#include "camera_input/controls/bike_control_panel.h"

namespace game {

METHODS(BikeControlPanel, {"DefferedGetOutButtonActivate", &BikeControlPanel::DefferedGetOutButtonActivate});

void SwitchVehicleSticks(const std::vector<Ref<Joystick>>& sticks, ControlButtonManager* buttons, bool on) {
    for (const Ref<Joystick>& stick : sticks)
        if (Joystick* s = stick.get()) s->set_enabled(on);
    if (buttons) buttons->set_enabled(on);
}

BikeControlPanel& BikeControlPanel::Instance() {
    if (BikeControlPanel* panel = instance_.get()) return *panel;
    throw Failure("BikeControlPanel is not initialized");
}

void BikeControlPanel::Awake() { instance_ = this; }

void BikeControlPanel::OnOpen() {
    SwitchVehicleSticks(Joysticks, ButtonManager, true);
    // The button that leaves the vehicle waits for the getting-in animation; closing the
    // panel hides it but leaves a pending call in place.
    Invoke("DefferedGetOutButtonActivate", GetInAnimationLength);
}

void BikeControlPanel::OnClose() {
    SwitchVehicleSticks(Joysticks, ButtonManager, false);
    if (GameObject* button = GetOutButton.get()) button->SetActive(false);
}

void BikeControlPanel::DefferedGetOutButtonActivate() {
    if (GameObject* button = GetOutButton.get()) button->SetActive(true);
}

} // namespace game
