/*
 * Computes a stat's value from its table, its spent points and its bonus.
 */
#include "progression/stats/stats_mas.h"

#include <algorithm>

namespace game {

float StatsMas::ActualValue() const {
    // Clamping keeps the index inside the six values: 3 points read values[3], 9 read values[5].
    const int points = std::clamp(SpentPoints, 0, MaxSpentPoints);
    return values[static_cast<size_t>(points)] + bonusvalue;
}

} // namespace game
