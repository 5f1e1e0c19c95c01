#pragma once
#include "vehicles_traffic/vehicles/car_details.h"

namespace game {

// A motorcycle's interior: the rider model the hero's bones are bound to, the handlebar and
// how far it turns, the point the visual front wheel hangs from and how far the body leans.
class MotorcycleSpecific : public CarSpecific {
    COMPONENT(MotorcycleSpecific)
public:
    static constexpr float IKDriverUpdateTime = 3.0f;

    // editor values
    Ref<GameObject> DriverModel;
    Ref<GameObject> Helm;
    float HelmAngle = 40.0f;
    Ref<Transform> FrontWheelPoint;
    float MaxLeanAngle = 35.0f;
};

} // namespace game
