#pragma once
// A volume of the city where traffic spawns faster while the hero is in it.
#include "core/game.h"

namespace game {

class FastSpawnArea : public Behaviour {
    COMPONENT(FastSpawnArea)
public:
    bool DebugLog = false;
    static inline float lastTimeTriggerStay = 0.0f;   // game time; 0 = never

    // True for 1 s after the hero was last in any of these volumes.
    static bool PlayerInArea();

    void OnTriggerStay(Collider& other) override;
};

} // namespace game
