/*
 * Credits a reward by one of two routes: through the live manager, or by reading the stored value,
 * adding and writing back.
 */
#include "ads_bridge/rewards/reward_values.h"

#include <algorithm>
#include <climits>

#include "progression/player_info/player_info_manager.h"

namespace game::reward_values {

void Add(PlayerInfoType type, long long amount) {
    if (amount <= 0) return;
    // The manager takes an int, so 3000000000 is cut to 2147483647 here instead of wrapping to a
    // negative change.
    const int step = static_cast<int>(std::min<long long>(amount, INT_MAX));
    if (PlayerInfoManager* manager = PlayerInfoManager::Instance()) {
        manager->ChangeInfoValue(type, step, false);
        return;
    }
    // Types other than Gems and Money count as upgrade points, here and in the write below; keep
    // both chains in step.
    const long long now = type == PlayerInfoType::Gems ? PlayerInfoManager::Gems()
                          : type == PlayerInfoType::Money ? PlayerInfoManager::Money()
                                                          : PlayerInfoManager::UpgradePoints();
    // The sum is capped while still 64 bits wide, then narrowed. MoneyMaxValue is the ceiling for
    // all three values.
    const int value = static_cast<int>(std::min<long long>(now + step, PlayerInfoManager::MoneyMaxValue));
    if (type == PlayerInfoType::Gems)
        PlayerInfoManager::set_Gems(value);
    else if (type == PlayerInfoType::Money)
        PlayerInfoManager::set_Money(value);
    else
        PlayerInfoManager::set_UpgradePoints(value);
}

} // namespace game::reward_values
