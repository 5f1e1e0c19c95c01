#include "progression/items/game_item_ammo.h"

#include "combat/ammo/ammo_manager.h"

namespace game {

void GameItemAmmo::Init() {
    AmmoManager* ammo = AmmoManager::Instance();
    if (!ammo) return;
    // CreateContainer adds nothing when the type has a reserve already.
    ammo->CreateContainer(this);
}

bool GameItemAmmo::SameParametrWithOther(const std::vector<std::any>& parametrs) const {
    if (parametrs.empty()) return false;
    const auto* type = std::any_cast<AmmoTypes>(&parametrs[0]);
    return type && *type == AmmoType;
}

} // namespace game
