#pragma once
#include "core/game.h"

namespace content {

// The places of the game scene that vehicles and the hero's death use: the car templates, the
// garage with the parked car, the hero's vehicle link, the hospital, the police station and
// the two ports.
void BuildVehiclePlaces(platform::Scene& scene);

} // namespace content
