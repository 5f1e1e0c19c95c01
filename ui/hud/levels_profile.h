#pragma once
// The progress of each level (its stars and whether it can be chosen), kept in the profile
// store under "LevelInfo_" + level + "_" + parameter.
#include <string>

namespace game {

struct LevelInfo {
    int StarsCount = 0;        // 0 when never won
    bool IsAvailable = false;  // the level can be chosen in level select
};

class LevelsProfile {
public:
    static constexpr const char* LevelInfo_isAvaiable = "LevelInfo.isAvaiable";
    static constexpr const char* LevelInfo_StarsCount = "LevelInfo.StarsCount";

    // The stored record; missing (or damaged) values read as false and 0 and are stored so.
    static LevelInfo GetLevelInfo(int level);
    // Stores both values.
    static void SetLevelInfo(int level, const LevelInfo& info);
    static std::string GetLevelId(int level, const std::string& param);
};

} // namespace game
