#pragma once
// Experience thresholds and the level-up: each level needs 10% more than the one before.
#include "core/game.h"

namespace game {

class LevelManager : public Behaviour {
    COMPONENT(LevelManager)
public:
    int ExpForFirstLevel = 1000;
    float PercenOfExpForNextLevel = 0.1f;
    int ExpForNextLevel = 0;
    Event<> OnLevelUpAction;

    // The stored manager; none when absent.
    static LevelManager* Instance() { return instance_.get(); }

    void Awake() override;
    void OnDestroy() override;

    // Adds experience (with the VIP bonus on this first addition when asked) and takes every
    // level it pays for.
    void AddExperience(int exp, bool useVIPmult);
    void LevelUp();
    // exp raised lvl times by PercenOfExpForNextLevel, truncated after each step.
    int CalculateExpForLvl(int lvl, int exp) const;

private:
    static inline Ref<LevelManager> instance_;
};

} // namespace game
