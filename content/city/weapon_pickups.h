#pragma once
#include "core/game.h"
#include "platform/math/vector3.h"

namespace content::city {

// The shotgun lying on the sidewalk north of the spawn point, on the hero's way up the avenue.
constexpr platform::Vector3 ShotgunPickupPoint(5.5f, 0.65f, 34.0f);
// A box of 9 mm rounds for the hero's pistol, just before the shotgun.
constexpr platform::Vector3 Ammo9mmPickupPoint(5.5f, 0.65f, 32.5f);

// A bundle of money beyond the shotgun, where the hero's first sprint ends.
constexpr platform::Vector3 MoneyPickupPoint(5.5f, 0.65f, 36.0f);
// A crate of rockets and, beyond it, an RPG, at the end of that sprint.
constexpr platform::Vector3 RocketsPickupPoint(5.5f, 0.65f, 37.0f);
constexpr platform::Vector3 RpgPickupPoint(5.5f, 0.65f, 38.0f);

// The weapon, ammunition and money pick-ups placed in the city (copies of the pick-up templates).
void PlaceWeaponPickups(platform::Scene& scene);

} // namespace content::city
