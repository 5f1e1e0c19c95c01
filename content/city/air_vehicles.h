#pragma once
#include "core/game.h"
#include "platform/math/vector3.h"

namespace content::city {

// The south-east park's flying and walking machines: a helipad with the helicopter on it and,
// beside it, a 30 m tower whose flat roof a helicopter can land on; a big-footed and a
// spider-legged walking machine sitting on the grass.
constexpr platform::Vector3 Helipad(232.0f, 0.0f, -250.0f);
constexpr platform::Vector3 HelipadTower(270.0f, 0.0f, -250.0f);
constexpr platform::Vector3 HelipadTowerSize(20.0f, 30.0f, 20.0f);
constexpr platform::Vector3 BigfootPlace(230.0f, 0.0f, -280.0f);
constexpr platform::Vector3 SpiderPlace(270.0f, 0.0f, -285.0f);

void BuildAirVehicles(platform::Scene& scene);

} // namespace content::city
