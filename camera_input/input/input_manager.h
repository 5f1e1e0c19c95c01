#pragma once
#include <array>
#include <stdexcept>
#include <variant>
#include <vector>

#include "camera_input/input/input_type.h"
#include "core/game.h"

namespace game {

class GameInput;

// The input table of one frame: what the player asked for, one slot per InputType. The
// camera manager has it cleared and refilled by the active preset once per frame, before
// the camera mode updates; the hero, the camera modes and a few vehicles read it.
class InputManager : public Behaviour {
    COMPONENT(InputManager)
public:
    // A slot's value: empty, a button (bool), a zoom (float), a stick or pointer vector
    // (Vector2) or a world point (Vector3).
    using Value = std::variant<std::monostate, bool, float, Vector2, Vector3>;

    // One slot of the table.
    struct Input {
        bool Valid = false;          // written since the table was last cleared
        InputType Type = InputType::Pan;
        InputManager::Value Value;   // the last value written
        bool Enabled = false;        // writes are accepted
    };
    using Table = std::array<Input, InputSlotCount>;

    static constexpr float DoubleClickTimeout = 0.25f;

    // The stored manager; else the first one under the camera root "GameCamera", else a new
    // child "CameraInput" with a new manager.
    static InputManager* Instance();

    // editor values
    bool FilterInput = true;
    game::InputPreset InputPreset = game::InputPreset::ThirdPerson;

    // state
    bool MobileInput = false;
    bool IsValid = false;
    Table inputs{};
    std::vector<Ref<GameInput>> GameInputs;
    Ref<GameInput> currInput;

    // lifecycle
    void Awake() override;
    void Start() override;

    // Clears the table (when the active preset asks for it) and has the preset fill it.
    void GameUpdate();

    Input& GetInput(InputType type) { return inputs[static_cast<size_t>(type)]; }
    const Input& GetInput(InputType type) const { return inputs[static_cast<size_t>(type)]; }
    // The slot's value when it is valid, else defaultValue. Reading a valid slot as another
    // type than it holds fails.
    template <class T>
    T GetInput(InputType type, T defaultValue) const {
        const Input& slot = GetInput(type);
        if (!slot.Valid) return defaultValue;
        if (const T* held = std::get_if<T>(&slot.Value)) return *held;
        throw Failure("Specified cast is not valid: input slot " + std::to_string(static_cast<int>(type)) +
                      " holds another kind of value.");
    }

    // Sets Enabled of every slot of the group.
    void EnableInputGroup(InputGroup inputGroup, bool status);
    // The first preset component of that kind becomes active; nothing changes when none is.
    void SetInputPreset(game::InputPreset preset);
    // Clears Valid of every slot; the values stay.
    void ResetInputArray();
    Table& GetInputArray() { return inputs; }
    GameInput* GetInputPresetCurrent() const { return currInput.get(); }

private:
    static inline Ref<InputManager> instance_;
};

} // namespace game
