/*
 * Resolves the pick-up's ID to a catalogue weapon, then lets ownership decide between ammunition
 * and the item itself. Both branches go on to equip, announce and play the sound, and the base
 * class completes the taking last.
 */
#include "progression/pickups/weapon_pickup.h"

#include <string>

#include "combat/ammo/ammo_manager.h"
#include "combat/weapons/weapon.h"
#include "platform/audio/audio_source.h"
#include "progression/collections/collection_pick_ups_manager.h"
#include "progression/items/game_item_weapon.h"
#include "progression/items/items_manager.h"
#include "progression/pickups/pick_up_manager.h"
#include "ui/shop/shop_manager.h"

namespace game {

void WeaponPickup::TakePickUp() {
    ItemsManager* catalogue = ItemsManager::Instance();
    // The cast also gives null when the ID belongs to another kind of item, so that case ends in
    // the error below too.
    WeaponItem = catalogue ? dynamic_cast<GameItemWeapon*>(catalogue->GetItem(GameItemWeaponId)) : nullptr;
    if (!WeaponItem) {
        // Nothing to give: the pick-up stays where it is.
        Debug::LogError("WeaponPickup " + gameObject()->name + ": no weapon item of ID " +
                        std::to_string(GameItemWeaponId) + " in the catalogue");
        return;
    }
    GameItemWeapon* item = WeaponItem.get();
    if (ShopManager::BoughtAlredy(item)) {
        AmmoManager* ammo = AmmoManager::Instance();
        // Without an ammo manager or a Weapon no ammunition is added, but the item is still
        // equipped.
        if (ammo && item->Weapon) ammo->AddAmmo(item->Weapon->AmmoType);
    } else {
        ShopManager::Give(item, false);
    }
    ShopManager::Equip(item, true);
    PostMessage(MessageType::Item, item->ShopVariables.Name);
    if (PickUpManager* manager = PickUpManager::Instance(); manager->WeaponItemPickupSound) {
        AudioSource::PlayClipAtPoint(manager->WeaponItemPickupSound, Position());
    }
    if (CollectionPickUpsManager* collections = CollectionPickUpsManager::Instance())
        collections->ElementWasTaken(gameObject());
    PickUp::TakePickUp();
}

} // namespace game
