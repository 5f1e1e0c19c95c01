/*
 * Decides whether a bonus may be bought in the player's present state and whether it matches a
 * searched type and value.
 */
#include "progression/items/game_item_bonus.h"

#include <cstdint>

#include "progression/player_info/player_info_manager.h"

namespace game {

bool GameItemBonus::CanBeBought() const {
    switch (BonusType) {
        case BonusTypes::Money: {
            const PlayerInfoManager* info = PlayerInfoManager::Instance();
            // Without a player info object the limit comes from the default table, so the check
            // still has a maximum to compare with.
            const int max = info ? info->GetMaxValue(PlayerInfoType::Money)
                                 : PlayerInfoManager::ItemDefaultValues().at(PlayerInfoType::Money).GetMaxValue();
            // In 64 bits: the sum of two large values never wraps.
            return static_cast<int64_t>(PlayerInfoManager::Money()) + BonusValue <= static_cast<int64_t>(max);
        }
        case BonusTypes::VIP: return PlayerInfoManager::VipLevel() < BonusValue;
        case BonusTypes::WeaponSlot: return true;
    }
    return true;
}

bool GameItemBonus::SameParametrWithOther(const std::vector<std::any>& parametrs) const {
    if (parametrs.empty() || parametrs.size() > 2) return false;
    const auto* type = std::any_cast<BonusTypes>(&parametrs[0]);
    if (!type || *type != BonusType) return false;
    if (parametrs.size() == 1) return true;
    // The pointer form of any_cast gives null for another type, so a value passed as a long does
    // not match.
    const auto* value = std::any_cast<int>(&parametrs[1]);
    return value && *value == BonusValue;
}

} // namespace game
