#pragma once
// The authored list of upgradable stats.
#include "core/utils/base_list_scriptable.h"
#include "progression/stats/stats_mas.h"

namespace game {

class UpgradeList : public BaseListScriptable<StatsMas> {
public:
    // The first record of the stat, or none.
    StatsMas* GetStatMas(StatsList stat);
    // Every clothes bonus back to 0.
    void ResetBonusValues();
};

} // namespace game
