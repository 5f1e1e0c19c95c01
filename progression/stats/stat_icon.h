#pragma once
// The picture and shown name of a stat, and the authored list of them the shop reads.
#include <memory>
#include <string>

#include "core/utils/base_list_scriptable.h"
#include "progression/stats/stats_list.h"

namespace game {

class StatIcon {
public:
    std::shared_ptr<Sprite> icon;
    StatsList statType = StatsList::Health;
    std::string statShowName;

    const std::shared_ptr<Sprite>& Icon() const { return icon; }
    StatsList StatType() const { return statType; }
    const std::string& ShowedName() const { return statShowName; }
};

class StatIconList : public BaseListScriptable<StatIcon> {
public:
    // The first entry of the stat, or an empty entry (no icon, stat 0, no name).
    StatIcon GetDefinition(StatsList stat) const {
        if (m_Details)
            for (const StatIcon& entry : *m_Details)
                if (entry.statType == stat) return entry;
        return StatIcon{};
    }
};

} // namespace game
