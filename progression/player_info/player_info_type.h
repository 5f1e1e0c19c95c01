/*
 * Ties each player value to the text its profile key is built from. Code that must visit every
 * type walks the table, and ToString searches it, so a new enumerator needs a row there as well.
 */
#pragma once
// The player's saved integer values; each name followed by "PlayerInfo" is its profile key.
#include <string_view>
#include <utility>

namespace game {

enum class PlayerInfoType {
    Money = 0,
    Gems = 1,
    Experience = 2,
    LvL = 3,
    VipLvL = 4,
    UpgradePoints = 5,
    AllReceivedGems = 6,
    TotalReceivedMoney = 7,
    TotalSpentMoney = 8,
    TotalTimeInGame = 9,
};

// Renaming an entry changes its key, so values already stored under the old one are no longer
// found: LvL is kept under LvLPlayerInfo.
inline constexpr std::pair<PlayerInfoType, std::string_view> PlayerInfoTypeMembers[] = {
    {PlayerInfoType::Money, "Money"},
    {PlayerInfoType::Gems, "Gems"},
    {PlayerInfoType::Experience, "Experience"},
    {PlayerInfoType::LvL, "LvL"},
    {PlayerInfoType::VipLvL, "VipLvL"},
    {PlayerInfoType::UpgradePoints, "UpgradePoints"},
    {PlayerInfoType::AllReceivedGems, "AllReceivedGems"},
    {PlayerInfoType::TotalReceivedMoney, "TotalReceivedMoney"},
    {PlayerInfoType::TotalSpentMoney, "TotalSpentMoney"},
    {PlayerInfoType::TotalTimeInGame, "TotalTimeInGame"},
};

constexpr std::string_view ToString(PlayerInfoType type) {
    for (const auto& member : PlayerInfoTypeMembers)
        if (member.first == type) return member.second;
    return "";
}

} // namespace game
