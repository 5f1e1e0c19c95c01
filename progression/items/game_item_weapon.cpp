/*
 * Folds each weapon's damage and delay into the shared extremes and matches items by weapon
 * pointer.
 */
#include "progression/items/game_item_weapon.h"

#include <algorithm>
#include <cmath>

#include "combat/weapons/weapon.h"

namespace game {

void GameItemWeapon::Init() {
    if (!Weapon) {
        Debug::LogWarning("GameItemWeapon '" + ShopVariables.Name + "' has no weapon");
        return;
    }
    const float damage = Weapon->Damage;
    if (std::isfinite(damage)) maxDamage = std::min(std::max(maxDamage, damage), DamageLimit);
    const float delay = Weapon->AttackDelay;
    // Zero stands for no delay recorded yet, so the first positive delay is taken as it is: 0.5,
    // then 0.2, then 0.3 leave 0.2.
    if (std::isfinite(delay) && delay > 0.0f && (minAttackDelay == 0.0f || delay < minAttackDelay)) minAttackDelay = delay;
}

bool GameItemWeapon::SameParametrWithOther(const std::vector<std::any>& parametrs) const {
    if (parametrs.empty()) return false;
    const auto* weapon = std::any_cast<game::Weapon*>(&parametrs[0]);
    return weapon && *weapon && *weapon == Weapon.get();
}

} // namespace game
