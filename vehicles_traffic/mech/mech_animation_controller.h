#pragma once
#include <vector>

#include "core/game.h"
#include "core/updates/slow_update_proc.h"
#include "vehicles_traffic/mech/mech_inputs.h"

namespace game {

class DrivableMech;

// Orders ray hits by their distance, nearest first.
struct RayHitComparer {
    bool operator()(const RaycastHit& a, const RaycastHit& b) const { return a.distance < b.distance; }
};

// Drives a walking machine's animator and tests the ground under it. The machine moves only
// by the root motion of its clips: the animator's "Forward" and "Turn" walk and turn it, the
// triggers turn it by 90 or 180 degrees, and the body (a rigid body kept upright while
// driven) takes the motion of each step, falling freely as gravity has it. "Up" stands the
// machine up; "Down" sits it down, and the animator is switched off once it sits.
class MechAnimationController : public Behaviour {
    COMPONENT(MechAnimationController)
public:
    static constexpr float turnBackInputValue = -0.9f;
    static constexpr float GroundCheckPeriod = 0.1f;
    static constexpr float GroundRayLength = 0.5f;
    static constexpr float StandUpHeadroom = 4.5f;   // above the machine's feet, less half a metre

    // editor values
    bool isSpider = false;
    int groundLayerMask = ~0;
    // How long sitting down takes before the animator is switched off.
    float DisableAnimatorDelay = 1.2f;

    // state
    bool OnGround = false;
    Ref<Animator> animator;
    RayHitComparer rayHitComparer;
    SlowUpdateProc slowUpdateProc;
    Ref<Transform> target;
    Ref<DrivableMech> drivableMech;
    float forwardValue = 0.0f;
    float turnLeftValue = 0.0f;
    float turnRightValue = 0.0f;
    bool makeShoot = false;
    bool buttonsAvailableForUse = true;

    void Awake() override;
    void FixedUpdate() override;
    void OnAnimatorMove() override;

    // Hands one step's inputs to the animator.
    void Move(const MechInputs& inputs);
    // Upright, the animator on, "Up" fired; under a roof lower than StandUpHeadroom it logs
    // and stays sitting.
    void StandUp();
    // "Down" fired; the animator goes off after DisableAnimatorDelay.
    void Down();
    // A ray of GroundRayLength down from the machine: OnGround when the nearest hit is ground.
    void CheckIsOnGround();
    // Upright on its current heading, at rest.
    void ResetMechPosition();
    void DisableAnimator();

private:
    void ResolveAnimator();
};

} // namespace game
