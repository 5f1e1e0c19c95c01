#pragma once
// What a completed quest or achievement gives: money or gems, experience, an item and changes of
// the hero's standing with factions.
#include <cstdint>
#include <string>
#include <vector>

#include "character/damage/damage_types.h"
#include "progression/player_info/player_info_type.h"

namespace game {

struct FactionRelationReward {
    game::Faction Faction = game::Faction::NoneFaction;
    float ChangeRelationValue = 0.0f;
};

class UniversalReward {
public:
    std::int32_t ExperienceReward = 0;
    std::int32_t MoneyReward = 0;   // gems when RewardInGems is set
    bool RewardInGems = false;
    std::int32_t ItemRewardID = 0;  // an item of the catalogue; an ID with no item gives nothing
    std::vector<FactionRelationReward> RelationRewards;

    // Pays the reward out and logs each part to the HUD message log.
    void GiveReward() const;
    // Whether anything would be given.
    bool IsHaveReward() const;

    // " + " and the VIP bonus of an amount of money or experience (the VIP level times the
    // kind's multiplier, in percent), or empty at VIP level 0.
    static std::string VipPart(std::int64_t amount, PlayerInfoType kind);
};

} // namespace game
