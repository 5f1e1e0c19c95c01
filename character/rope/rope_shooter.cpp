/*
 * Drives the rope through the controller's ropeState: from Default to FlyStarting and Flying for a
 * wall, or to DragStarting for a movable thing, then back. Stage runs one step per call. Shot
 * casts the ray, stores the hit in target and hands over to FlyStageBegins or DragStageBegins,
 * which stamp startTime for the delay that FlyStart or Drag waits out. The later steps take
 * direction and distance from target. ropeIsActive keeps Stage working after the button is
 * released, so ending the rope means clearing it along with ropeState.
 */
#include "character/rope/rope_shooter.h"

#include <algorithm>
#include <cmath>

#include "camera_input/camera/camera_manager.h"
#include "camera_input/modes/camera_mode.h"
#include "character/flight/hero_flight.h"
#include "character/hero/animation_controller.h"
#include "character/hero/player.h"
#include "character/hero/target_manager.h"
#include "character/rope/rope.h"
#include "combat/npc/base_npc.h"
#include "combat/npc/controllers/smart_humanoid_controller.h"
#include "combat/npc/humanoid_status_npc.h"
#include "combat/ragdolls/ragdoll_wake_uper.h"
#include "combat/weapons/weapon_controller.h"
#include "core/sound/point_sound_manager.h"
#include "core/world/pseudo_dynamic_object.h"
#include "vehicles_traffic/drivers/dummy_driver.h"
#include "vehicles_traffic/vehicles/drivable_car.h"
#include "vehicles_traffic/vehicles/drivable_motorcycle.h"

namespace game {

using RopeShootState = AnimationController::RopeShootState;

namespace {

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

Camera* EngineCamera() {
    if (CameraManager* manager = CameraManager::Instance()) {
        if (manager->VelmoCamera) return manager->VelmoCamera.get();
    }
    return Camera::main();
}

} // namespace

AnimationController* RopeShooter::Controller() const { return GetComponent<AnimationController>(); }

Vector3 RopeShooter::targetDirection(const AnimationController& controller) const {
    Vector3 from = controller.rbody ? controller.rbody->position() : controller.transform()->position();
    Vector3 d = target.point - from;
    return Finite(d) ? d.normalized() : Vector3::zero;
}

// Falls back to 0 for a non-finite distance: Flying then takes the target as reached if the hero
// is moving, and FlyFinish keeps his position when the target point itself is broken.
float RopeShooter::targetDistance(const AnimationController& controller) const {
    Vector3 from = controller.rbody ? controller.rbody->position() : controller.transform()->position();
    float d = Vector3::Distance(target.point, from);
    return std::isfinite(d) ? d : 0.0f;
}

void RopeShooter::PlayShotSound() {
    if (PointSoundManager* sounds = PointSoundManager::Instance())
        sounds->PlaySoundAtPoint(transform()->position(), TypeOfSound::RopeShoot, 0.0f);
}

// Called only when a wall flight or a drag begins, so a miss starts the cooldown but spends no
// stamina.
void RopeShooter::SpendStamina(AnimationController& controller) {
    if (controller.player) controller.player->stats.stamina.SetAmount(-StaminaCost);
}

// ---- the stage ----

void RopeShooter::Stage(AnimationController& c) {
    if (!c._gliding && c.CharacterModel) c.CharacterModel->transform()->set_localRotation(Quaternion::identity);
    // An inactive rope must not keep a half-finished state: FlyStageBegins and DragStageBegins act
    // only from Default.
    if (!c.ropeIsActive) c.ropeState = RopeShootState::Default;

    if (c.flyCameraEnabled && (c.AnimOnGround || c.animState == AnimState::WallClimb)) {
        if (CameraManager* cameras = CameraManager::Instance()) {
            cameras->SetMode(cameras->ActivateModeOnStart.get(), false);
            if (c.hasWall()) {
                if (CameraMode* mode = cameras->GetCurrentCameraMode()) mode->SetCameraConfigMode("WallClimb");
            }
        }
        c.flyCameraEnabled = false;
    }

    Buttons(c);

    bool wanted = c.input_.shootRope && CooldownOver();
    if (wanted && !c.ropeIsActive) {
        if (c.animState == AnimState::WallClimb) c.JumpOffTheWall();
        c.ropeIsActive = true;
    }
    if (!wanted && !c.ropeIsActive) return;

    switch (c.ropeState) {
    case RopeShootState::FlyStarting: FlyStart(c); break;
    case RopeShootState::DragStarting: Drag(c); break;
    case RopeShootState::Flying: Flying(c); break;
    case RopeShootState::Default:
        if (c.input_.shootRope) Shot(c);
        break;
    }
}

void RopeShooter::Buttons(AnimationController& c) {
    if (SprintButton) SprintButton->SetActive(!c.ropeIsActive && c.animState != AnimState::WallClimb);
    float stamina = c.player ? c.player->stats.stamina.Current : 0.0f;
    // Hidden buttons come back once the shared activateTimer reaches 0.5. Dropping below
    // StaminaCost or entering MoveAim hides them and zeroes the timer, so the wait starts over.
    if (stamina >= StaminaCost && c.animState != AnimState::MoveAim) {
        for (const Ref<GameObject>& button : ShootRopeButtons) {
            if (!button || button->activeSelf()) continue;
            activateTimer += Time::fixedDeltaTime;
            if (activateTimer >= 0.5f) {
                button->SetActive(true);
                activateTimer = 0.0f;
            }
        }
    } else {
        for (const Ref<GameObject>& button : ShootRopeButtons)
            if (button) button->SetActive(false);
        activateTimer = 0.0f;
    }
}

bool RopeShooter::Shot(AnimationController& c) {
    // No new shot leaves while the drag or the miss animation plays on the base layer. The
    // cooldown is not stamped yet, so this refusal does not restart it.
    if (c.MainAnimator && c.MainAnimator->isInitialized()) {
        AnimatorStateInfo info = c.MainAnimator->GetCurrentAnimatorStateInfo(AnimationController::BaseLayer);
        if (info.IsName("RopeDrag") || info.IsName("Fail")) {
            c.ropeState = RopeShootState::Default;
            c.ropeIsActive = false;
            return false;
        }
    }
    if (!CooldownOver()) return false;
    cooldownStartTime = Time::time;

    Camera* camera = EngineCamera();
    if (!camera) {
        Debug::LogWarning("RopeShooter: no camera to aim the rope with");
        c.ropeState = RopeShootState::Default;
        c.ropeIsActive = false;
        return false;
    }
    TargetManager* targets = TargetManager::Instance();
    Vector3 screen = targets ? targets->RopeAimPosition()
                             : Vector3(static_cast<float>(Screen::width) * 0.5f, static_cast<float>(Screen::height) * 0.5f, 0.0f);
    Ray ray = camera->ScreenPointToRay(screen);
    Vector3 direction = ray.direction;
    if (!Finite(direction) || direction.sqrMagnitude() < 1e-8f || !Finite(ray.origin)) {
        Debug::LogWarning("RopeShooter: the rope's aim ray is broken; the shot misses");
        c.ropeState = RopeShootState::Default;
        c.ropeIsActive = false;
        return false;
    }
    direction = direction.normalized();
    // The horizontal reach is maxRopeXZDistance; a shot straight up is capped by the far clip.
    float up = Mathf::Clamp(Vector3::Dot(direction, Vector3::up), -1.0f, 1.0f);
    // Cosine of the angle to the horizon, which turns the horizontal reach into a length along the
    // ray. Aiming 60 degrees up gives up = 0.866 and horizontal = 0.5, so a reach of 100 becomes a
    // ray of 200, cut to the far clip if that is shorter.
    float horizontal = std::cos(std::asin(up));
    float far = camera->farClipPlane > 0.0f ? camera->farClipPlane : maxRopeXZDistance;
    float length = horizontal > 1e-6f ? maxRopeXZDistance / horizontal : far;
    if (!std::isfinite(length) || length > far) length = far;

    int mask = WallsLayerMask.value | DragLayerMask.value | DoNotShootThroughThisLayerMask.value;
    // Trigger volumes (sensors, zones) are not things a rope can hook.
    std::vector<RaycastHit> hits = Physics::RaycastAll(ray.origin, direction, length, mask, QueryTriggerInteraction::Ignore);
    // The loop below takes the first hit that fits and stops at the first blocker, so the order of
    // the hits decides what the rope catches.
    std::sort(hits.begin(), hits.end(), AnimationController::RayHitComparer());

    Vector3 flat(direction.x, 0.0f, direction.z);
    // Only the heading is turned, so the hero stays upright, and he turns even if the shot then
    // misses. A vertical ray has no heading and leaves his rotation alone.
    if (flat.sqrMagnitude() > 1e-8f) {
        Quaternion facing = Quaternion::LookRotation(flat.normalized());
        c.transform()->set_rotation(facing);
        if (c.rbody) c.rbody->set_rotation(facing);
    }

    for (const RaycastHit& hit : hits) {
        Collider* collider = hit.collider.get();
        if (!collider) continue;
        int layer = collider->gameObject()->layer;
        // Tested before the hero and distance checks, so a blocker ends the search even within 1
        // unit of the ray's origin.
        if (LayerInLayerMask(layer, DoNotShootThroughThisLayerMask)) break;
        // The hero's own parts: its body is tagged, the colliders on its children need not be.
        bool hero = collider->CompareTag("Player") || (hit.transform && hit.transform->CompareTag("Player"));
        if (hero || hit.distance <= 1.0f) continue;
        // A hit that fails here is not a blocker: it may still qualify for the drag below, and
        // otherwise the search moves on to the next hit.
        if (!c.IsSuperFlying && LayerInLayerMask(layer, WallsLayerMask) && c.IsClimbAngle(hit.normal) && c.EnableClimbWalls) {
            target = hit;
            // The rope gets the real hit point while the hero flies to a lowered one: with the
            // default offset (0, 1, 0) a hit at height 12 gives a target at 11.
            target.point = hit.point - targetOffset;
            if (rope) rope->ShootTarget(hit.point, ropeExpandTime, ropeStraighteningTime, false);
            FlyStageBegins(c);
            PlayShotSound();
            Debug::Log("Hero ropes to " + collider->gameObject()->name);
            return true;
        }
        if (LayerInLayerMask(layer, DragLayerMask) && c.animState != AnimState::WallClimb && !c._gliding) {
            target = hit;
            PlayShotSound();
            movingTargetOffset = hit.point - collider->transform()->position();
            if (rope) rope->ShootMovingTarget(collider->transform(), movingTargetOffset, ropeExpandTime, ropeStraighteningTime, false);
            DragStageBegins(c);
            Debug::Log("Hero ropes " + collider->gameObject()->name + " to drag it");
            return true;
        }
    }

    PlayShotSound();
    Debug::Log("Hero's rope misses");
    // Without a hit there is no end point, so the rope gets the aim direction and the full ray
    // length. target still holds an earlier shot's hit.
    if (rope) rope->ShootFail(direction, length, ropeExpandTime, ropeStraighteningTime, false);
    if ((c.AnimOnGround || c.IsSuperFlying) && c.MainAnimator) c.MainAnimator->SetTrigger(c.ids_.RopeFail);
    c.ropeState = RopeShootState::Default;
    c.ropeIsActive = false;
    return false;
}

void RopeShooter::RopeFlyReshoot(AnimationController& c) {
    c.ropeState = RopeShootState::Default;
    Shot(c);
}

void RopeShooter::FlyStageBegins(AnimationController& c) {
    if (c.ropeState != RopeShootState::Default) return;
    c.gravityOn_ = false;
    if (c.rbody) c.rbody->useGravity = false;
    SpendStamina(c);
    startTime = Time::time;
    c.ropeState = RopeShootState::FlyStarting;
    if (c.MainAnimator) c.MainAnimator->SetTrigger(c.ids_.ShootRopeFly);
    // Flying cancels as soon as AnimOnGround is set, so a shot from the ground has to lift the
    // hero and clear the flag first.
    if (c.AnimOnGround) {
        c.velocity.y = 10.0f;
        c.AnimOnGround = false;
        c.JumpEvent.Invoke();
    }
}

void RopeShooter::DragStageBegins(AnimationController& c) {
    if (c.ropeState != RopeShootState::Default) return;
    SpendStamina(c);
    startTime = Time::time;
    c.ropeState = RopeShootState::DragStarting;
    if (c.MainAnimator) c.MainAnimator->SetTrigger(c.ids_.ShootRopeDrag);
}

void RopeShooter::FlyStart(AnimationController& c) {
    // Zeroed on each waiting step too, so Flying counts its time from the launch and not from the
    // shot.
    ropeFlyTime = 0.0f;
    if (!(Time::time - startTime > flyStartDelay)) return;
    // A wall already touched when the delay ends makes the flight needless: the hero goes straight
    // to climbing, and the pending fly trigger is withdrawn.
    if (c.hasWall()) {
        if (c.MainAnimator) c.MainAnimator->ResetTrigger(c.ids_.ShootRopeFly);
        c.animState = AnimState::WallClimb;
        if (rope) rope->Disable();
        c.ropeIsActive = false;
        c.ropeState = RopeShootState::Default;
        return;
    }
    if (c.rbody) c.rbody->set_velocity(Vector3::zero);
    c.velocity = Vector3::zero;
    // A scene without a fly camera keeps the camera it has.
    CameraManager* cameras = CameraManager::Instance();
    if (cameras && cameras->HasCameraMode(CameraMode::Type::Fly)) cameras->SetMode(CameraMode::Type::Fly, true);
    c.flyCameraEnabled = true;
    if (c.rbody) c.rbody->AddForce(targetDirection(c) * ropeStartForce, ForceMode::Impulse);
    c.ropeState = RopeShootState::Flying;
}

void RopeShooter::Flying(AnimationController& c) {
    float dt = Time::fixedDeltaTime;
    ropeFlyTime += dt;
    Vector3 toTarget = target.point - c.transform()->position();
    if (Finite(toTarget) && toTarget.sqrMagnitude() > 1e-6f) {
        // Turned about the body's middle where turning about the feet would swing it into a wall.
        HeroFlight::TurnBody(c, Quaternion::LookRotation(toTarget.normalized()));
        if (c.rbody) c.rbody->set_rotation(c.transform()->rotation());
    }
    // Set afresh each step, so the factor on the next line does not compound. With ropeForce 800
    // and a 0.02 s step the speed is 16; after 2 s of flight it is 32.
    c.velocity = targetDirection(c) * ropeForce * dt;
    if (ropeFlyTime > 1.0f) c.velocity *= ropeFlyTime;
    if (c.weaponController) c.weaponController->ActivateFists();

    // Checked before the arrival test, so touching a wall or the ground ends the flight through
    // FlyCancel even close to the target.
    if (c.AnimOnGround || c.hasWall() || c.input_.jump) {
        FlyCancel(c);
        return;
    }
    float speed = c.rbody ? c.rbody->velocity().magnitude() : c.velocity.magnitude();
    // Arrival means within ten steps of travel: at speed 16 and a 0.02 s step, 3.2 units. Scaling
    // with speed keeps a fast hero from passing the point between two steps.
    if (targetDistance(c) < speed * dt * 10.0f) {
        FlyFinish(c);
        return;
    }
    if (c.input_.shootRope && CooldownOver()) {
        // The begin methods do nothing outside Default, so the state is dropped before aiming
        // again. A hit then starts a new delay, and a miss ends the flight.
        c.ropeState = RopeShootState::Default;
        Shot(c);
    }
}

// Ends the flight where the hero is, without touching his velocity. The flight may have pitched
// him toward the target, so he is levelled to his heading; facing straight up or down he has none
// and keeps his rotation.
void RopeShooter::FlyCancel(AnimationController& c) {
    Vector3 forward = c.rbody ? c.rbody->rotation() * Vector3::forward : c.transform()->forward();
    forward.y = 0.0f;
    if (forward.sqrMagnitude() > 1e-8f) {
        Quaternion facing = Quaternion::LookRotation(forward.normalized());
        c.transform()->set_rotation(facing);
        if (c.rbody) c.rbody->set_rotation(facing);
    }
    c.ropeState = RopeShootState::Default;
    c.ropeIsActive = false;
    if (rope) rope->Disable();
}

// Unlike FlyCancel, this stops the hero and moves him to the target. Without a usable normal the
// wall is taken to be straight ahead of him.
void RopeShooter::FlyFinish(AnimationController& c) {
    c.velocity = Vector3::zero;
    if (c.rbody) c.rbody->set_velocity(Vector3::zero);
    c.ropeState = RopeShootState::Default;
    c.animState = AnimState::WallClimb;
    c.ropeIsActive = false;
    Vector3 normal = Finite(target.normal) && target.normal.sqrMagnitude() > 1e-8f ? target.normal.normalized()
                                                                                      : -c.transform()->forward();
    Vector3 place = target.point + normal * 0.5f;
    // A hit less than the lowering above the ground would put the feet under it: stand on the
    // ground below the wall point instead.
    RaycastHit ground;
    // The probe ends exactly at the place's height, so it finds only ground the feet would be
    // under. With an offset of 1, a hit at 0.6 on a vertical wall over ground at 0 puts the place
    // at -0.4; the ray runs from 1.1 down 1.5 and lifts it to 0.
    Vector3 probe = place + Vector3::up * (Mathf::Max(targetOffset.y, 0.0f) + 0.5f);
    if (Finite(place) && Physics::Raycast(probe, Vector3::down, ground, Mathf::Max(targetOffset.y, 0.0f) + 0.5f,
                                          c.advancedSettings.GroundLayerMask, QueryTriggerInteraction::Ignore) &&
        ground.point.y > place.y)
        place.y = ground.point.y;
    if (Finite(place)) {
        c.transform()->set_position(place);
        if (c.rbody) c.rbody->set_position(place);
    }
    Quaternion facing = Quaternion::LookRotation(-normal, Vector3::up);
    c.transform()->set_rotation(facing);
    if (c.rbody) c.rbody->set_rotation(facing);
    if (rope) rope->Disable();
    Debug::Log("Hero is on the wall at the rope's end");
}

// Only a contact during Flying counts. Its point and normal replace the target before FlyFinish,
// which works out the hero's place and facing from them; an angle that cannot be climbed ends the
// flight through FlyCancel.
void RopeShooter::OnCollisionEnter(const Collision& collision) {
    AnimationController* c = Controller();
    if (!c || c->ropeState != RopeShootState::Flying || collision.contacts.empty()) return;
    const ContactPoint& contact = collision.contacts.front();
    Collider* own = contact.thisCollider.get();
    if (!own || !LayerInLayerMask(own->gameObject()->layer, WallsLayerMask)) return;
    target.point = contact.point;
    target.normal = contact.normal;
    if (c->IsClimbAngle(contact.normal)) FlyFinish(*c);
    else FlyCancel(*c);
}

// ---- the drag ----

void RopeShooter::Push(AnimationController& c, Rigidbody* body, float m, float u, const Vector3& offset) {
    if (!body) return;
    // A pull toward the hero plus a lift. At distance 10 ForceScale gives 10 - 1 - 1 = 8, so m = 6
    // pulls with 48, and u = 6 with the default 5 lifts with 30. VelocityChange ignores mass, so
    // these are speeds.
    Vector3 change = -targetDirection(c) * ForceScale(targetDistance(c)) * m + Vector3::up * dragVerticalSpeedComponent * u;
    if (!Finite(change)) return;
    body->set_velocity(Vector3::zero);
    body->AddForceAtPosition(change, body->position() + offset, ForceMode::VelocityChange);
}

void RopeShooter::Drag(AnimationController& c) {
    if (!(Time::time - startTime > dragDelay)) return;
    if (rope) rope->Decrease();
    // The rope is released before the target is looked at, so the early returns below cannot leave
    // the hero stuck in DragStarting, and the pull happens once per shot.
    c.ropeIsActive = false;
    c.ropeState = RopeShootState::Default;

    Transform* hitTransform = target.transform.get();
    if (!hitTransform) {
        // Destroyed (or returned to the pool) while the rope flew: nothing to pull.
        Debug::Log("RopeShooter: the dragged target is gone");
        return;
    }
    GameObject* object = hitTransform->gameObject();
    if (!object->activeInHierarchy()) return;

    // The branches run from special to general and the first match wins. Here the pull has no
    // multiplier and acts at the point the rope hit, so an off-centre hit also spins the object.
    if (auto* pseudo = object->GetComponent<PseudoDynamicObject>()) {
        pseudo->ReplaceOnDynamic(Vector3::zero, Vector3::zero);
        if (Rigidbody* body = pseudo->Body()) {
            Vector3 change = -targetDirection(c) * ForceScale(targetDistance(c)) + Vector3::up * dragVerticalSpeedComponent;
            if (Finite(change)) body->AddForceAtPosition(change, target.point, ForceMode::VelocityChange);
        }
        return;
    }
    if (auto* human = object->GetComponent<Human>()) {
        GameObject* ragdoll = nullptr;
        human->ReplaceOnRagdoll(true, ragdoll);
        if (ragdoll) Push(c, ragdoll->GetComponentInChildren<Rigidbody>(), 6.0f, 6.0f, Vector3::zero);
        return;
    }
    if (auto* status = object->GetComponent<HumanoidStatusNPC>()) {
        if (!status->Ragdollable) return;
        if (status->BaseNPC) {
            BaseControllerNPC* controller = nullptr;
            status->BaseNPC->ChangeController(BaseNPC::NPCControllerType::Smart, controller);
            if (auto* smart = dynamic_cast<SmartHumanoidController*>(controller)) {
                smart->AddTarget(c.player.get(), false);
                smart->InitBackToDummyLogic();
            }
        }
        GameObject* ragdoll = nullptr;
        status->ReplaceOnRagdoll(true, ragdoll);
        if (Transform* hips = status->GetRagdollHips()) Push(c, hips->GetComponent<Rigidbody>(), 6.0f, 6.0f, Vector3::zero);
        return;
    }
    auto* own = object->GetComponent<Rigidbody>();
    if (own && object->layer == LayerMask::NameToLayer("SmallDynamic")) {
        Rigidbody* body = own;
        Vector3 offset;
        Transform* hips = own->transform();
        // A hit on a limb climbs at most 20 parents to a transform named hips, so a ragdoll is
        // pulled by its hips body; without one, the body that was hit is pushed itself.
        for (int i = 0; i < 20 && hips && hips->gameObject()->name != "hips"; ++i) hips = hips->parent();
        if (hips && hips->gameObject()->name == "hips") {
            offset = hips->position() - own->transform()->position();
            if (auto* hipsBody = hips->GetComponent<Rigidbody>()) {
                auto* wakeUper = hips->GetComponentInChildren<RagdollWakeUper>();
                if (wakeUper && wakeUper->CurrentState != RagdollState::Ragdolled) wakeUper->SetRagdollWakeUpStatus(false);
                body = hipsBody;
            }
        }
        Push(c, body, 6.0f, 6.0f, offset);
        return;
    }
    if (auto* parentBody = object->GetComponentInParent<Rigidbody>()) {
        if (auto* car = parentBody->GetComponent<DrivableCar>()) {
            for (const Ref<WheelCollider>& wheel : car->wheels)
                if (wheel) wheel->brakeTorque = 0.0f;
        }
        if (auto* motorcycle = parentBody->GetComponent<DrivableMotorcycle>()) {
            if (DummyDriver* rider = motorcycle->DummyDriver.get()) {
                if (Rigidbody* main = motorcycle->MainRigidbody()) main->set_constraints(RigidbodyConstraints::None);
                rider->DropRagdoll(c.player.get(), motorcycle->transform()->up(), false, false, 0.0f);
            }
        }
        // Gentler than the pull on people: at distance 10 it is 8 * 1.5 = 12 toward the hero and 5
        // up.
        Push(c, parentBody, 1.5f, 1.0f, movingTargetOffset);
    }
}

} // namespace game
