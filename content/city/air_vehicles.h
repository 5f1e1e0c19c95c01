#pragma once
#include "core/game.h"
#include "platform/math/vector3.h"

namespace content::city {

// The south-east park's flying and walking machines: a 30 m tower with a helipad on its flat
// roof and the helicopter parked on the pad, facing north; a big-footed and a spider-legged
// walking machine sitting on the grass south of the tower. All on the park's east side, well
// away from the gang's hangout at its west edge, the machines between the park's trees.
constexpr platform::Vector3 HelipadTower(270.0f, 0.0f, -225.0f);
constexpr platform::Vector3 HelipadTowerSize(30.0f, 30.0f, 30.0f);
constexpr platform::Vector3 BigfootPlace(286.0f, 0.0f, -268.0f);
constexpr platform::Vector3 SpiderPlace(250.0f, 0.0f, -268.0f);

void BuildAirVehicles(platform::Scene& scene);

} // namespace content::city
