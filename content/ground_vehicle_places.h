#pragma once
#include "core/game.h"
#include "platform/math/vector3.h"

namespace content {

// The vehicle yard in the south-east park: a motorcycle at the west end of the lane between
// the southern tree rows with a concrete barrier across its far end, a bicycle on the lawn in
// the middle, and a tank at the south end of the lane between the western tree columns with
// a car parked across it; and a car on its roof on a sidewalk in the south-west. Each vehicle is kept
// there by a respawner that goes in and out with its sector.
void BuildGroundVehiclePlaces(platform::Scene& scene);

namespace yard {
using platform::Vector3;
constexpr Vector3 Motorcycle(212.0f, 0.0f, -268.0f);
constexpr float MotorcycleHeading = 90.0f;
constexpr Vector3 CrashBarrier(262.0f, 0.0f, -268.0f);
constexpr Vector3 Bicycle(247.0f, 0.0f, -250.0f);
constexpr float BicycleHeading = 0.0f;
constexpr Vector3 Tank(232.0f, 0.0f, -290.0f);
constexpr float TankHeading = 0.0f;
constexpr Vector3 ParkedCar(232.0f, 0.0f, -250.0f);
constexpr float ParkedCarHeading = 90.0f;
} // namespace yard

// A car on its roof on the east sidewalk of the avenue x = -200, north of the avenue z = -400,
// facing north.
namespace roof {
using platform::Vector3;
constexpr Vector3 RoofCar(-194.5f, 0.0f, -350.0f);
constexpr float RoofCarHeading = 0.0f;
} // namespace roof

} // namespace content
