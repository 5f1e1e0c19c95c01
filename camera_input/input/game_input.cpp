#include "camera_input/input/game_input.h"

namespace game {

void GameInput::Awake() {
    mouseFilter = InputFilter(10, 0.5f);
    padFilter = InputFilter(10, 0.6f);
    resetInputArray_ = true;
}

void GameInput::SetInput(Table& inputs, InputType type, const InputManager::Value& value) {
    InputManager::Input& slot = inputs[static_cast<size_t>(type)];
    if (!slot.Enabled) return;
    slot.Value = value;
    slot.Valid = true;
}

} // namespace game
