#pragma once
#include <string>

#include "core/game.h"

namespace game {
class VehicleStatus;
}

namespace content {

// What a vehicle shows and leaves when it is damaged and destroyed: the smoke of each damage
// state, the fire of a critically damaged one, and the blast it goes off with. Shared by
// every vehicle kind: the first call builds the templates "CarSmokeLow", "CarSmokeMedium",
// "CarFire" and "CarExplosion", later calls hand out the same ones.
struct VehicleFireTemplates {
    platform::GameObject* SmokeLow = nullptr;
    platform::GameObject* SmokeMedium = nullptr;
    platform::GameObject* Fire = nullptr;
    platform::GameObject* Explosion = nullptr;
};
VehicleFireTemplates BuildVehicleFireTemplates(platform::Scene& scene);

// The size of a car kind's body, for its wreck.
struct CarShape {
    platform::Vector3 BodySize{1.8f, 0.7f, 4.0f};   // width, height and length of the body box
    float WheelBase = 2.8f;                          // front axle to rear axle
    float Track = 1.6f;                              // left wheel to right wheel
    float WheelRadius = 0.35f;
};

// The wreck template `name` of a car kind: a burnt-out body (a DestroyedCar) with its four
// loose wheels, the left ones thrown out to the left and the right ones to the right.
platform::GameObject* BuildCarWreckTemplate(platform::Scene& scene, const std::string& name, const CarShape& shape);

// Gives a vehicle's status its smoke point (a child of the vehicle at `smokePoint`), the
// smoke and fire of each state, the wreck and the blast.
void WireVehicleStatus(game::VehicleStatus& status, platform::Transform* vehicleRoot, const platform::Vector3& smokePoint,
                       platform::GameObject* wreck, const VehicleFireTemplates& effects);

} // namespace content
