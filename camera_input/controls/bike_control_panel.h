#pragma once
#include <vector>

#include "camera_input/controls/control_panel.h"
#include "camera_input/widgets/control_button_manager.h"

namespace game {

// The bicycle's and motorcycle's controls: sticks, the lean axis buttons, the get-out
// button shown after the getting-in animation, and the crosshair and fire button its gun
// reads.
class BikeControlPanel : public ControlPanel {
    COMPONENT(BikeControlPanel)
public:
    // Fails with "BikeControlPanel is not initialized" until a panel has woken.
    static BikeControlPanel& Instance();

    // editor values
    std::vector<Ref<Joystick>> Joysticks;
    Ref<ControlButtonManager> ButtonManager;
    Ref<GameObject> GetOutButton;
    Ref<GameObject> AttackCrosshair;
    Ref<GameObject> FireButton;
    float GetInAnimationLength = 0.0f;

    void Awake() override;
    void OnOpen() override;
    void OnClose() override;
    // Shows the get-out button (called by name, GetInAnimationLength seconds after opening).
    void DefferedGetOutButtonActivate();

private:
    static inline Ref<BikeControlPanel> instance_;
};

// Shared by the vehicle panels: switches their sticks and axis buttons.
void SwitchVehicleSticks(const std::vector<Ref<Joystick>>& sticks, ControlButtonManager* buttons, bool on);

} // namespace game
