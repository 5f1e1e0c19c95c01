#pragma once
// The hero's rope as an ability: the rope stage of each movement step. A shot through the
// crosshair's rope aim point either pulls the hero to a climbable wall (rope flight, ending
// on the wall in WallClimb) or drags a movable thing toward the hero; each shot costs stamina.
#include <vector>

#include "core/game.h"

namespace game {

class AnimationController;
class Rope;

class RopeShooter : public Behaviour {
    COMPONENT(RopeShooter)
public:
    // editor values
    Ref<game::Rope> rope;
    float cooldownTime = 1.0f;
    float StaminaCost = 10.0f;
    float maxRopeXZDistance = 100.0f;
    float ropeStartForce = 1000.0f;
    float ropeForce = 800.0f;
    float flyStartDelay = 0.4f;
    float dragDelay = 0.5f;
    float ropeExpandTime = 0.2f;
    float ropeStraighteningTime = 0.2f;
    float dragVerticalSpeedComponent = 5.0f;
    Vector3 targetOffset = Vector3(0, 1, 0);
    LayerMask WallsLayerMask;
    LayerMask DragLayerMask;
    LayerMask DoNotShootThroughThisLayerMask;
    std::vector<Ref<GameObject>> ShootRopeButtons;
    Ref<GameObject> SprintButton;

    // run-time state
    RaycastHit target;
    float startTime = 0.0f;
    float cooldownStartTime = -1000.0f;
    Vector3 movingTargetOffset;
    float ropeFlyTime = 0.0f;
    float activateTimer = 0.0f;

    // the rope stage of one movement step (the controller decides when it runs)
    void Stage(AnimationController& controller);
    // A shot through the rope aim point; true when it hit a wall or a draggable thing.
    bool Shot(AnimationController& controller);
    // Rope state Default, then a new shot (nothing calls it).
    void RopeFlyReshoot(AnimationController& controller);

    Vector3 targetDirection(const AnimationController& controller) const;
    float targetDistance(const AnimationController& controller) const;
    // The drag's pull for a target d away: peaks at d = 50, turns into a push past about 99.
    static float ForceScale(float d) { return d - 0.01f * d * d - 1.0f; }
    static bool LayerInLayerMask(int layer, LayerMask mask) { return layer >= 0 && layer < 32 && (mask.value & (1 << layer)) != 0; }

    // physics: a rope flight that touches something
    void OnCollisionEnter(const Collision& collision) override;

private:
    AnimationController* Controller() const;
    void Buttons(AnimationController& controller);
    void FlyStageBegins(AnimationController& controller);
    void DragStageBegins(AnimationController& controller);
    void FlyStart(AnimationController& controller);
    void Flying(AnimationController& controller);
    void FlyCancel(AnimationController& controller);
    void FlyFinish(AnimationController& controller);
    void Drag(AnimationController& controller);
    void Push(AnimationController& controller, Rigidbody* body, float m, float u, const Vector3& offset);
    void SpendStamina(AnimationController& controller);
    void PlayShotSound();
    bool CooldownOver() const { return Time::time - cooldownStartTime > cooldownTime; }
};

} // namespace game
