#pragma once
// The hero's shop profile. Here: the saved loadout's reset and the bought flags of earlier
// versions.
#include <string>

#include "core/game.h"

namespace game {

class PlayerStoreProfile : public Behaviour {
    COMPONENT(PlayerStoreProfile)
public:
    static constexpr const char* loadoutSavingKey = "Loadout";

    // Removes the saved loadout (a new game).
    static void ClearLoadout();
    // The bool an earlier version stored under the weapon's name; false when missing (and then
    // stored as false).
    static bool GetOldWeapon(const std::string& weaponName);
};

} // namespace game
