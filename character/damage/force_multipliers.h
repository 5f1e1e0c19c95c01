#pragma once
// How strongly a blast or a kick pushes each kind of body (an editor settings object).

namespace game {

struct ForceMultipliers {
    float none = 1.0f;
    float car = 1.0f;
    float motorcycle = 1.0f;
    float human = 1.0f;
    float ragdoll = 1.0f;
    float PDO = 1.0f;
    float hevyVehicle = 1.0f;
};

} // namespace game
