/*
 * Turns experience into levels. AddExperience stores the gain, then calls LevelUp for as long as
 * the stored amount reaches ExpForNextLevel, carrying the rest over. The level and experience live
 * in PlayerInfoManager; only the threshold is kept here, recomputed from the level.
 */
#include "progression/stats/level_manager.h"

#include <cstdint>

#include "core/scenes/game_manager.h"
#include "progression/events/game_event_manager.h"
#include "progression/player_info/player_info_manager.h"

namespace game {

void LevelManager::Awake() {
    instance_ = this;
    ExpForNextLevel = CalculateExpForLvl(PlayerInfoManager::Level(), ExpForFirstLevel);
}

void LevelManager::OnDestroy() {
    if (instance_.get() == this) instance_ = nullptr;
}

// From 1000 at 10%, level 0 gives 1000, level 1 gives 1100 and level 2 gives 1210.
int LevelManager::CalculateExpForLvl(int lvl, int exp) const {
    for (int i = 0; i < lvl; ++i) {
        const float next = static_cast<float>(exp) + static_cast<float>(exp) * PercenOfExpForNextLevel;
        // Past the 32-bit range the threshold stays at its top: no value can reach it anyway.
        exp = next >= 2147483520.0f ? INT32_MAX : static_cast<int>(next);
    }
    return exp;
}

void LevelManager::AddExperience(int exp, bool useVIPmult) {
    PlayerInfoManager* info = PlayerInfoManager::Instance();
    if (!info) {
        Debug::LogError("LevelManager: no PlayerInfoManager; the experience is not added");
        return;
    }
    info->ChangeInfoValue(PlayerInfoType::Experience, exp, useVIPmult);
    // A threshold of 0 or less would level up for ever.
    while (ExpForNextLevel > 0 && PlayerInfoManager::Experience() >= ExpForNextLevel) {
        LevelUp();
        // Taken before the threshold moves: 1300 against 1100 leaves 200, which then faces 1210.
        const int remainder = PlayerInfoManager::Experience() - ExpForNextLevel;
        ExpForNextLevel = CalculateExpForLvl(PlayerInfoManager::Level(), ExpForFirstLevel);
        PlayerInfoManager::set_Experience(0);
        // Added without the VIP bonus, which the first addition has already applied where asked.
        info->ChangeInfoValue(PlayerInfoType::Experience, remainder, false);
    }
}

// The level is raised before the listeners run, so they read the new one; called from
// AddExperience, they still see the old threshold and the unspent experience.
void LevelManager::LevelUp() {
    PlayerInfoManager::set_UpgradePoints(PlayerInfoManager::UpgradePoints() + 1);
    PlayerInfoManager::set_Level(PlayerInfoManager::Level() + 1);
    if (GameEventManager* events = GameEventManager::TryInstance()) events->GetLevelEvent(PlayerInfoManager::Level());
    OnLevelUpAction.Invoke();
    if (GameManager::ShowDebugs) Debug::Log("new lvl: " + std::to_string(PlayerInfoManager::Level()));
}

} // namespace game
