#pragma once
#include "core/game.h"
#include "platform/math/vector3.h"

namespace content::city {

// The shotgun lying on the sidewalk north of the spawn point, on the hero's way up the avenue.
constexpr platform::Vector3 ShotgunPickupPoint(5.5f, 0.65f, 34.0f);

// The weapon pick-ups placed in the city (copies of the "Pickup" + weapon templates).
void PlaceWeaponPickups(platform::Scene& scene);

} // namespace content::city
