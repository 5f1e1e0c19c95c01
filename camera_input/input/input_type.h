#pragma once

namespace game {

// The kinds of input; the input table has one slot per value, InputLast included.
enum class InputType {
    Pan = 0,
    Zoom = 1,
    Rotate = 2,
    Move = 3,
    Reset = 4,
    Aim = 5,
    Fire = 6,
    Crouch = 7,
    Walk = 8,
    Sprint = 9,
    Jump = 10,
    Die = 11,
    WaypointPos = 12,
    ShootRope = 13,
    MeleeArm = 14,
    MeleeFoot = 15,
    Fly = 16,
    Action = 17,
    InputLast = 18,
};

inline constexpr int InputSlotCount = static_cast<int>(InputType::InputLast) + 1;

// Which slots an enable or disable touches: CameraMove slots 0 to 5, Character slots 6
// to 17, All every slot (InputLast too), None no slot.
enum class InputGroup { CameraMove = 0, Character = 1, All = 2, None = 3 };

// The input presets of the family; the game uses ThirdPerson.
enum class InputPreset { ThirdPerson = 0, RTS = 1, RPG = 2, Orbit = 3, FPS = 4, Custom = 5 };

} // namespace game
