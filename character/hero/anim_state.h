#pragma once

namespace game {

// The hero's movement states. GetInOutVehicle exists for the animator set-up; no step sets it.
enum class AnimState {
    Move = 0,
    MoveAim = 1,
    Crouch = 2,
    Death = 3,
    Obstacle = 4,
    Jump = 5,
    WallClimb = 6,
    GetInOutVehicle = 7,
    Fly = 8,
    FlyAim = 9,
};

} // namespace game
