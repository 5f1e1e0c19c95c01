/*
 * Turns the move decided by the fighting controller into body rotation, ground contact, friction,
 * air steering and animator parameters. Move is the frame step, and its order matters: the turn
 * comes first, then CheckGround settles `onGround`, and friction, velocity, gravity and root
 * motion are all chosen from that flag. Init takes the NPC's animator, body and collider, and
 * DeInit puts their changed settings back before letting go of them. Without an animator or an NPC
 * transform Move does nothing, while a missing rigidbody only skips the physics parts.
 */
#include "combat/npc/controllers/smart_humanoid_animation_controller.h"

#include <algorithm>
#include <cmath>

#include "character/hero/target_manager.h"
#include "combat/explosions/explosion.h"
#include "combat/npc/base_npc.h"
#include "core/pool/pool_or_none.h"
#include "vehicles_traffic/vehicles/vehicle_type.h"

namespace game {

namespace {

// The animator's parameters, hashed once.
struct Params {
    int forward = Animator::StringToHash("Forward");
    int turn = Animator::StringToHash("Turn");
    int onGround = Animator::StringToHash("OnGround");
    int strafe = Animator::StringToHash("Strafe");
    int strafeDir = Animator::StringToHash("StrafeDir");
    int doMelee = Animator::StringToHash("DoMelee");
    int melee = Animator::StringToHash("Melee");
    int doSmash = Animator::StringToHash("DoSmash");
    int rangedWeaponType = Animator::StringToHash("RangedWeaponType");
    int rangedWeaponShoot = Animator::StringToHash("RangedWeaponShoot");
    int rangedWeaponRecharge = Animator::StringToHash("RangedWeaponRecharge");
    int forceGet = Animator::StringToHash("ForceGet");
    int meleeWeaponType = Animator::StringToHash("MeleeWeaponType");
    int isMoving = Animator::StringToHash("IsMoving");
    int startInCar = Animator::StringToHash("StartInCar");
    int deadInCar = Animator::StringToHash("DeadInCar");
    int vehicleType = Animator::StringToHash("VehicleType");
};

const Params& P() {
    // Built on the first call, so the names are not hashed during static initialisation.
    static const Params params;
    return params;
}

// A move vector shorter than this counts as standing when friction and velocity are chosen.
constexpr float MoveEpsilon = 1.0e-5f;

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

} // namespace

void SmartHumanoidAnimationController::Awake() { isRobot_ = gameObject()->CompareTag("Robot"); }

void SmartHumanoidAnimationController::Init(BaseNPC* npc) {
    rootTransform = npc ? npc->transform() : nullptr;
    controlledAnimator = npc ? npc->NPCAnimator.get() : nullptr;
    rbody = npc ? npc->NPCRigidbody.get() : nullptr;
    GameObject* model = npc ? npc->RootModel.get() : nullptr;
    mainCollider = model ? model->GetComponent<Collider>() : nullptr;
    // The model's collider comes first; the NPC's own is only the fallback.
    if (!mainCollider && npc) mainCollider = npc->GetComponent<Collider>();
    // The robot's smash belongs to NPCs tagged "Robot" (the NPC's own tag, or this object's).
    isRobot_ = gameObject()->CompareTag("Robot") || (npc && npc->gameObject()->CompareTag("Robot"));
    onGround = true;
    velocity = Vector3::zero;
    turnAmount = forwardAmount = strafeAmount = 0.0f;
}

void SmartHumanoidAnimationController::DeInit() {
    // Move may have left gravity off, root motion off and a friction material on the collider.
    // These belong to the NPC, not to this component, so they are undone while the links still
    // exist.
    if (Rigidbody* body = rbody.get()) body->useGravity = true;
    if (Animator* animator = controlledAnimator.get()) animator->applyRootMotion = true;
    if (Collider* collider = mainCollider.get()) collider->set_sharedMaterial(nullptr);
    controlledAnimator = nullptr;
    rbody = nullptr;
    mainCollider = nullptr;
    rootTransform = nullptr;
    LookTarget = nullptr;
}

bool SmartHumanoidAnimationController::CantMove() const {
    Animator* animator = controlledAnimator.get();
    // The bool is the one StartInCar sets from `force`, so the block lasts as long as the animator
    // holds it.
    return animator && animator->GetBool(P().forceGet);
}

void SmartHumanoidAnimationController::StartInCar(VehicleType vehicleType, bool force, bool driverDead) {
    Animator* animator = controlledAnimator.get();
    if (!animator) return;
    // The type and both bools are set before the trigger, so the transition it starts sees the new
    // values.
    animator->SetInteger(P().vehicleType, static_cast<int>(vehicleType));
    animator->SetBool(P().forceGet, force);
    animator->SetBool(P().deadInCar, driverDead);
    animator->SetTrigger(P().startInCar);
}

void SmartHumanoidAnimationController::CheckGround(float dt) {
    Transform* npc = rootTransform.get();
    Rigidbody* body = rbody.get();
    const bool wasOnGround = onGround;
    const float vertical = body ? body->velocity().y : 0.0f;
    // With the limit at 5.0 a body rising at 2.5 units per second or faster skips the check, and
    // `onGround` and gravity keep their last values.
    if (vertical >= MaxCheckGroundVerticalVelocity * 0.5f) return;
    // The ray starts 0.1 above the NPC's position and is 0.5 long, so it finds ground down to 0.4
    // below that position.
    const Vector3 origin = npc->position() + Vector3::up * 0.1f;
    const int count = Physics::RaycastNonAlloc(origin, Vector3::down, currentHits, 0.5f, GroundLayerMask);
    // The hits come in no promised order, and only the first `count` entries belong to this cast;
    // the rest are left from earlier ones.
    std::sort(currentHits.begin(), currentHits.begin() + count,
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    // Airborne with gravity on is the assumption until a solid collider is found below.
    onGround = false;
    if (body) body->useGravity = true;
    const RaycastHit* ground = nullptr;
    for (int i = 0; i < count; ++i) {
        const Collider* collider = currentHits[static_cast<size_t>(i)].collider.get();
        // Triggers are passed over, so a zone lying on the ground does not count as the ground.
        if (collider && !collider->isTrigger()) {
            ground = &currentHits[static_cast<size_t>(i)];
            break;
        }
    }
    if (ground) {
        onGround = true;
        if (vertical <= 0.0f && !Physics::Raycast(npc->position(), npc->forward(), 0.4f, GroundLayerMask)) {
            // Sticks to the ground it walks on: kerbs and slopes, never a jump up a wall.
            const Vector3 to = Vector3::MoveTowards(npc->position(), ground->point, dt * GroundStickyEffect);
            if (body) body->MovePosition(to);
            else npc->set_position(to);
            const Vector3 euler = npc->eulerAngles();
            // Only the heading is kept; any pitch or roll the body picked up is removed.
            npc->set_rotation(Quaternion::Euler(0.0f, euler.y, 0.0f));
        }
        if (body) body->useGravity = false;
    }
    // Fires only in the step that passes from air to ground. `vertical` was read at the start,
    // before Move zeroes the vertical speed, so a fall at -8 reports 8.
    if (!wasOnGround && onGround && OnFallImpactCallback) OnFallImpactCallback(std::fabs(vertical));
}

void SmartHumanoidAnimationController::Move(const Input& newInput) {
    Animator* animator = controlledAnimator.get();
    Transform* npc = rootTransform.get();
    if (!animator || !npc) return;
    input = newInput;
    // Non-finite input is replaced before use, as a single NaN would spread into the rotation, the
    // velocity and the animator.
    if (!Finite(input.CamMove)) input.CamMove = Vector3::zero;
    if (!Finite(input.InputMove)) input.InputMove = Vector3::zero;
    if (!Finite(input.LookPos)) input.LookPos = npc->position() + npc->forward();
    lookPos = input.LookPos;
    Rigidbody* body = rbody.get();
    velocity = body ? body->velocity() : Vector3::zero;
    const float dt = Time::deltaTime;

    // The move in the NPC's own frame.
    const Vector3 local = npc->InverseTransformDirection(input.CamMove);
    // In radians, and independent of the vector's length: straight ahead gives 0, straight right
    // about 1.57, and a zero vector 0.
    turnAmount = std::atan2(local.x, local.z);
    forwardAmount = local.z;
    strafeAmount = local.x;
    // While aiming, the walk amounts come from InputMove, so the NPC can walk in another direction
    // than the one it turns to; `turnAmount` still follows CamMove.
    if (input.AttackState.Aim) {
        forwardAmount = input.InputMove.y;
        strafeAmount = input.InputMove.x;
    }

    // Standing: turns toward the look point once it lies far enough aside.
    if (std::fabs(forwardAmount) < 0.01f) {
        const Vector3 look = npc->InverseTransformDirection(lookPos - npc->position());
        const float angle = std::atan2(look.x, look.z) * Mathf::Rad2Deg;
        if (std::fabs(angle) > AutoTurnThresholdAngle) turnAmount += angle + AutoTurnSpeed * 0.001f;
    }
    // The turn speed grows with the forward amount: 0 gives 180 degrees per second and 0.5 gives
    // 270. A move straight to the right in a 0.02 s frame then turns 180 * 1.57 * 0.02, about 5.7
    // degrees.
    const float turnSpeed = Mathf::Lerp(StationaryTurnSpeed, MovingTurnSpeed, forwardAmount);
    npc->Rotate(Vector3(0.0f, turnSpeed * turnAmount * dt, 0.0f));
    // Keeps the rigidbody's own rotation in step with the transform just turned.
    if (body) body->set_rotation(npc->rotation());

    CheckGround(dt);

    const bool moving = input.CamMove.magnitude() >= MoveEpsilon;
    if (Collider* collider = mainCollider.get()) {
        // High friction holds a standing NPC in place, on a slope for example. Walking or airborne
        // it gets the frictionless material, so contacts do not brake it.
        PhysicMaterial* material = onGround && !moving ? HighFrictionMaterial.get() : ZeroFrictionMaterial.get();
        collider->set_sharedMaterial(material);
    }
    if (onGround) {
        velocity.y = 0.0f;
        if (!moving) velocity = Vector3::zero;
    } else {
        const Vector3 air(input.CamMove.x * AirSpeed, velocity.y, input.CamMove.z * AirSpeed);
        // Steering closes only a part of the gap, 2.0 * 0.02 = 0.04 of it in a 0.02 s frame. `air`
        // carries the current vertical speed, so the blend leaves the fall alone.
        velocity = Vector3::Lerp(velocity, air, AirControl * dt);
        if (body) {
            body->useGravity = true;
            // The body's own gravity already supplies one share, so only the rest is added: a
            // multiplier of 2.0 adds one more gravity vector as a force.
            body->AddForce(Physics::gravity * GravityMultiplier - Physics::gravity);
        }
    }

    // In the air the clips must not move the body, or they would compete with the steered
    // velocity.
    animator->applyRootMotion = onGround;
    animator->SetBool(P().strafe, input.AttackState.Aim);
    animator->SetFloat(P().strafeDir, strafeAmount, 0.1f, dt);
    animator->SetFloat(P().forward, forwardAmount, 0.1f, dt);
    animator->SetBool(P().isMoving, std::fabs(strafeAmount) >= 0.1f || forwardAmount > 0.1f || forwardAmount < -0.1f);
    // While aiming, the turn parameter is not written and keeps its last value.
    if (!input.AttackState.Aim) animator->SetFloat(P().turn, turnAmount, 0.1f, dt);
    animator->SetBool(P().onGround, onGround);
    animator->speed = AnimSpeedMultiplier;
    // Lowered each frame and raised again below only if an attack is under way, so an ended attack
    // does not linger.
    animator->SetBool(P().doMelee, false);
    if (isRobot_) animator->SetBool(P().doSmash, false);
    const AttackState& attack = input.AttackState;
    // Melee takes precedence: while it lasts the ranged parameters are not written and keep their
    // last values.
    if (attack.MeleeAttackState == MeleeAttackState::None) {
        animator->SetInteger(P().rangedWeaponType, static_cast<int>(attack.RangedWeaponType));
        animator->SetBool(P().rangedWeaponShoot, attack.RangedAttackState == RangedAttackState::Shoot);
        animator->SetBool(P().rangedWeaponRecharge, attack.RangedAttackState == RangedAttackState::Recharge);
    } else {
        animator->SetBool(P().doMelee, true);
        // A robot smashes only with a template set and no hero or robot close in front; otherwise
        // it strikes an ordinary melee blow.
        if (isRobot_ && SmashPrefab && !HasRobotInFront()) {
            animator->SetBool(P().doSmash, true);
        } else {
            animator->SetInteger(P().melee, static_cast<int>(attack.MeleeAttackState));
            animator->SetInteger(P().meleeWeaponType, static_cast<int>(attack.MeleeWeaponType));
        }
    }
    // Written last, once ground and air have both had their say. A kinematic body is not driven by
    // velocity, so it is skipped.
    if (body && !body->isKinematic()) body->set_velocity(velocity);
}

bool SmartHumanoidAnimationController::HasRobotInFront() const {
    const Transform* npc = rootTransform.get();
    if (!npc) return false;
    TargetManager* targets = TargetManager::Instance();
    const int mask = targets ? static_cast<int>(targets->ShootingLayerMask) : Physics::DefaultRaycastLayers;
    RaycastHit hit;
    // Only the nearest hit counts, so an object of another tag standing in between hides whoever
    // is behind it.
    if (!Physics::Raycast(npc->position() + Vector3::up * 3.0f, npc->forward(), hit, 5.0f, mask)) return false;
    const GameObject* object = hit.collider ? hit.collider->gameObject() : nullptr;
    return object && (object->CompareTag("Player") || object->CompareTag("Robot"));
}

void SmartHumanoidAnimationController::Smash(HitEntity* owner, const std::vector<GameObject*>& ignored) {
    GameObject* prefab = SmashPrefab.get();
    if (!prefab) return;
    Transform* npc = rootTransform.get();
    if (!npc) {
        Debug::LogWarning("SmartHumanoidAnimationController: no NPC to smash in front of");
        return;
    }
    // Template, NPC and pool are checked before a copy is drawn, so these failures take nothing
    // from the pool.
    PoolManager* pool = PoolOrNone();
    if (!pool) {
        Debug::LogWarning("SmartHumanoidAnimationController: no PoolManager; the smash does not explode");
        return;
    }
    Explosion* blast = pool->GetFromPool<Explosion>(prefab);
    if (!blast) {
        Debug::LogWarning("SmartHumanoidAnimationController: the smash template '" + prefab->name + "' has no Explosion");
        return;
    }
    blast->transform()->set_position(npc->position() + npc->forward());
    if (DebugLog) Debug::Log(npc->gameObject()->name + " smashes");
    blast->Init(owner, ignored);
}

} // namespace game
