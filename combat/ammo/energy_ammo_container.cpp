/*
 * Answers ammunition queries for the hero from its stamina meter, while a container that is not
 * the hero's reports the plain ammoCount.
 */
#include "combat/ammo/energy_ammo_container.h"

#include "progression/stats/stats_manager.h"

namespace game {

void EnergyAmmoContainer::Awake() {
    // The hero's stamina meter lives in its stats.
    if (IsPlayer)
        if (StatsManager* stats = StatsManager::Instance()) stamina = &stats->stamina;
}

int EnergyAmmoContainer::GetAmmoCount() const {
    if (IsPlayer) {
        const CharacterStat* meter = stamina;
        // When Awake found no stats, the lookup is repeated here; the method is const, so the
        // result is not stored.
        if (!meter)
            if (StatsManager* stats = StatsManager::Instance()) meter = &stats->stamina;
        // The cast cuts toward zero, so a meter at 7.9 counts as 7.
        if (meter) return static_cast<int>(meter->Current);
    }
    return ammoCount;
}

} // namespace game
