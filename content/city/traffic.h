#pragma once
// The demo city's traffic: the traffic manager with the city's two road maps, the traffic car
// and its invisible driver, the density areas (denser in the centre) and the weight objects of
// the pedestrian mixes.
#include "core/game.h"

namespace content::city {

// Needs the car's template ("Car") built before it.
void BuildTraffic(platform::Scene& scene);

// The visible drivers of the traffic cars and the police cars with their officers; needs the
// traffic and the NPC templates ("Civilian", "PoliceOfficer") built before it.
void BuildTrafficDrivers(platform::Scene& scene);

} // namespace content::city
