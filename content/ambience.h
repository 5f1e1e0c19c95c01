#pragma once
#include "core/game.h"

namespace content {

// The game scene's sound: the music source the car radio plays through, the radio and its
// stations, and the ambient sound zones of the parks, the harbour and the avenues.
// `city` is the city root the zones' trigger boxes sit under.
void BuildAmbience(platform::Scene& scene, platform::GameObject* city);

} // namespace content
