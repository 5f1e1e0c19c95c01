#pragma once
// The hero's standing with one NPC faction, and a fixed relation between two NPC factions.
#include "character/damage/damage_types.h"

namespace game {

struct PlayerRelations {
    static constexpr float HostileRelationsTreshold = -10.0f;
    static constexpr float FriendlyRelationsTreshold = 10.0f;
    static constexpr float OneStarWeight = 2.0f;

    Faction NpcFaction = Faction::NoneFaction;
    float RelationValue = 0.0f;   // not clamped

    // Hostile at -10 or below, Friendly at 10 or above, Neutral between.
    Relations CurrentRelations() const {
        if (RelationValue <= HostileRelationsTreshold) return Relations::Hostile;
        if (RelationValue < FriendlyRelationsTreshold) return Relations::Neutral;
        return Relations::Friendly;
    }
    // Friendly sets 10, Neutral 0, Hostile -10; any other number changes nothing.
    void set_CurrentRelations(Relations relations) {
        switch (relations) {
            case Relations::Friendly: RelationValue = FriendlyRelationsTreshold; break;
            case Relations::Neutral: RelationValue = 0.0f; break;
            case Relations::Hostile: RelationValue = HostileRelationsTreshold; break;
        }
    }
    void ChangeRelationValue(float value) { RelationValue += value; }
};

struct NpcRelations {
    Faction FirstFaction = Faction::NoneFaction;
    Faction SecondFaction = Faction::NoneFaction;
    Relations TheirRelations = Relations::Neutral;
};

} // namespace game
