#pragma once
#include "camera_input/controls/character_control_panel.h"

namespace game {

// The walking machine's controls: the hero's sticks, the gun's reload indicator, the
// get-out button shown after the getting-in animation and, for the big-foot kind, side
// turns.
class MechControlPanel : public ControlPanel {
    COMPONENT(MechControlPanel)
public:
    // Fails with "MechControlPanel is not initialized" until a panel has woken.
    static MechControlPanel& Instance();

    // editor values
    Ref<JoyPad> AimJoystick;
    Ref<TouchPad> RotatePad;
    Ref<Joystick> MoveJoystick;
    Ref<Image> ReloadIndicator;
    Ref<GameObject> GetOutButton;
    Ref<GameObject> RotateRight;
    Ref<GameObject> RotateLeft;
    bool isBigFoot = false;
    float GetInAnimationLength = 0.0f;

    void Awake() override;
    void OnOpen() override;
    void OnClose() override;
    // Shows the get-out button (called by name, GetInAnimationLength seconds after opening).
    void DefferedGetOutButtonActivate();
    // Shows the side-turn buttons (the big-foot walking machine asks for them).
    void EnableToSideRotationButtons();

private:
    static inline Ref<MechControlPanel> instance_;
};

} // namespace game
