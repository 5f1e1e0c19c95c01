#pragma once
#include "camera_input/controls/character_control_panel.h"

namespace game {

// The helicopter's controls: the view's touch pad and the stick, the gun's reload
// indicator and the get-out button, shown 5 s after the panel opens.
class HelicopterControlPanel : public ControlPanel {
    COMPONENT(HelicopterControlPanel)
public:
    static constexpr float GetInAnimationLength = 5.0f;

    // Fails with "HelicopterControlPanel is not initialized" until a panel has woken.
    static HelicopterControlPanel& Instance();

    // editor values
    Ref<JoyPad> AimJoystick;
    Ref<TouchPad> RotatePad;
    Ref<Joystick> MoveJoystick;
    Ref<Image> ReloadIndicator;
    Ref<GameObject> GetOutButton;

    void Awake() override;
    void OnOpen() override;
    void OnClose() override;
    // Shows the get-out button (called by name, 5 s after opening).
    void DefferedGetOutButtonActivate();

private:
    static inline Ref<HelicopterControlPanel> instance_;
};

} // namespace game
