#pragma once
// Where the demo city's robot cars wait for the hero: robot cars stay out of the city's
// ordinary traffic (one would hunt the hero wherever he goes) and come out at these spots
// only, when he comes near. A bicycle waits on a quiet sidewalk of the west side.
#include "core/game.h"
#include "platform/math/vector3.h"

namespace content::city {

// Needs the traffic and its drivers (BuildTrafficDrivers) and the robot car's templates built
// before it.
void BuildRobotCarSpots(platform::Scene& scene);

namespace robots {
using platform::Vector3;
// On the eastbound lanes of the avenue z = 400 in the north-west, facing east.
constexpr Vector3 RobotCarSpot(-250.0f, 0.0f, 397.0f);
constexpr float RobotCarSpotHeading = 90.0f;
constexpr float RobotCarTriggerDistance = 40.0f;
// On the east sidewalk of the avenue x = -400, facing north.
constexpr Vector3 Bicycle(-394.5f, 0.0f, -180.0f);
constexpr float BicycleHeading = 0.0f;
} // namespace robots

} // namespace content::city
