/*
 * Links the points saved in the profile to the values the game uses. Init copies the points into
 * the upgrade list's records, then rebuilds the stamina meter from those records; SaveStat writes
 * to the profile and runs the instance's Init again. The profile is the source of the points, and
 * SpentPoints in the list is a copy refreshed from it.
 */
#include "progression/stats/stats_manager.h"

#include <algorithm>

#include "core/saved_data/base_profile.h"
#include "progression/stats/upgrade_list.h"
#include "platform/frame/reset_hooks.h"

namespace game {

namespace {
// A reset engine has no hero, so no stats to point at.
const ResetHook forgetInstance([] { StatsManager::ResetInstance(); });
} // namespace

namespace {

std::string KeyOf(StatsList stat) {
    for (const auto& member : StatsListMembers)
        if (member.first == stat) return std::string(member.second);
    // A value without a row in StatsListMembers still gets a key of its own, its number.
    return std::to_string(static_cast<int>(stat));
}

} // namespace

// The copy shares the same upgrade list through the shared_ptr, so points loaded by one manager
// show in both. It does not take over the instance role.
StatsManager::StatsManager(const StatsManager& other)
    : TimeForFullStaminaRegeneration(other.TimeForFullStaminaRegeneration), stamina(other.stamina),
      upgradeValues(other.upgradeValues) {}

StatsManager& StatsManager::operator=(const StatsManager& other) {
    TimeForFullStaminaRegeneration = other.TimeForFullStaminaRegeneration;
    stamina = other.stamina;
    upgradeValues = other.upgradeValues;
    return *this;
}

StatsManager::~StatsManager() {
    // Destroying a copy must leave the registered instance in place.
    if (instance_ == this) instance_ = nullptr;
}

void StatsManager::Init() {
    if (!instance_) instance_ = this;
    // Has to come before UpdateStats, which reads the stamina values through SpentPoints.
    UpdateSpentPoints();
    UpdateStats(true);
}

int StatsManager::GetStat(StatsList stat) {
    const int points = BaseProfile::ResolveValue<std::int32_t>(KeyOf(stat), 0);
    if (points < 0 || points > StatsMas::MaxSpentPoints) {
        Debug::LogWarning("StatsManager: the stored points of " + KeyOf(stat) + " (" + std::to_string(points) +
                          ") are out of 0.." + std::to_string(StatsMas::MaxSpentPoints) + "; kept within");
        // A stored 7 is read as 5 and a stored -2 as 0; the profile itself is not rewritten.
        return std::clamp(points, 0, StatsMas::MaxSpentPoints);
    }
    return points;
}

void StatsManager::SaveStat(StatsList stat, int value) {
    BaseProfile::StoreValue<std::int32_t>(value, KeyOf(stat));
    if (instance_) instance_->Init();
}

void StatsManager::UpdateSpentPoints() {
    if (!upgradeValues || !upgradeValues->m_Details) return;
    for (StatsMas& record : *upgradeValues->m_Details) record.SpentPoints = GetStat(record.stat);
}

void StatsManager::UpdateStats(bool resetCurrent) {
    const float max = GetPlayerStat(StatsList::Stamina);
    // Without a reset the meter's current amount is handed back with the new maximum.
    stamina.Setup(resetCurrent ? max : stamina.Current, max);
    const float fullTime = static_cast<float>(TimeForFullStaminaRegeneration);
    // The stat adds to a base rate that fills the meter in fullTime seconds: max 120, time 60 and
    // stat 3 give 3 + 2 = 5 per second. A time of 0 drops the base rate rather than dividing by
    // zero.
    stamina.RegenPerSecond = GetPlayerStat(StatsList::StaminaRegeneration) + (fullTime != 0.0f ? max / fullTime : 0.0f);
}

float StatsManager::GetPlayerStat(StatsList stat) const {
    if (!upgradeValues) return 0.0f;
    const StatsMas* record = upgradeValues->GetStatMas(stat);
    return record ? record->ActualValue() : 0.0f;
}

} // namespace game
