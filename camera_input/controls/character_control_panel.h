#pragma once
#include "camera_input/controls/control_panel.h"
#include "camera_input/widgets/joy_pad.h"

namespace game {

// The hero's sticks: opening shows the movement stick and the view's touch pad (the aim
// stick waits for the fire area), closing switches all three off.
class CharacterControlPanel : public ControlPanel {
    COMPONENT(CharacterControlPanel)
public:
    Ref<JoyPad> AimJoystick;
    Ref<TouchPad> RotatePad;
    Ref<Joystick> MoveJoystick;

    void OnOpen() override;
    void OnClose() override;
};

// The same sticks while flying.
class CharacterFlyControlPanel : public ControlPanel {
    COMPONENT(CharacterFlyControlPanel)
public:
    Ref<JoyPad> AimJoystick;
    Ref<TouchPad> RotatePad;
    Ref<Joystick> MoveJoystick;

    void OnOpen() override;
    void OnClose() override;
};

// The same sticks on a sub-panel of the hero's panel.
class SubCharacterPanel : public SubPanel {
    COMPONENT(SubCharacterPanel)
public:
    Ref<JoyPad> AimJoystick;
    Ref<TouchPad> RotatePad;
    Ref<Joystick> MoveJoystick;

    void OnOpen() override;
    void OnClose() override;
};

// Shared by the hero's panels: the aim stick off, the touch pad and the stick on (open),
// or all three off (close).
void SwitchCharacterSticks(JoyPad* aim, TouchPad* pad, Joystick* move, bool open);

} // namespace game
