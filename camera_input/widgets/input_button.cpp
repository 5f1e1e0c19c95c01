/*
 * Polls a named virtual button each frame and passes its press to a button's click listeners.
 */
#include "camera_input/widgets/input_button.h"

namespace game {

void InputButton::Update() {
    if (!button) button = GetComponent<Button>();
    if (Button* target = button.get(); target && CrossPlatformInputManager::GetButtonDown(InputButtonName))
        target->onClick.Invoke();
}

} // namespace game
