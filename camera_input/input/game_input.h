#pragma once
#include <array>

#include "camera_input/input/input_filter.h"
#include "camera_input/input/input_manager.h"
#include "camera_input/input/input_type.h"
#include "core/game.h"

namespace game {

// The base of the input presets: a component on the input manager's object that fills the
// input table once per frame.
class GameInput : public Behaviour {
    COMPONENT(GameInput)
public:
    using Table = InputManager::Table;

    InputFilter mouseFilter{10, 0.5f};
    InputFilter padFilter{10, 0.6f};
    float doubleClickTimeout = 0.0f;

    // Which preset this component is.
    virtual game::InputPreset PresetType() const = 0;
    // Creates both filters and asks the manager to clear the table before each fill.
    void Awake() override;
    // Fills the table for this frame.
    virtual void UpdateInput(Table& inputs) = 0;

    // When true the manager clears the table before this preset fills it.
    bool ResetInputArray() const { return resetInputArray_; }
    void set_ResetInputArray(bool value) { resetInputArray_ = value; }

    // Stores value in the slot and marks it valid, unless the slot is disabled.
    static void SetInput(Table& inputs, InputType type, const InputManager::Value& value);
    // The world point under a screen position: the nearest hit of a ray from the game
    // camera that the camera collision counts as a collision (zero when none does). False
    // only when the ray hits nothing at all.
    static bool FindWaypointPosition(const Vector2& mousePos, Vector3& pos);

private:
    bool resetInputArray_ = true;
};

} // namespace game
