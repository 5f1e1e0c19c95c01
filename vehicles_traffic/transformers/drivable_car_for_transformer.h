#pragma once
#include "vehicles_traffic/vehicles/drivable_car.h"

namespace game {

// The car form of a robot. Its status stands for the robot's (the robot fills it in when it
// turns into the car), so taking it from the pool does not refill its health nor draw a new
// body colour. It can always be entered, without door animations, and it drives the driver's
// animations itself. Driven deep under water (its centre below waterDepth) it drowns the
// hero slowly: DamagePerDrow of Water damage per second.
class DrivableCarForTransformer : public DrivableCar {
    COMPONENT(DrivableCarForTransformer)
public:
    static constexpr float DamagePerDrow = 10.0f;
    static constexpr float waterDepth = -14.0f;

    bool IsAbleToEnter() override { return true; }
    bool HasExitAnimation() const override { return false; }
    bool HasEnterAnimation() const override { return false; }
    bool IsControlsPlayerAnimations() const override { return true; }
    void Init() override;
    void FixedUpdate() override;
};

} // namespace game
