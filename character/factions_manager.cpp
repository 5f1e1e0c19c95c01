#include "character/factions_manager.h"

#include "core/base_profile.h"

namespace game {

void FactionsManager::ClearPlayerRelations() {
    BaseProfile::ClearArray<std::int32_t>(PlayerRelationsFactionsArrayName);
    BaseProfile::ClearArray<float>(PlayerRelationsValuesArrayName);
}

} // namespace game
