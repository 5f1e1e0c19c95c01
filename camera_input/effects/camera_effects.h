#pragma once

namespace game {

// The camera effect kinds that can be requested by value (the fall dip is requested by
// its class).
struct CameraEffects {
    enum class Type { Explosion = 0, Stomp = 1, Earthquake = 2, Yes = 3, No = 4, FireKick = 5, SprintShake = 6 };
};

} // namespace game
