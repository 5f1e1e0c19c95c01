#pragma once
#include "vehicles_traffic/vehicles/vehicle_details.h"

namespace game {

// A helicopter's interior: the cockpit's cabin animator ("Open" fires the door, "EnterIn"
// says whether it opens for getting in or out) and how long the way out takes.
class HelicopterSpecific : public VehicleSpecific {
    COMPONENT(HelicopterSpecific)
public:
    static constexpr const char* OpenTrigger = "Open";
    static constexpr const char* EnterInBool = "EnterIn";

    // editor values
    Ref<Animator> CabinAnimator;
    float GetOutAnimationTime = 3.0f;
};

} // namespace game
