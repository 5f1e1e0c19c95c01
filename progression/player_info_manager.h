#pragma once
// The player's saved integer values (money, gems, experience, level...). Here: reading and
// writing them through the profile store and the new-game reset.
#include <string>

#include "core/game.h"
#include "progression/player_info_type.h"

namespace game {

class PlayerInfoManager : public Behaviour {
    COMPONENT(PlayerInfoManager)
public:
    static constexpr const char* SavedInfoSubstring = "PlayerInfo";

    static int Money() { return GetInfoValue(PlayerInfoType::Money); }
    static void set_Money(int value) { SetInfoValue(PlayerInfoType::Money, value); }
    static int Gems() { return GetInfoValue(PlayerInfoType::Gems); }
    static void set_Gems(int value) { SetInfoValue(PlayerInfoType::Gems, value); }
    static int Experience() { return GetInfoValue(PlayerInfoType::Experience); }
    static void set_Experience(int value) { SetInfoValue(PlayerInfoType::Experience, value); }
    static int UpgradePoints() { return GetInfoValue(PlayerInfoType::UpgradePoints); }
    static void set_UpgradePoints(int value) { SetInfoValue(PlayerInfoType::UpgradePoints, value); }

    // The profile key of a value: its type's name followed by "PlayerInfo".
    static std::string KeyOf(PlayerInfoType type);

    // A new game: removes every saved value except the lifetime totals, and starts the gems at
    // the total of gems ever received.
    static void ClearPlayerInfo();

private:
    static int GetInfoValue(PlayerInfoType type);
    static void SetInfoValue(PlayerInfoType type, int value);
};

} // namespace game
