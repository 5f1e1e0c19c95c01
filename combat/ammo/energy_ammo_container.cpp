#include "combat/ammo/energy_ammo_container.h"

#include "progression/stats/character_stat.h"

namespace game {

void EnergyAmmoContainer::Awake() {}
int EnergyAmmoContainer::GetAmmoCount() const {
    if (IsPlayer && stamina) return static_cast<int>(stamina->Current);
    return ammoCount;
}

} // namespace game
