#pragma once
#include "camera_input/samples/enemy_ai.h"

namespace platform {
class Animator;
}

namespace game {

// A sample enemy on an animator: "Speed" follows its pace (0 idle, 0.5 walking or attacking,
// 1 running), "Injured" is chosen at random when it starts, "Die" is set on death.
class Zombie : public EnemyAI {
    COMPONENT(Zombie)
public:
    Ref<platform::Animator> animator;   // none: the animator on this object or below
    bool injured = false;
    float speed = 0.0f;                 // the smoothed pace

    void Start() override;

    // The agent's speed for a pace.
    static float AgentSpeedFor(float pace);

protected:
    void Animate() override;
    void OnEnemyDead() override;
};

} // namespace game
