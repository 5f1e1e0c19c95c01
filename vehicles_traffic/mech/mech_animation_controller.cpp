/*
 * Turns the driver's inputs into animator parameters, and the root motion of the clips into
 * velocities of the rigid body. Awake finds the animator and the machine and sets up the periodic
 * ground test. StandUp enables the animator, Move then feeds it, and OnAnimatorMove passes the
 * resulting motion to the body. Down fires the sitting clip and schedules DisableAnimator, which a
 * new StandUp cancels.
 */
#include "vehicles_traffic/mech/mech_animation_controller.h"

#include <algorithm>
#include <cmath>

#include "vehicles_traffic/mech/drivable_mech.h"

namespace game {

// Invoke and CancelInvoke name the method by this text, so the spelling here must match the one in
// StandUp and Down.
METHODS(MechAnimationController, {"DisableAnimator", &MechAnimationController::DisableAnimator});

namespace {
const int TurnHash = Animator::StringToHash("Turn");
const int ForwardHash = Animator::StringToHash("Forward");
const int UpHash = Animator::StringToHash("Up");
const int DownHash = Animator::StringToHash("Down");
const int Right90Hash = Animator::StringToHash("Right90");
const int Left90Hash = Animator::StringToHash("Left90");
const int Turn180Hash = Animator::StringToHash("Turn180");
const int MakeShootHash = Animator::StringToHash("MakeShoot");

// std::clamp lets NaN through, so Move turns a non-finite stick value into 0 before clamping it.
float Finite(float value) { return std::isfinite(value) ? value : 0.0f; }
} // namespace

void MechAnimationController::Awake() {
    ResolveAnimator();
    if (!drivableMech) drivableMech = GetComponentInParent<DrivableMech>();
    slowUpdateProc = SlowUpdateProc([this] { CheckIsOnGround(); }, GroundCheckPeriod);
}

void MechAnimationController::ResolveAnimator() {
    if (!animator) animator = GetComponent<Animator>();
    // The search includes inactive children, so an animator on a part that is switched off is
    // found too.
    if (!animator) animator = GetComponentInChildren<Animator>(true);
    // The body is a rigid body: the motion of the clips reaches it through OnAnimatorMove.
    if (Animator* a = animator.get()) a->rootMotionHandledByScript = true;
}

void MechAnimationController::FixedUpdate() { slowUpdateProc.ProceedOnFixedUpdate(); }

void MechAnimationController::OnAnimatorMove() {
    Animator* a = animator.get();
    DrivableMech* mech = drivableMech.get();
    Rigidbody* body = mech ? mech->MainRigidbody() : nullptr;
    // A kinematic body is not moved by velocities, so the root motion is dropped for it.
    if (!a || !body || body->isKinematic()) return;
    // The clip gives the walk; gravity keeps the fall.
    const Vector3 walk = a->velocity();
    // With a clip velocity of (1, 0.2, 3) and a body falling at -4, the body gets (1, -4, 3).
    body->set_velocity(Vector3(walk.x, body->velocity().y, walk.z));
    const Vector3 turn = a->angularVelocity();
    body->set_angularVelocity(Vector3(0.0f, turn.y, 0.0f));
}

void MechAnimationController::Move(const MechInputs& inputs) {
    Animator* a = animator.get();
    if (!a || !a->isInitialized()) return;
    forwardValue = std::clamp(Finite(inputs.move.y), -1.0f, 1.0f);
    const float turn = std::clamp(Finite(inputs.move.x), -1.0f, 1.0f);
    // The signed turn is split into two non-negative shares: -0.6 gives left 0.6 and right 0.
    turnLeftValue = std::max(0.0f, -turn);
    turnRightValue = std::max(0.0f, turn);
    makeShoot = inputs.fire;
    a->SetFloat(ForwardHash, forwardValue);
    a->SetFloat(TurnHash, turn);
    // The half turn comes from the stick: -0.95 fires it, exactly -0.9 does not. The trigger is
    // set again on each call while the stick stays there.
    if (forwardValue < turnBackInputValue) a->SetTrigger(Turn180Hash);
    if (inputs.right90) a->SetTrigger(Right90Hash);
    if (inputs.left90) a->SetTrigger(Left90Hash);
    a->SetBool(MakeShootHash, makeShoot);
}

void MechAnimationController::StandUp() {
    CancelInvoke("DisableAnimator");   // a sit-down still winding down is overtaken
    ResetMechPosition();
    // Looked up again because Awake may have found no animator; one that is already bound is kept.
    ResolveAnimator();
    Animator* a = animator.get();
    if (!a) {
        Debug::LogWarning(gameObject()->name + ": a walking machine without an animator cannot stand up");
        return;
    }
    // Standing up needs the machine's height above it: under a roof it stays sitting.
    DrivableMech* mech = drivableMech.get();
    // The ray starts half a metre above the origin and runs 4.5 metres, so a roof lower than 5
    // metres stops the machine from rising.
    const Vector3 base = (mech ? mech->transform() : transform())->position() + Vector3::up * 0.5f;
    RaycastHit roof;
    if (Physics::Raycast(base, Vector3::up, roof, StandUpHeadroom, groundLayerMask, QueryTriggerInteraction::Ignore)) {
        Debug::LogWarning(gameObject()->name + ": no room to stand up under " + roof.collider->gameObject()->name +
                          "; the machine stays sitting");
        return;
    }
    a->set_enabled(true);
    a->SetTrigger(UpHash);
    Debug::Log((mech ? mech->gameObject()->name : gameObject()->name) + " stands up");
}

void MechAnimationController::Down() {
    Animator* a = animator.get();
    if (!a) return;
    if (!a->isInitialized()) return;   // it never stood up
    a->SetTrigger(DownHash);
    DrivableMech* mech = drivableMech.get();
    Debug::Log((mech ? mech->gameObject()->name : gameObject()->name) + " sits down");
    // The delay leaves the sitting clip time to play; switching the animator off at once would
    // freeze the pose halfway.
    Invoke("DisableAnimator", DisableAnimatorDelay);
}

void MechAnimationController::DisableAnimator() {
    if (Animator* a = animator.get()) a->set_enabled(false);
    DrivableMech* mech = drivableMech.get();
    // Once the animator is off, OnAnimatorMove no longer renews the velocity, so the last walking
    // speed is cleared here. The vertical part is kept so that a fall goes on.
    if (Rigidbody* body = mech ? mech->MainRigidbody() : nullptr) {
        // Sitting, the machine stands still where it sat.
        body->set_velocity(Vector3(0.0f, body->velocity().y, 0.0f));
        body->set_angularVelocity(Vector3::zero);
    }
}

void MechAnimationController::CheckIsOnGround() {
    Transform* t = transform();
    // Starting 0.1 above the origin lets the ray meet ground that is level with the feet, and it
    // still ends 0.5 below them. All hits are gathered because the nearest may belong to the
    // machine itself.
    std::vector<RaycastHit> hits = Physics::RaycastAll(t->position() + Vector3::up * 0.1f, Vector3::down,
                                                       GroundRayLength + 0.1f, groundLayerMask);
    std::sort(hits.begin(), hits.end(), rayHitComparer);
    OnGround = false;
    for (const RaycastHit& hit : hits) {
        // The machine's own colliders are not its ground.
        if (hit.rigidbody && drivableMech && hit.rigidbody.get() == drivableMech->MainRigidbody()) continue;
        OnGround = true;
        break;
    }
}

void MechAnimationController::ResetMechPosition() {
    DrivableMech* mech = drivableMech.get();
    Transform* t = mech ? mech->transform() : transform();
    Vector3 heading = Vector3::ProjectOnPlane(t->forward(), Vector3::up);
    // A machine facing straight up or down has no horizontal heading, so the world's forward is
    // used. The negated test also catches NaN, which a plain "less than" would let pass.
    if (!(heading.sqrMagnitude() > 1e-6f)) heading = Vector3::forward;
    const Quaternion upright = Quaternion::LookRotation(heading.normalized(), Vector3::up);
    if (Rigidbody* body = mech ? mech->MainRigidbody() : nullptr) {
        body->set_rotation(upright);
        body->set_angularVelocity(Vector3::zero);
    }
    t->set_rotation(upright);
}

} // namespace game
