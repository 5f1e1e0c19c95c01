/*
 * Finds and resets records of the upgrade list in place; a list without details counts as empty.
 */
#include "progression/stats/upgrade_list.h"

namespace game {

// The result points into the list, so writing through it changes the stat itself.
StatsMas* UpgradeList::GetStatMas(StatsList stat) {
    if (!m_Details) return nullptr;
    for (StatsMas& record : *m_Details)
        if (record.stat == stat) return &record;
    return nullptr;
}

void UpgradeList::ResetBonusValues() {
    if (!m_Details) return;
    for (StatsMas& record : *m_Details) record.bonusvalue = 0.0f;
}

} // namespace game
