/*
 * Static shortcuts to BaseProfile: one clears the loadout's key, the other reads a flag by weapon
 * name.
 */
#include "ui/player_store_profile.h"

#include "core/saved_data/base_profile.h"

namespace game {

void PlayerStoreProfile::ClearLoadout() { BaseProfile::ClearValue(loadoutSavingKey); }

bool PlayerStoreProfile::GetOldWeapon(const std::string& weaponName) { return BaseProfile::ResolveValue<bool>(weaponName, false); }

} // namespace game
