#pragma once
// The hero's shop profile: the current loadout for the whole run, loaded, saved and cleared in
// the profile store, and the bought flags of earlier versions.
#include <memory>
#include <string>

#include "core/game.h"
#include "ui/shop/loadout.h"

namespace game {

class PlayerStoreProfile : public Behaviour {
    COMPONENT(PlayerStoreProfile)
public:
    static constexpr const char* loadoutSavingKey = "Loadout";

    // The loadout of the run; created empty when nothing was loaded.
    static Loadout& CurrentLoadout();
    // Reads the saved loadout; without one (or a damaged one) a new empty loadout, not yet saved.
    static void LoadLoadout();
    // Stores the current loadout under "Loadout".
    static void SaveLoadout();

    // Removes the saved loadout (a new game).
    static void ClearLoadout();
    // The bool an earlier version stored under the weapon's name; false when missing (and then
    // stored as false).
    static bool GetOldWeapon(const std::string& weaponName);

private:
    static void ForgetOnReset();
    static inline std::shared_ptr<Loadout> currentLoadout_;
};

} // namespace game
