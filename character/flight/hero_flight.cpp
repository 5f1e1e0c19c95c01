/*
 * Steers the hero's glide and powered flight by writing the controller's velocity, rotation and
 * capsule shape. SuperFlySwitch compares the player's flying state with IsSuperFlying and runs the
 * start or stop step once per change; the granted flags carry what the start gave over to the
 * stop. In flight, Movement picks a direction from camera and stick, turns the body through
 * TurnBody, and then limits the velocity by the ground under the new pose, so the turn has to come
 * first. Wall contacts reach it through collisionNormal, which the collision callbacks set and
 * clear between steps.
 */
#include "character/flight/hero_flight.h"

#include <algorithm>
#include <cmath>

#include "camera_input/camera/camera_manager.h"
#include "camera_input/modes/camera_mode.h"
#include "character/hero/animation_controller.h"
#include "character/hero/player.h"
#include "character/sensors/surface_sensor.h"

namespace game {

namespace {

// NaN and infinity spread through every later sum once they are in a pose or a velocity, so values
// are tested before they are written.
bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(const Quaternion& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

Quaternion YawOnly(const Quaternion& q) { return Quaternion::Euler(0.0f, q.eulerAngles().y, 0.0f); }

} // namespace

AnimationController* HeroFlight::Controller() const { return GetComponent<AnimationController>(); }

// ---- gliding ----

void HeroFlight::SetGliding(AnimationController& c, bool on) {
    // Repeated calls with on are expected: the camera and flags change only on the first, while
    // the velocity is rebuilt each time.
    if (on) {
        if (!c._gliding) {
            // A scene without a fly camera keeps the camera it has.
            CameraManager* cameras = CameraManager::Instance();
            if (cameras && cameras->HasCameraMode(CameraMode::Type::Fly)) cameras->SetMode(CameraMode::Type::Fly, false);
            c.flyCameraEnabled = true;
            c._gliding = true;
            Debug::Log("Hero glides");
        }
        // Clearing x and z keeps repeated calls from adding up; y stays, so the fall goes on.
        c.velocity.x = 0.0f;
        c.velocity.z = 0.0f;
        Vector3 forward = c.rbody ? c.rbody->rotation() * Vector3::forward : c.transform()->forward();
        forward.y = 0.0f;
        if (forward.sqrMagnitude() > 1e-8f) c.velocity += forward.normalized() * superheroAirSpeed;
        // With the default speeds, facing along z and camMove.z at 1 gives 5 + 10 = 15 forward; at
        // 0 the hero still drifts forward at 5.
        c.velocity += Vector3(c.input_.camMove.x * superheroFastAirSpeed, 0.0f, c.input_.camMove.z * superheroFastAirSpeed);
    } else if (c._gliding) {
        // Guarded by _gliding, so a call with off outside a glide leaves the current camera mode
        // alone.
        if (CameraManager* cameras = CameraManager::Instance()) cameras->SetMode(cameras->ActivateModeOnStart.get(), false);
        c.flyCameraEnabled = false;
        c._gliding = false;
    }
}

bool HeroFlight::RoomToGlide(const AnimationController& c) const {
    // A glide under way is not measured again, so coming near the ground does not end it here.
    if (c._gliding) return true;
    // The ray starts 0.1 above the position, so with the default height of 5 it reaches 4.9 below
    // it. Triggers on the way do not count as ground.
    Vector3 origin = c.transform()->position() + Vector3::up * 0.1f;
    std::vector<RaycastHit> hits =
        Physics::RaycastAll(origin, Vector3::down, MinHeightForGlide, c.advancedSettings.GroundLayerMask);
    std::sort(hits.begin(), hits.end(), AnimationController::RayHitComparer());
    for (const RaycastHit& hit : hits)
        if (hit.collider && !hit.collider->isTrigger()) return false;
    return true;
}

// ---- super flight ----

void HeroFlight::SuperFlySwitch(AnimationController& c) {
    if (!c.UseSuperFly || !c.player) return;
    bool fly = c.player->IsFlying();
    // The glide ends before flight starts, so its camera mode and flags are not left on during the
    // flight.
    if (fly && c._gliding) SetGliding(c, false);
    if (fly && !c.IsSuperFlying) StartSuperFly(c);
    else if (!fly && c.IsSuperFlying) StopSuperFly(c);
}

void HeroFlight::StartSuperFly(AnimationController& c) {
    if (c.player) c.player->AbortMoveToCar();
    if (c.rbody) c.rbody->drag = 1.0f;
    // StopSuperFly goes by this flag, not by the setting, so it takes back the invulnerability
    // only if this flight gave it.
    if (c.player && c.RDCollInvulOnFly && !grantedCollInvul_) {
        c.player->set_RDCollInvul(true);
        grantedCollInvul_ = true;
    }
    if (c.player && c.RDExpInvulOnFly && !grantedExpInvul_) {
        c.player->set_RDExpInvul(true);
        grantedExpInvul_ = true;
    }
    ToggleFlyInputs();
    c.IsSuperFlying = true;
    Debug::Log("Hero flies");
    c.StartSuperFlyEvent.Invoke();
}

void HeroFlight::StopSuperFly(AnimationController& c) {
    if (c.rbody) c.rbody->drag = c.defaultDrag;
    // Without this a wall touched in this flight would still bend the first step of the next one.
    ResetCollisionNormal();
    if (c.player && grantedCollInvul_) c.player->set_RDCollInvul(false);
    if (c.player && grantedExpInvul_) c.player->set_RDExpInvul(false);
    grantedCollInvul_ = grantedExpInvul_ = false;
    ToggleFlyInputs();
    c.IsSuperFlying = false;
    Debug::Log("Hero stops flying");
    c.StopSuperFlyEvent.Invoke();
    // Pitch and roll are dropped and the heading kept. The turn is forced, because the hero must
    // end upright even where both tested poses are blocked.
    TurnBody(c, YawOnly(c.transform()->rotation()), false, true);
}

// ---- the body's pose in flight ----

bool HeroFlight::PoseOverlaps(const AnimationController& c, const Vector3& position, const Quaternion& rotation,
                              int direction, const Vector3& center) {
    const CapsuleCollider* capsule = c.capsule.get();
    if (!capsule) return false;
    const Vector3 axis = direction == 0 ? Vector3::right : direction == 2 ? Vector3::forward : Vector3::up;
    const Vector3 middle = position + rotation * center;
    const Vector3 along = rotation * axis;
    // Distance from the capsule's middle to the centre of each end sphere: height 2 and radius 0.5
    // give 0.5. A capsule no taller than its diameter gives 0, a plain sphere.
    const float reach = Mathf::Max(capsule->height() * 0.5f - capsule->radius(), 0.0f);
    // Touching a wall or the ground is not inside it.
    const float radius = Mathf::Max(capsule->radius() - 0.05f, 0.01f);
    // A pose that cannot be computed counts as blocked, so TurnBody does not take it as free.
    if (!Finite(middle) || !Finite(along)) return true;
    return Physics::CheckCapsule(middle - along * reach, middle + along * reach, radius, c.advancedSettings.GroundLayerMask,
                                 QueryTriggerInteraction::Ignore);
}

void HeroFlight::TurnBody(AnimationController& c, const Quaternion& rotation) {
    // Direction 2 is the z axis, the lying shape; a missing capsule counts as upright.
    TurnBody(c, rotation, c.capsule && c.capsule->direction() == 2);
}

void HeroFlight::TurnBody(AnimationController& c, const Quaternion& rotation, bool horizontal, bool always) {
    Transform* self = c.transform();
    if (!Finite(rotation)) return;
    CapsuleCollider* capsule = c.capsule.get();
    // Transform and rigidbody get the same rotation, and the capsule its shape, in one go, so that
    // no later check in the step sees a half-changed pose.
    auto apply = [&] {
        self->set_rotation(rotation);
        if (c.rbody) c.rbody->set_rotation(rotation);
        if (horizontal) c.SetCapsuleToHorizontal();
        else c.SetCapsuleToVertical();
    };
    // Without an active capsule there is nothing to overlap, so the turn needs no test.
    if (!capsule || !capsule->enabled()) {
        apply();
        return;
    }
    const int direction = horizontal ? 2 : 1;
    const bool reshaped = capsule->direction() != direction;
    // The shapes SetCapsuleToHorizontal and SetCapsuleToVertical give.
    const Vector3 center = horizontal ? Vector3(0, 0.55f, 0) : reshaped ? Vector3(0, 1, 0) : capsule->center();
    const Vector3 position = self->position();
    const Quaternion before = self->rotation();
    // A turn under 0.01 degrees with the same shape skips the overlap test, so a body already
    // pressed into something is not shifted for it.
    if (!reshaped && Quaternion::Angle(before, rotation) < 0.01f) {
        apply();
        return;
    }
    if (!PoseOverlaps(c, position, rotation, direction, center)) {
        apply();
        return;
    }
    // About the capsule's centre: its middle stays where it is.
    const Vector3 middle = position + before * capsule->center();
    // Solves shifted + rotation * center = middle. Going from an upright centre at height 1 to a
    // level lying one at 0.55 raises the position by 0.45.
    const Vector3 shifted = middle - rotation * center;
    if (Finite(shifted) && !PoseOverlaps(c, shifted, rotation, direction, center)) {
        self->set_position(shifted);
        if (c.rbody) c.rbody->set_position(shifted);
        apply();
        return;
    }
    // With both places blocked, rotation and shape stay as they were, and the caller may try again
    // on a later step.
    if (always) apply();
}

// Turning the setting on in mid-flight waits for the next StartSuperFly; turning it off takes the
// granted invulnerability back at once.
void HeroFlight::SetCollisionInvulStatus(AnimationController& c, bool on) {
    c.RDCollInvulOnFly = on;
    if (!on && c.IsSuperFlying && grantedCollInvul_ && c.player) {
        c.player->set_RDCollInvul(false);
        grantedCollInvul_ = false;
    }
}

// Works as for collisions, but with its own flag, so either protection can be withdrawn while the
// other stays.
void HeroFlight::SetExplosionInvulStatus(AnimationController& c, bool on) {
    c.RDExpInvulOnFly = on;
    if (!on && c.IsSuperFlying && grantedExpInvul_ && c.player) {
        c.player->set_RDExpInvul(false);
        grantedExpInvul_ = false;
    }
}

void HeroFlight::ResetCollisionNormal() {
    collisionNormal = Vector3::zero;
    // The next Movement still counts as near a wall for one step. With a zero normal its slide
    // test fails, so only the rotation is held.
    resetNearWalls = true;
}

void HeroFlight::ToggleFlyInputs() {
    // Calls within the cooldown are dropped, not queued: after a toggle at 12.0 with a cooldown of
    // 1, one at 12.4 does nothing. The start value of -1000 lets the first call through.
    if (!(Time::time - FlyInputsCDstart >= FlyInputsCD)) return;
    for (const Ref<GameObject>& input : FlyInputs)
        if (input) input->SetActive(!input->activeSelf());
    FlyInputsCDstart = Time::time;
}

void HeroFlight::UpdatePlayerStats(float speedMult) {
    // A hero without the stat keeps the authored speeds.
    if (!(speedMult > 0.0f) || !std::isfinite(speedMult)) speedMult = 1.0f;
    // A multiplier of 1.5 with the default speeds gives 15 forward, 7.5 backwards and sideways,
    // and 45 in a sprint.
    SuperFlySpeed = SuperFlyDefaultSpeed * speedMult;
    SuperFlyStrafeSpeed = SuperFlyBackwardsSpeed = SuperFlySpeed * 0.5f;
    SuperFlySprintSpeed = SuperFlyDefaultSprintSpeed * speedMult;
}

void HeroFlight::Movement(AnimationController& c, const Vector3& local) {
    Transform* self = c.transform();
    const AnimationController::Input& in = c.input_;
    float dt = Time::deltaTime;
    // Set again on every flight step, so gravity stays off even if other code turned it back on
    // between steps.
    c.gravityOn_ = false;
    if (c.rbody) c.rbody->useGravity = false;

    // The reset flag is read and then cleared, so it lasts exactly one step.
    c.flyNearWalls_ = collisionNormal != Vector3::zero || resetNearWalls;
    resetNearWalls = false;

    Vector3 moveDir = c.cameraTransform ? c.cameraTransform->forward() : self->forward();
    if (!Finite(moveDir) || moveDir.sqrMagnitude() < 1e-8f) moveDir = self->forward();
    bool stick = Mathf::Abs(in.inputMove.y) >= 0.1f || Mathf::Abs(in.inputMove.x) >= 0.1f;
    bool aiming = in.AttackState && in.AttackState->Aim;
    Quaternion yaw = Quaternion::identity;
    Quaternion pitch = Quaternion::identity;
    if (Finite(local)) {
        if (in.sprint) {
            // A look point at y 1, z 1 gives 45 degrees; the sign is turned because a positive x
            // rotation tips the nose down.
            float p = Mathf::Atan2(local.y, local.z) * Mathf::Rad2Deg;
            // Smoothing takes only part of the angle: at a step of 0.02, one fifth of it.
            if (in.smoothAimRotation) p *= dt * 10.0f;
            pitch = Quaternion::Euler(-p, 0.0f, 0.0f);
        } else if (stick || aiming) {
            float y = Mathf::Atan2(local.x, local.z) * Mathf::Rad2Deg;
            if (in.smoothAimRotation) y *= dt * 10.0f;
            yaw = Quaternion::Euler(0.0f, y, 0.0f);
        }
    }
    Vector3 e = (self->rotation() * yaw * pitch).eulerAngles();

    SurfaceSensor* sensor = c.SurfaceSensor.get();
    bool inWater = sensor && sensor->InWater();
    bool nearGround = c.AnimOnGround || inWater || (sensor && sensor->AboveWater());
    if (nearGround) {
        e.x = std::min(e.x, MaxAngleNearTheGround);
        // The downward part is removed without renormalizing, so away from walls a camera looking
        // 60 degrees down leaves half the forward speed.
        if (moveDir.y < 0.0f && in.inputMove.y > 0.0f) moveDir.y = 0.0f;
    }
    if (inWater) {
        Vector3 position = self->position();
        float surface = sensor->CurrWaterSurfaceHeight();
        if (std::isfinite(surface)) {
            // Eases toward the surface instead of snapping: at a step of 0.02 it closes 4 percent
            // of the gap.
            position.y = Mathf::Lerp(position.y, surface, 2.0f * dt);
            self->set_position(position);
            if (c.rbody) c.rbody->set_position(position);
        }
    }

    Quaternion goal;
    if (c.flyNearWalls_) {
        c.turnAnimMult = -1;
        // Only a push into the wall is bent along it; flying away from it stays free. Direction
        // (0.6, 0, 0.8) against normal (0, 0, -1) becomes (1, 0, 0), so a slanting approach keeps
        // full speed. A head-on one leaves almost nothing to normalize and stays as it is.
        if (Vector3::Dot(moveDir, collisionNormal) < 0.0f && in.inputMove.y > 0.0f) {
            Vector3 along = Vector3::ProjectOnPlane(moveDir, collisionNormal);
            if (along.sqrMagnitude() > 1e-8f) moveDir = along.normalized();
        }
        goal = self->rotation();
    } else {
        c.turnAnimMult = 1;
        goal = Quaternion::Euler(e.x, e.y, 0.0f);
    }

    float speed;
    if (in.sprint) {
        speed = SuperFlySprintSpeed;
        // Lying along the flight, pitched no lower than the ground allows.
        const bool wasHorizontal = c.capsule && c.capsule->direction() == 2;
        // LowestPoint measures the capsule's present shape, so the lying shape is put on for the
        // pitch search.
        c.SetCapsuleToHorizontal();
        goal = PitchClearOfGround(c, goal);
        // The upright shape is put back so that TurnBody sees a real reshape and tests it for
        // room.
        if (!wasHorizontal) c.SetCapsuleToVertical();
        TurnBody(c, goal, true);
    } else {
        speed = in.inputMove.y >= 0.0f ? SuperFlySpeed : SuperFlyBackwardsSpeed;
        // Outside a sprint the body stays upright and only its heading follows, by a fifth of the
        // way at a step of 0.02 and the default multiplier.
        Quaternion turned = Quaternion::Lerp(self->rotation(), Quaternion::Euler(0.0f, e.y, 0.0f), dt * FlyRotationLerpMult);
        TurnBody(c, turned, false);
    }
    // TurnBody may have refused the turn, so the rigidbody is matched to whatever rotation the
    // transform now has.
    if (c.rbody) c.rbody->set_rotation(self->rotation());

    // With the stick at rest the velocity is left alone, and the drag set in StartSuperFly slows
    // the body.
    if (!stick) return;
    Vector3 v;
    if (in.sprint) {
        // A sprint follows the body's own axis, except near the ground, where the levelled moveDir
        // is used instead.
        Vector3 d = nearGround ? moveDir : self->forward();
        v = d * c.forwardAmount * speed;
    } else {
        Vector3 right = c.cameraTransform ? c.cameraTransform->right() : self->right();
        v = moveDir * c.forwardAmount * speed + right * c.strafeAmount * SuperFlyStrafeSpeed;
    }
    if (!Finite(v)) return;
    // Near the ground the flight never drives down into it, whichever way the stick and the
    // camera point (flying backwards with the camera raised, or diving with the body along
    // the dive, would otherwise push the body through the ground).
    if (!inWater && v.y < 0.0f && (nearGround || BodyTouchesGround(c))) v.y = 0.0f;
    // A dive covers more than half a metre in a step, farther than the solver's contacts
    // catch: the step that would carry the body into the ground ends on it instead.
    if (!inWater && v.y < 0.0f && dt > 0.0f) {
        // Falling at 30 with a step of 0.02 covers 0.6; with 0.2 of room the speed becomes 10,
        // which ends on the ground. Infinite room never limits, and negative room stops the
        // descent.
        const float fall = -v.y * dt;
        const float room = RoomAboveGround(c, fall + 0.5f);
        if (fall > room) v.y = -Mathf::Max(room, 0.0f) / dt;
    }
    c.velocity = v;
    if (c.rbody) c.rbody->set_velocity(v);
}

float HeroFlight::LowestPoint(const AnimationController& c, const Quaternion& rotation) {
    const CapsuleCollider* capsule = c.capsule.get();
    Vector3 position = c.transform()->position();
    if (!capsule) return position.y;
    Vector3 centre = position + rotation * capsule->center();
    Vector3 axis = capsule->direction() == 0 ? Vector3::right : capsule->direction() == 2 ? Vector3::forward : Vector3::up;
    float reach = Mathf::Max(capsule->height() * 0.5f - capsule->radius(), 0.0f);
    // With height 2 and radius 0.5, an upright capsule centred at 1 gives 1 - 0.5 - 0.5 = 0, the
    // feet; lying level with its centre at 0.55 gives 0.05.
    return centre.y - Mathf::Abs((rotation * axis).y) * reach - capsule->radius();
}

Quaternion HeroFlight::PitchClearOfGround(const AnimationController& c, const Quaternion& goal) {
    if (!Finite(goal) || !c.capsule || !c.capsule->enabled()) return goal;
    Vector3 position = c.transform()->position();
    if (!Finite(position)) return goal;
    // The ground under the hero, looked for from a little above the body so that a body
    // already pressed to it still finds it.
    RaycastHit hit;
    const float above = 2.0f;
    // Looks from 2 above the position to 3 below it; with no ground in that span the goal needs no
    // easing.
    if (!Physics::Raycast(position + Vector3::up * above, Vector3::down, hit, above + 3.0f,
                          c.advancedSettings.GroundLayerMask, QueryTriggerInteraction::Ignore))
        return goal;
    const float ground = hit.point.y;
    if (LowestPoint(c, goal) >= ground) return goal;
    // The lying body pitched along a steep dive or climb would swing its head or feet into
    // the ground: keep the steepest pitch toward the goal's whose body stays above it.
    Vector3 e = goal.eulerAngles();
    // Euler angles run from 0 to 360, so 350 becomes -10; scaling it then moves toward level and
    // not through a full turn.
    float pitch = e.x > 180.0f ? e.x - 360.0f : e.x;
    float lo = 0.0f, hi = 1.0f;
    // If even the level pose sinks, no pitch between can be relied on, so level is returned. This
    // also proves lo = 0 clear before the search.
    if (LowestPoint(c, Quaternion::Euler(0.0f, e.y, 0.0f)) < ground) return Quaternion::Euler(0.0f, e.y, 0.0f);
    // Halves the range ten times, with lo at a pitch found clear and hi at one that sinks. A 60
    // degree pitch is settled to about 0.06 degrees, and returning lo keeps the clear side.
    for (int i = 0; i < 10; ++i) {
        float mid = 0.5f * (lo + hi);
        if (LowestPoint(c, Quaternion::Euler(pitch * mid, e.y, 0.0f)) >= ground) lo = mid;
        else hi = mid;
    }
    return Quaternion::Euler(pitch * lo, e.y, 0.0f);
}

float HeroFlight::RoomAboveGround(const AnimationController& c, float look) {
    const CapsuleCollider* capsule = c.capsule.get();
    if (!capsule || !capsule->enabled() || !(look > 0.0f)) return Mathf::Infinity;
    const Transform* self = c.transform();
    const Vector3 centre = self->TransformPoint(capsule->center());
    const Vector3 axis = capsule->direction() == 0 ? Vector3::right : capsule->direction() == 2 ? Vector3::forward : Vector3::up;
    Vector3 along = self->rotation() * axis;
    // Flipped if needed to point at the lower end; in a level pose both ends are equally low and
    // either serves.
    if (along.y > 0.0f) along = -along;
    // The lower end's sphere: the ground is looked for under it, not under the feet.
    const Vector3 lowEnd = centre + along * Mathf::Max(capsule->height() * 0.5f - capsule->radius(), 0.0f);
    if (!Finite(lowEnd)) return Mathf::Infinity;
    RaycastHit hit;
    // The ray starts at the sphere's centre, so the radius is added to its length here and taken
    // off the hit distance below: radius 0.5 and a hit at 0.7 leave 0.2.
    if (!Physics::Raycast(lowEnd, Vector3::down, hit, capsule->radius() + look, c.advancedSettings.GroundLayerMask,
                          QueryTriggerInteraction::Ignore))
        return Mathf::Infinity;
    return hit.distance - capsule->radius();
}

bool HeroFlight::BodyTouchesGround(const AnimationController& c) {
    const CapsuleCollider* capsule = c.capsule.get();
    if (!capsule || !capsule->enabled()) return false;
    const Transform* self = c.transform();
    Vector3 centre = self->TransformPoint(capsule->center());
    Vector3 axis = capsule->direction() == 0 ? Vector3::right : capsule->direction() == 2 ? Vector3::forward : Vector3::up;
    // How far the body reaches below its centre as it is turned now.
    float slope = Mathf::Abs((self->rotation() * axis).y);
    // With height 2 and radius 0.5 this is 1 upright and 0.5 lying level. The ray goes 0.05
    // farther, so a body resting with a small gap still counts as touching.
    float reach = slope * Mathf::Max(capsule->height() * 0.5f - capsule->radius(), 0.0f) + capsule->radius();
    return Finite(centre) && Physics::Raycast(centre, Vector3::down, reach + 0.05f, c.advancedSettings.GroundLayerMask,
                                              QueryTriggerInteraction::Ignore);
}

// ---- the fly buttons and wall contacts ----

void HeroFlight::FixedUpdate() {
    AnimationController* c = Controller();
    if (!c || !c->UseSuperFly || FlyInputs.empty()) return;
    GameObject* first = FlyInputs.front().get();
    // Once the cooldown has passed, a hidden first button brings all of them back; until then the
    // state left by ToggleFlyInputs stands.
    if (first && !first->activeSelf() && Time::time - FlyInputsCDstart >= FlyInputsCD) {
        for (const Ref<GameObject>& input : FlyInputs)
            if (input) input->SetActive(true);
    }
}

bool HeroFlight::WallLayer(int layer) const {
    return layer == LayerMask::NameToLayer("ComplexStaticObject") || layer == LayerMask::NameToLayer("SimpleStaticObject");
}

void HeroFlight::OnCollisionEnter(const Collision& collision) {
    AnimationController* c = Controller();
    if (!c || !c->IsSuperFlying || !collision.gameObject) return;
    if (!WallLayer(collision.gameObject->layer)) return;
    // The impulse gives the direction if it has any length, and the first contact's normal stands
    // in otherwise. With neither, the earlier normal is kept.
    Vector3 n = collision.impulse;
    if (Finite(n) && n.sqrMagnitude() > 1e-12f) collisionNormal = n.normalized();
    else if (!collision.contacts.empty()) collisionNormal = collision.contacts.front().normal;
}

void HeroFlight::OnCollisionExit(const Collision& collision) {
    // Unlike OnCollisionEnter this does not ask for IsSuperFlying, so a wall contact that ends
    // after the flight still clears the normal.
    if (!collision.gameObject || !WallLayer(collision.gameObject->layer)) return;
    collisionNormal = Vector3::zero;
}

} // namespace game
