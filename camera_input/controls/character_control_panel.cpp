/*
 * Routes opening and closing of three panel types through one helper, which sets the state of
 * three widgets. Each widget is optional: a null one is skipped and the others still switch.
 */
#include "camera_input/controls/character_control_panel.h"

namespace game {

void SwitchCharacterSticks(JoyPad* aim, TouchPad* pad, Joystick* move, bool open) {
    // Ignores open on purpose: an aim stick left on by earlier use is off again after opening too.
    if (aim) aim->set_enabled(false);
    if (pad) pad->set_enabled(open);
    if (move) move->set_enabled(open);
}

void CharacterControlPanel::OnOpen() { SwitchCharacterSticks(AimJoystick, RotatePad, MoveJoystick, true); }
void CharacterControlPanel::OnClose() { SwitchCharacterSticks(AimJoystick, RotatePad, MoveJoystick, false); }

void CharacterFlyControlPanel::OnOpen() { SwitchCharacterSticks(AimJoystick, RotatePad, MoveJoystick, true); }
void CharacterFlyControlPanel::OnClose() { SwitchCharacterSticks(AimJoystick, RotatePad, MoveJoystick, false); }

void SubCharacterPanel::OnOpen() { SwitchCharacterSticks(AimJoystick, RotatePad, MoveJoystick, true); }
void SubCharacterPanel::OnClose() { SwitchCharacterSticks(AimJoystick, RotatePad, MoveJoystick, false); }

} // namespace game
