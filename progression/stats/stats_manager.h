#pragma once
// The hero's 23 stats: the authored upgrade list gives each upgradable stat its value at the
// points spent on it; the hero's stamina meter follows the Stamina stats.
#include <memory>

#include "progression/stats/character_stat.h"
#include "progression/stats/stats_list.h"

namespace game {

class UpgradeList;

class StatsManager {
public:
    int TimeForFullStaminaRegeneration = 60;
    CharacterStat stamina;
    std::shared_ptr<UpgradeList> upgradeValues;

    // The hero's stats that set themselves up first; none before.
    static StatsManager* Instance() { return instance_; }
    static void ResetInstance() { instance_ = nullptr; }

    StatsManager() = default;
    StatsManager(const StatsManager& other);
    StatsManager& operator=(const StatsManager& other);
    ~StatsManager();

    // Becomes the instance when none is set, loads the spent points and applies the stats.
    void Init();
    // The points spent on a stat (saved under its name; 0 when missing).
    static int GetStat(StatsList stat);
    // Saves the points spent on a stat and sets the instance up again.
    static void SaveStat(StatsList stat, int value);
    void UpdateSpentPoints();
    // The stamina meter from the Stamina stats (full again when resetCurrent).
    void UpdateStats(bool resetCurrent);
    // The stat's value now; 0 for a stat the list does not hold.
    float GetPlayerStat(StatsList stat) const;

private:
    static inline StatsManager* instance_ = nullptr;
};

} // namespace game
