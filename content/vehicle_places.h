#pragma once
#include "core/game.h"

namespace content {

// The places of the game scene that vehicles and the hero's death use: the car templates, the
// garage with the parked car, the hero's vehicle link, the hospital, the police station and
// the two ports.
void BuildVehiclePlaces(platform::Scene& scene);

// Seconds the garage waits after the hero's car is wrecked before it parks a new one (at its
// sector's next activation).
constexpr float GarageRespawnTime = 10.0f;

} // namespace content
