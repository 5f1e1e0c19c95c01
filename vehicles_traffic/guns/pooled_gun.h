#pragma once
// Taking a vehicle's gun from the pool for a drive and giving it back afterwards.
#include "core/game.h"

namespace game {

class HitEntity;
class RangedWeapon;

namespace pooled_gun {

// A copy of `prefab` from the pool parented to `mount` at zero local position and identity
// rotation, `muzzle` as its muzzle when given, put in hand (Init) with `owner` as its
// owner. None, logged with `what`, without a template or a mount.
RangedWeapon* Take(RangedWeapon* prefab, Transform* mount, Transform* muzzle, HitEntity* owner, const char* what);

// A copy of a gun-controller template from the pool, parented to `vehicle` at zero local
// position and identity rotation; none (logged with the vehicle's name) when the pool has
// none to give.
GameObject* TakeController(GameObject* prefab, Transform* vehicle);

// Puts the weapon away, clears its events and returns it to the pool (destroyed when the
// pool refuses it); the reference is cleared.
void Give(RangedWeapon* weapon);

} // namespace pooled_gun
} // namespace game
