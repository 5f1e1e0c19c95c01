/*
 * Passes player values straight to and from the profile store, with no live copy, bounds or
 * listeners, so each write is stored as given. The reset works on the same keys.
 */
#include "progression/player_info_manager.h"

#include "core/saved_data/base_profile.h"

namespace game {

namespace {

// The value a type starts at (its stored fallback).
int StartValue(PlayerInfoType type) { return type == PlayerInfoType::LvL ? 1 : 0; }

// Kept by a new game.
bool NotCleared(PlayerInfoType type) {
    return type == PlayerInfoType::AllReceivedGems || type == PlayerInfoType::TotalReceivedMoney ||
           type == PlayerInfoType::TotalSpentMoney || type == PlayerInfoType::TotalTimeInGame;
}

} // namespace

std::string PlayerInfoManager::KeyOf(PlayerInfoType type) { return std::string(game::ToString(type)) + SavedInfoSubstring; }

int PlayerInfoManager::GetInfoValue(PlayerInfoType type) {
    // When nothing is stored the start value is returned, so a fresh profile reads level 1 and 0
    // for the rest.
    return BaseProfile::ResolveValue<std::int32_t>(KeyOf(type), StartValue(type));
}

void PlayerInfoManager::SetInfoValue(PlayerInfoType type, int value) { BaseProfile::StoreValue<std::int32_t>(value, KeyOf(type)); }

void PlayerInfoManager::ClearPlayerInfo() {
    for (const auto& member : PlayerInfoTypeMembers)
        if (!NotCleared(member.first)) BaseProfile::ClearValue(KeyOf(member.first));
    // AllReceivedGems is among the kept types, so it survives the loop above and can seed the gems
    // here.
    const int received = BaseProfile::ResolveValue<std::int32_t>(KeyOf(PlayerInfoType::AllReceivedGems), 0);
    BaseProfile::StoreValue<std::int32_t>(received, KeyOf(PlayerInfoType::Gems));
}

} // namespace game
