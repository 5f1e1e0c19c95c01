#pragma once
// Die once of each cause in a list.
#include <vector>

#include "progression/achievements/achievement.h"

namespace game {

class SuicideAchievment : public Achievement {
    COMPONENT(SuicideAchievment)
public:
    using DethType = game::DethType;
    static constexpr int ACHIEVTARGERT = 20;

    std::vector<DethType> DeathList;
    std::vector<DethType> deathYouNeed;

    void Init() override;
    void SaveAchiev() override;
    void LoadAchiev() override;
    void PlayerDeadEvent(DethType type) override;
};

} // namespace game
