/*
 * Adds ammunition of the pack's type, posts that type's name, then lets the base record the taking
 * and return the object.
 */
#include "progression/pickups/bullets_pickup.h"

#include <string>

#include "combat/ammo/ammo_manager.h"

namespace game {

void BulletsPickup::TakePickUp() {
    if (AmmoManager* ammo = AmmoManager::Instance()) ammo->AddAmmo(BulletType);
    else Debug::LogWarning("BulletsPickup: no AmmoManager; the ammunition is not added");
    PostMessage(MessageType::Bullets, std::string(game::ToString(BulletType)));
    PickUp::TakePickUp();
}

} // namespace game
