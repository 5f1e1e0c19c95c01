/*
 * Owns the table of input slots and has the active preset fill it through GameUpdate. Awake must
 * run first, as it numbers the slots and collects the presets that SetInputPreset searches.
 */
#include "camera_input/input/input_manager.h"

#include "camera_input/camera/camera_instance.h"
#include "camera_input/input/game_input.h"
#include "camera_input/input/input_wrapper.h"
#include "camera_input/input/mobile_controls.h"

namespace game {

InputManager* InputManager::Instance() {
    if (InputManager* stored = instance_.get()) return stored;
    instance_ = CameraInstance::CreateInstance<InputManager>("CameraInput");
    return instance_.get();
}

void InputManager::Awake() {
    instance_ = this;
    for (int i = 0; i < InputSlotCount; ++i) {
        Input& slot = inputs[static_cast<size_t>(i)];
        slot = Input{};
        // Each slot's index equals its InputType value, which lets SetInput find it by a plain
        // cast.
        slot.Type = static_cast<InputType>(i);
    }
    GameInputs.clear();
    for (GameInput* preset : GetComponents<GameInput>()) GameInputs.emplace_back(preset);
    SetInputPreset(InputPreset);
    EnableInputGroup(InputGroup::All, true);
}

void InputManager::Start() {
    if (Application::isEditor()) return;
    MobileInput = true;
    auto* host = CameraInstance::CreateInstance<MobileControls>("MobileControls");
    host->gameObject()->SetActive(true);
    host->set_enabled(true);
}

void InputManager::GameUpdate() {
    InputWrapper::Mobile = MobileInput;
    IsValid = true;
    GameInput* preset = currInput.get();
    // Clearing comes before the fill, so only what the preset writes this frame is valid.
    if (preset && preset->ResetInputArray()) ResetInputArray();
    // Picks up a change of the InputPreset field, so the new preset fills the table in the same
    // frame.
    if (!preset || preset->PresetType() != InputPreset) {
        SetInputPreset(InputPreset);
        preset = currInput.get();
    }
    // With no preset of any kind on the object there is nothing to fill the table.
    if (preset) preset->UpdateInput(inputs);
}

void InputManager::EnableInputGroup(InputGroup inputGroup, bool status) {
    // Both bounds are inclusive; None keeps last at -1, so the loop does not run.
    int first = 0, last = -1;
    switch (inputGroup) {
        case InputGroup::CameraMove: first = 0; last = 5; break;
        case InputGroup::Character: first = 6; last = 17; break;
        case InputGroup::All: first = 0; last = InputSlotCount - 1; break;
        case InputGroup::None: break;
    }
    for (int i = first; i <= last; ++i) inputs[static_cast<size_t>(i)].Enabled = status;
}

// With no matching preset on the object, both the current preset and the InputPreset field stay as
// they were.
void InputManager::SetInputPreset(game::InputPreset preset) {
    for (const Ref<GameInput>& candidate : GameInputs) {
        GameInput* input = candidate.get();
        if (input && input->PresetType() == preset) {
            currInput = input;
            InputPreset = preset;
            return;
        }
    }
}

void InputManager::ResetInputArray() {
    // Only validity is dropped; the old values remain readable.
    for (Input& slot : inputs) slot.Valid = false;
}

} // namespace game
