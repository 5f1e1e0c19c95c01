// The hero's wall climbing and obstacle climb: the steps of AnimationController that stick the
// hero to a wall sensed in the air, face it from the contacts, climb it on the clips' root
// motion, hop over its top edge and jump off it; and the vault over a low obstacle.
#include <cmath>

#include "camera_input/camera/camera_manager.h"
#include "camera_input/modes/camera_mode.h"
#include "character/climbing/climbing_sensors.h"
#include "character/climbing/obstacle_helper.h"
#include "character/climbing/tweener.h"
#include "character/hero/animation_controller.h"
#include "character/rope/rope.h"
#include "character/rope/rope_shooter.h"
#include "combat/weapons/weapon_controller.h"

namespace game {

namespace {

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

} // namespace

void AnimationController::set_hasWall(bool value) {
    if (value == _hasWall) return;
    _hasWall = value;
    CameraManager* cameras = CameraManager::Instance();
    if (CameraMode* mode = cameras ? cameras->GetCurrentCameraMode() : nullptr)
        mode->SetCameraConfigMode(value ? "WallClimb" : "Default");
}

// ---- the wall-climb check (one step of Move) ----

void AnimationController::WallClimbCheck() {
    if (AnimOnGround) set_hasWall(false);
    else WallSensorStep();
    if (animState != AnimState::WallClimb) return;
    if (input_.jump && WallNormal != Vector3::zero) {
        JumpOffTheWall();
        return;
    }
    if (AnimOnGround || !_hasWall) animState = AnimState::Move;
}

void AnimationController::WallSensorStep() {
    bool shouldClimbToTop = false;
    if (climbingSensors) {
        bool wall = false;
        climbingSensors->CheckWall(wall, shouldClimbToTop);
        set_hasWall(wall);
    }
    float rising = rbody ? rbody->velocity().y : velocity.y;
    if (input_.jump && _hasWall && rising > 0.0f) {
        // A jump pressed while rising beside a wall only brings out the fists.
        if (weaponController) weaponController->ActivateFists();
        return;
    }
    Transform* body = rbody ? rbody->transform() : transform();
    if (animState == AnimState::WallClimb && shouldClimbToTop && !tweening) {
        // Over the top edge: a short tween onto the roof, just beyond the edge.
        tweening = true;
        Debug::Log("Hero: climbs over the top");
        const Transform* top = climbingSensors && climbingSensors->TopPoint ? climbingSensors->TopPoint.get() : nullptr;
        Vector3 local = (top ? top->localPosition() : Vector3::zero) + Vector3(0, 0, 1.0f / 1.5f);
        // Up to the target's height first, then over: a straight line to the target would cut
        // through the edge and leave the hero inside the building for a moment.
        Vector3 target = body->TransformPoint(local);
        Vector3 risen(body->position().x, Mathf::Max(target.y, body->position().y), body->position().z);
        Ref<AnimationController> self(this);
        Ref<Transform> moved(body);
        Tweener::Instance()->MoveTo(body, risen, 0.1f, Tweener::OnFinish([self, moved, target] {
                                        if (!self || !moved) return;
                                        Tweener::Instance()->MoveTo(moved.get(), target, 0.1f, Tweener::OnFinish([self] {
                                                                        if (self) self->tweening = false;
                                                                    }));
                                    }));
        return;
    }
    if (_hasWall && !AnimOnGround && !tweening && !input_.jump && ropeState != RopeShootState::FlyStarting) {
        if (animState != AnimState::WallClimb) Debug::Log("Hero: climbs a wall");
        ropeState = RopeShootState::Default;
        animState = AnimState::WallClimb;
        gravityOn_ = false;
        if (rbody) rbody->useGravity = false;
        strafeAmount = input_.inputMove.x;
        forwardAmount = input_.inputMove.y;
        // A rope still drawn goes away once the hero holds the wall.
        if (ropeShooter && ropeShooter->rope && ropeShooter->rope->RopeEnabled()) ropeShooter->rope->Disable();
    }
}

void AnimationController::JumpOffTheWall() {
    animState = defAnimState;
    // Blind for a moment, so the hero does not stick to the same wall again at once.
    if (climbingSensors) climbingSensors->DisableSensorsForJumpOffTheWall();
    if (rbody) rbody->AddForce(WallNormal * JumpOffTheWallForce, ForceMode::Impulse);
}

// ---- facing the wall (contacts) ----

void AnimationController::OnCollisionStay(const Collision& collision) { FaceTheWall(collision); }

void AnimationController::FaceTheWall(const Collision& collision) {
    if (animState != AnimState::WallClimb) return;
    WallNormal = Vector3::zero;
    reverseTurn = false;
    for (const ContactPoint& contact : collision.contacts) {
        if (!Finite(contact.normal)) continue;
        if (!reverseTurn && WallNormal != Vector3::zero && Vector3::Dot(WallNormal, contact.normal) < 0.8f)
            reverseTurn = true;   // a second face at an angle: an inside corner
        if (IsClimbAngle(contact.normal)) WallNormal += contact.normal;
    }
    if (WallNormal == Vector3::zero || !_hasWall) return;
    // Two faces that cancel out leave no direction to face.
    if (WallNormal.magnitude() < 1e-4f) return;
    WallNormal = WallNormal.normalized();
    Transform* body = rbody ? rbody->transform() : transform();
    body->LookAt(body->position() - WallNormal, Vector3::up);
}

// ---- root motion ----

void AnimationController::WallClimbRootMotion() {
    Animator* animator = MainAnimator.get();
    if (!animator || !rbody) return;
    Transform* body = rbody->transform();
    // The climb clips give the speed along the wall; the constant forward speed keeps the hero
    // pressed to it, except in an inside corner.
    Vector3 local = body->InverseTransformDirection(animator->velocity());
    Vector3 world = body->TransformDirection(Vector3(local.x, local.y, reverseTurn ? 0.0f : ClimbingForwardSpeed));
    if (Finite(world)) rbody->set_velocity(world);
}

void AnimationController::ObstacleRootMotion() {
    if (!startClimbEvent) return;
    Vector3 target = obstacle.WallPoint + Vector3(0, 0.1f, 0);
    Vector3 moved = Vector3::SmoothDamp(transform()->position(), target, obstacleVelocity,
                                        Time::deltaTime * climbVelocity, Mathf::Infinity, Time::deltaTime);
    if (!Finite(moved)) {
        obstacleVelocity = Vector3::zero;
        return;
    }
    transform()->set_position(moved);
    if (rbody) rbody->set_position(moved);
}

// ---- the obstacle climb ----

bool AnimationController::CanClimb() const {
    bool state = animState == AnimState::Move || animState == AnimState::MoveAim || animState == AnimState::GetInOutVehicle;
    return input_.jump && state && !ropeIsActive && AnimOnGround;
}

void AnimationController::CheckForObstacles() {
    if (!CanClimb()) return;
    obstacle = ObstacleHelper::FindObstacle(transform()->position(), transform()->forward(), MaxmaxHeightObstacle,
                                            MaxmaxHeightObstacle, ObstaclesLayerMask);
    if (obstacle.Type == ObstacleType::None || obstacle.Type == ObstacleType::ObstacleHigh) return;
    startClimbEvent = false;
    animState = AnimState::Obstacle;
    if (obstacle.Type == ObstacleType::ObstacleMedium) {
        climbTriggerHash = ids_.ClimbMedium;
        climbVelocity = advancedSettings.climbVelocityMedium;
    } else {
        climbTriggerHash = ids_.ClimbLow;
        climbVelocity = advancedSettings.climbVelocityLow;
    }
    climbTrigger = true;
    Vector3 facing = -obstacle.WallNormal;
    facing.y = 0.0f;
    if (facing.sqrMagnitude() > 1e-6f) {
        float yaw = Quaternion::LookRotation(facing, Vector3::up).eulerAngles().y;
        Tweener::Instance()->RotateTo(transform(), Quaternion::Euler(0.0f, yaw, 0.0f), 0.3f);
    }
}

void AnimationController::FireClimbTrigger(Animator* animator) {
    if (!climbTrigger) return;
    animator->SetTrigger(climbTriggerHash);
    climbTrigger = false;
}

void AnimationController::ClimbStart() {
    startClimbEvent = true;
    gravityOn_ = false;
    if (rbody) rbody->useGravity = false;
    if (capsule) capsule->set_enabled(false);
}

void AnimationController::ClimbEnd() {
    animState = defAnimState;
    startClimbEvent = false;
    gravityOn_ = true;
    if (rbody) rbody->useGravity = true;
    if (capsule) capsule->set_enabled(true);
}

} // namespace game
