/*
 * Keeps a reserve's count in step with the shop's stored value for its item: UpdateAmmo loads the
 * value and SaveAmmo writes it back, both keyed by the item's ID. Without an item there is no key,
 * so neither touches the store.
 */
#include "combat/ammo/joint_ammo_container.h"

#include "character/hero/player_manager.h"
#include "combat/weapons/ranged_weapon.h"
#include "combat/weapons/weapon_controller.h"
#include "progression/items/game_item_ammo.h"
#include "ui/shop/shop_manager.h"

namespace game {

AmmoTypes JointAmmoContainer::Type() const { return GameItemAmmo ? GameItemAmmo->AmmoType : AmmoTypes::None; }

int JointAmmoContainer::PerStackAmount() const { return GameItemAmmo ? GameItemAmmo->ShopVariables.PerStackAmount : 0; }

void JointAmmoContainer::UpdateAmmo() {
    if (!GameItemAmmo) {
        Debug::LogWarning(name + ": an ammunition container without its item keeps " + std::to_string(ammoCount));
        return;
    }
    const int stored = ShopManager::GetBIValue(GameItemAmmo->ID, false);
    if (stored < 0) {
        Debug::LogWarning(name + ": the stored ammunition count " + std::to_string(stored) + " is negative; read as 0");
        ammoCount = 0;
    } else {
        ammoCount = stored;
    }
    PlayerManager* players = PlayerManager::Instance();
    WeaponController* holder = players ? players->WeaponController.get() : nullptr;
    if (!holder || !holder->AmmoText) return;
    auto* ranged = dynamic_cast<RangedWeapon*>(holder->CurrentWeapon());
    // The HUD text is rewritten only when the weapon in hand draws on this very container;
    // otherwise it shows another reserve and stays as it is.
    if (ranged && ranged->AmmoContainer.get() == this) holder->AmmoText->text = ranged->AmmoCountText();
}

void JointAmmoContainer::SaveAmmo() {
    if (!GameItemAmmo) return;
    // Goes through the virtual GetAmmoCount, so a derived container saves the count it reports,
    // not the raw ammoCount.
    ShopManager::SetBIValue(GameItemAmmo->ID, GetAmmoCount());
}

} // namespace game
