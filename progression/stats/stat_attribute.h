#pragma once
// A stat bonus carried by an item (clothes add theirs to the hero's stats).
#include "progression/stats/stats_list.h"

namespace game {

class StatAttribute {
public:
    StatsList statType = StatsList::none;
    float value = 0.0f;

    StatsList StatType() const { return statType; }
    float GetStatValue() const { return value; }
};

} // namespace game
