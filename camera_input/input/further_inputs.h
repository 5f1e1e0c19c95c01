#pragma once
#include "camera_input/input/game_input.h"

namespace game {

// Which mouse axis, and which sign, turns the camera while "RotatePan" is held.
enum class MousePanRotDirection { Horizontal_R = 1, Horizontal_L = -1, Vertical_U = 2, Vertical_D = -2 };
enum class MoveMethod { Waypoint = 0, Stick = 1 };

// Reads shared by the further presets (all through InputWrapper): a value counts when its
// size is above the float epsilon.
namespace input_reads {
bool NonZero(float value);
bool NonZero(const Vector2& value);
Vector2 Pointer();
// The mouse turn while "RotatePan" is held, by direction; zero otherwise.
Vector2 RotatePan(MousePanRotDirection direction);
// The wheel, else 0.1 × "ZoomIn" − 0.1 × "ZoomOut"; 0 when neither moves.
float WheelOrZoomKeys();
} // namespace input_reads

// First person: the right stick (or the locked mouse) turns, the left stick moves.
class FPSInput : public GameInput {
    COMPONENT(FPSInput)
public:
    bool AlwaysAim = false;
    game::InputPreset PresetType() const override { return game::InputPreset::FPS; }
    void UpdateInput(Table& inputs) override;
};

// Orbit around a target: pan, zoom and rotate by touch or by mouse; a double middle click
// resets.
class OrbitInput : public GameInput {
    COMPONENT(OrbitInput)
public:
    game::InputPreset PresetType() const override { return game::InputPreset::Orbit; }
    void UpdateInput(Table& inputs) override;
};

// Role-playing: turn while "RotatePan" is held, zoom, walk to a clicked point or by stick.
class RPGInput : public GameInput {
    COMPONENT(RPGInput)
public:
    MousePanRotDirection MouseRotateDirection = MousePanRotDirection::Horizontal_R;
    MoveMethod MoveOption = MoveMethod::Waypoint;
    game::InputPreset PresetType() const override { return game::InputPreset::RPG; }
    void UpdateInput(Table& inputs) override;
};

// Strategy: pan by dragging, zoom and turn, a waypoint where "Waypoint" is released.
class RTSInput : public GameInput {
    COMPONENT(RTSInput)
public:
    MousePanRotDirection MouseRotateDirection = MousePanRotDirection::Horizontal_R;
    float panTimeout = 0.0f;
    game::InputPreset PresetType() const override { return game::InputPreset::RTS; }
    void UpdateInput(Table& inputs) override;
};

// Fed by events instead of a fill step: each event writes its slot at once (marking it
// valid whatever the slot's Enabled flag) and the table is never cleared.
class CustomInput : public GameInput {
    COMPONENT(CustomInput)
public:
    game::InputPreset PresetType() const override { return game::InputPreset::Custom; }
    void Awake() override;
    void UpdateInput(Table&) override {}

    void OnPan(const Vector2& value) { Write(InputType::Pan, value); }
    void OnZoom(float value) { Write(InputType::Zoom, value); }
    void OnRotate(const Vector2& value) { Write(InputType::Rotate, value); }
    void OnMove(const Vector2& value) { Write(InputType::Move, value); }
    void OnAim(bool value) { Write(InputType::Aim, value); }
    void OnFire(bool value) { Write(InputType::Fire, value); }
    void OnCrouch(bool value) { Write(InputType::Crouch, value); }
    void OnWalk(bool value) { Write(InputType::Walk, value); }
    void OnSprint(bool value) { Write(InputType::Sprint, value); }
    void OnJump(bool value) { Write(InputType::Jump, value); }
    void OnDie(bool value) { Write(InputType::Die, value); }
    // The world point under the pointer, when there is one.
    void OnWaypoint(const Vector3& value);

private:
    static void Write(InputType type, const InputManager::Value& value);
};

} // namespace game
