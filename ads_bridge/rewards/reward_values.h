#pragma once
// Adding a reward to the player's values: through the live manager (its listeners, totals
// and save steps) when there is one, else straight into the store; in 64 bits and clamped.
#include "progression/player_info/player_info_type.h"

namespace game::reward_values {

void Add(PlayerInfoType type, long long amount);

} // namespace game::reward_values
