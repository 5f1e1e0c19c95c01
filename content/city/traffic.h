#pragma once
// The demo city's traffic: the traffic manager with the city's two road maps, the traffic car
// and its invisible driver, the density areas (denser in the centre) and the weight objects of
// the pedestrian mixes.
#include "core/game.h"

namespace content::city {

// The crossing of the avenues x = -300 and z = 200, whose four lights log their colours and the
// cars that wait at them (the demo watches it); they are named "WatchedLight" + the corner
// they stand on ("SW", "SE", "NE", "NW").
inline constexpr platform::Vector3 WatchedCrossing(-300.0f, 0.0f, 200.0f);

// Needs the car's template ("Car") built before it.
void BuildTraffic(platform::Scene& scene);

// The visible drivers of the traffic cars and the police cars with their officers; needs the
// traffic and the NPC templates ("Civilian", "PoliceOfficer") built before it.
void BuildTrafficDrivers(platform::Scene& scene);

} // namespace content::city
