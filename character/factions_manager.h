#pragma once
// Faction relations and police heat. Here: the saved relations of the hero and their reset.
#include "core/game.h"

namespace game {

class FactionsManager : public Behaviour {
    COMPONENT(FactionsManager)
public:
    static constexpr const char* PlayerRelationsFactionsArrayName = "PlayerRelationsFactions";
    static constexpr const char* PlayerRelationsValuesArrayName = "PlayerRelationsValues";

    // Clears both saved arrays of the hero's relations.
    static void ClearPlayerRelations();
};

} // namespace game
