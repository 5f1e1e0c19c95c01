#pragma once
#include "camera_input/samples/enemy_ai.h"

namespace platform {
class Animation;
}

namespace game {

// A sample enemy on legacy clips: "idle" standing, "move" at 2 units a second, "attack" at
// 0.5, "death" once.
class CaveWorm : public EnemyAI {
    COMPONENT(CaveWorm)
public:
    static constexpr const char* IdleClip = "idle";
    static constexpr const char* MoveClip = "move";
    static constexpr const char* AttackClip = "attack";
    static constexpr const char* DeathClip = "death";

    Ref<platform::Animation> animation;   // none: the one on this object or below

    void Start() override;

protected:
    void Animate() override;
    void OnEnemyDead() override;

private:
    void Play(const char* clip);
};

} // namespace game
