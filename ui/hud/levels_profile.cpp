/*
 * Reads and writes a level's two values as separate profile entries, both under keys built by
 * GetLevelId, so a change to the key format loses stored progress.
 */
#include "ui/hud/levels_profile.h"

#include "core/saved_data/base_profile.h"

namespace game {

std::string LevelsProfile::GetLevelId(int level, const std::string& param) {
    // Level 3 with LevelInfo_StarsCount gives "LevelInfo_3_LevelInfo.StarsCount".
    return "LevelInfo_" + std::to_string(level) + "_" + param;
}

LevelInfo LevelsProfile::GetLevelInfo(int level) {
    LevelInfo info;
    info.IsAvailable = BaseProfile::ResolveValue<bool>(GetLevelId(level, LevelInfo_isAvaiable), false);
    info.StarsCount = BaseProfile::ResolveValue<int>(GetLevelId(level, LevelInfo_StarsCount), 0);
    return info;
}

void LevelsProfile::SetLevelInfo(int level, const LevelInfo& info) {
    // StoreValue takes the value first and the key second, the reverse of ResolveValue's key and
    // default.
    BaseProfile::StoreValue<bool>(info.IsAvailable, GetLevelId(level, LevelInfo_isAvaiable));
    BaseProfile::StoreValue<int>(info.StarsCount, GetLevelId(level, LevelInfo_StarsCount));
}

} // namespace game
