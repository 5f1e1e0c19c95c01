/*
 * Empties both saved arrays together, so that no faction is left without its value.
 */
#include "character/factions_manager.h"

#include "core/saved_data/base_profile.h"

namespace game {

void FactionsManager::ClearPlayerRelations() {
    BaseProfile::ClearArray<std::int32_t>(PlayerRelationsFactionsArrayName);
    BaseProfile::ClearArray<float>(PlayerRelationsValuesArrayName);
}

} // namespace game
