#pragma once
// One upgradable stat of the authored upgrade list: its value at 0 to 5 spent points, the
// points spent (saved under the stat's name) and the bonus of the equipped clothes.
#include <array>
#include <string>

#include "progression/stats/stats_list.h"

namespace game {

class StatsMas {
public:
    static constexpr int MaxSpentPoints = 5;

    std::string name;
    StatsList stat = StatsList::none;
    std::array<float, MaxSpentPoints + 1> values{};
    int SpentPoints = 0;
    float bonusvalue = 0.0f;

    // values[SpentPoints] + bonusvalue; the spent points are read within 0..5.
    float ActualValue() const;
};

} // namespace game
