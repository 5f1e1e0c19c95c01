#pragma once
// The hero's store profile: holds the current loadout for the whole run, and loads, saves and
// clears it in the profile store as one value ("Loadout"); equipping, the weapon holder, the
// ability slots and the preview room read and change it and save it after each change.
#include <memory>
#include <string>

#include "core/game.h"
#include "ui/shop/loadout.h"

namespace game {

class WeaponController;

class PlayerStoreProfile : public Behaviour {
    COMPONENT(PlayerStoreProfile)
public:
    static constexpr const char* loadoutSavingKey = "Loadout";

    // The bought flags of earlier versions were kept per weapon; nothing is left of them here.
    class WeaponProfile {};

    // editor values
    Ref<game::WeaponController> weaponController;

    // The profile that woke; fails with "PlayerStoreProfile is not initialized" before one has.
    static PlayerStoreProfile& Instance();

    void Awake() override;
    void OnDestroy() override;

    // The loadout of the run; created empty when nothing was loaded.
    static Loadout& CurrentLoadout();
    // Reads the saved loadout. Without one, or with a damaged one, a new empty loadout (not yet
    // saved) with the warning "Cant find saved loadout. Creating new one."; a stored one of a
    // different shape is mended to the shape of a new one, entry by entry, with a warning each.
    static void LoadLoadout();
    // Stores the current loadout under "Loadout".
    static void SaveLoadout();

    // Removes the saved loadout (a new game).
    static void ClearLoadout();
    // The bool an earlier version stored under the weapon's name; false when missing.
    static bool GetOldWeapon(const std::string& weaponName);

private:
    static void ForgetOnReset();
    static inline std::shared_ptr<Loadout> currentLoadout_;
    static inline Ref<PlayerStoreProfile> instance_;
};

} // namespace game
