#pragma once
// A point-and-click controller for a character: the camera package's waypoint presets send it
// to the clicked point (attacking the entity found there) or along the stick. Nothing in the
// game creates or enables it.
#include "camera_input/input/input_filter.h"
#include "core/game.h"

namespace platform {
class NavMeshAgent;
}

namespace game {

class AnimationController;
class HitEntity;
class Human;
class InputManager;

class AIController : public Behaviour {
    COMPONENT(AIController)
public:
    static constexpr float EnemySearchRadius = 2.0f;
    static constexpr float StickMoveDistance = 10.0f;
    static constexpr float AimHeight = 1.6f;

    // editor values
    float AttackDistance = 5.0f;
    float TargetChangeTolerance = 1.0f;
    float Speed = 100.0f;
    float TargetLookOffset = 1.4f;
    Ref<platform::NavMeshAgent> agent;
    Ref<AnimationController> animController;
    Ref<InputManager> inputManager;
    Ref<Human> human;

    // state
    Vector3 targetPos;
    InputFilter velocityFilter{10, 1.0f};
    Ref<HitEntity> enemyTarget;
    bool attackEnemy = false;
    bool stickMove = false;

    AIController() = default;
    AIController(const AIController& other);

    // lifecycle
    void Awake() override;
    void Update() override;

    // Switches the controller and its agent; the character's place becomes the target.
    void Activate(bool status);

    // The move this frame gave the animation controller.
    const Vector3& LastMove() const { return lastMove_; }

private:
    void SetTarget(const Vector3& point);
    Vector3 StickDirection(const Vector2& stick) const;
    Vector3 lastMove_;
    bool hasTarget_ = false;
};

} // namespace game
