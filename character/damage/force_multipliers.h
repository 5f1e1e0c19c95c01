#pragma once
// How strongly a blast or a kick pushes each kind of body (an editor settings object).

namespace game {

struct ForceMultipliers {
    float none = 1.5f;
    float car = 2.0f;
    float motorcycle = 1.5f;
    float human = 5.0f;
    float ragdoll = 5.0f;
    float PDO = 1.5f;   // pseudo-dynamic scenery
    float hevyVehicle = 0.3f;
};

} // namespace game
