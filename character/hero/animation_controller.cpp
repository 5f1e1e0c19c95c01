/*
 * Turns one input per step into hero movement and animator parameters. Move picks a movement
 * state, splits the input into forward, turn and strafe amounts, senses the ground, edits a
 * working copy of the body's velocity, feeds the animator and writes the velocity back. Between
 * steps the engine hooks turn root motion into body rotation and speed and aim the look IK, using
 * the state and look position Move left behind. Initialization has to run first, since it finds
 * the components, hashes the parameter ids and records the base values that stats scale. Rope and
 * super flight are handed to RopeShooter and HeroFlight, and isGetinOutState suspends root motion
 * while a vehicle animation plays.
 */
#include "character/hero/animation_controller.h"

#include <cmath>

#include "camera_input/camera/camera_manager.h"
#include "character/climbing/climbing_sensors.h"
#include "character/hero/player.h"
#include "character/hero/player_manager.h"
#include "character/hero/target_manager.h"
#include "character/flight/hero_flight.h"
#include "character/rope/rope_shooter.h"
#include "combat/explosions/explosion.h"
#include "combat/weapons/weapon.h"
#include "combat/weapons/weapon_controller.h"
#include "core/pool/pool_or_none.h"
#include "vehicles_traffic/vehicles/drivable_vehicle.h"
#include "character/sensors/surface_sensor.h"

namespace game {

// Pairs method names with their pointers so they can be called by string. ExitAnimEndDelay passes
// "ExitAnimEnd" to Invoke, so that string and the entry here have to stay equal.
METHODS(AnimationController, {"Smash", &AnimationController::Smash}, {"StartTweak", &AnimationController::StartTweak},
        {"ClimbStart", &AnimationController::ClimbStart}, {"ClimbEnd", &AnimationController::ClimbEnd},
        {"ExitAnimStart", &AnimationController::ExitAnimStart}, {"ExitAnimEnd", &AnimationController::ExitAnimEnd});

namespace {

// A rotation that keeps only the yaw of q.
Quaternion YawOnly(const Quaternion& q) { return Quaternion::Euler(0.0f, q.eulerAngles().y, 0.0f); }

// One NaN or infinite component is enough to reject the whole vector.
bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

} // namespace

// ---- set-up ----

void AnimationController::Initialization() {
    // Components come first: SetUpAnimator ends in UpdatePlayerStats, which reads player, isPlayer
    // and heroFlight.
    ComponentInitialize();
    SetUpAnimator();
    if (CameraManager* manager = CameraManager::Instance()) {
        if (manager->VelmoCamera) cameraTransform = manager->VelmoCamera->transform();
    }
    simpleStaticLayer_ = LayerMask::NameToLayer("SimpleStaticObject");
    complexStaticLayer_ = LayerMask::NameToLayer("ComplexStaticObject");
    smallDynamicLayer_ = LayerMask::NameToLayer("SmallDynamic");
    // These copies are the base that SetPlayerStats and LockJumpPower multiply, so applying stats
    // twice does not compound. They must be taken before stats are applied, or an already scaled
    // value becomes the base.
    OriginGravityMultiplier = gravityMultiplier;
    originAnimSpeedMultiplier = animSpeedMultiplier;
    originMoveSpeedMultiplier = moveSpeedMultiplier;
    OriginJumpPower = jumpPower;
}

void AnimationController::ComponentInitialize() {
    rbody = GetComponent<Rigidbody>();
    // ResetDrag restores this value, so it has to be read before anything changes the body's drag.
    if (rbody) defaultDrag = rbody->drag;
    coll = GetComponent<Collider>();
    weaponController = GetComponent<game::WeaponController>();
    player = GetComponentInParent<Player>();
    isPlayer = static_cast<bool>(player);
    // References that are already set are kept; the search only fills the empty ones.
    if (!SurfaceSensor) SurfaceSensor = GetComponentInChildren<game::SurfaceSensor>();
    if (!MainAnimator) MainAnimator = GetComponentInChildren<Animator>();
    if (!climbingSensors) climbingSensors = GetComponentInChildren<ClimbingSensors>();
    if (!ropeShooter) ropeShooter = GetComponent<game::RopeShooter>();
    if (!heroFlight) heroFlight = GetComponent<game::HeroFlight>();
    // The cast gives null both for a missing collider and for one of another shape, so both cases
    // end in the error below and originalHeight is not set from a collider.
    capsule = dynamic_cast<CapsuleCollider*>(coll.get());
    if (!capsule) {
        Debug::LogError(" collider cannot be cast to CapsuleCollider");
    } else {
        originalHeight = capsule->height();
        capsule->set_center(Vector3::up * (originalHeight * half));
    }
    MakeParameterIds();
}

// Hashes the parameter names once, so the later animator calls pass ids instead of strings.
void AnimationController::MakeParameterIds() {
    auto id = [](const char* name) { return Animator::StringToHash(name); };
    // The ids are matched to the fields of Ids by position alone. Adding or moving a name here
    // without the same change in Ids would compile and drive the wrong animator parameter.
    ids_ = Ids{id("Forward"), id("Turn"), id("StrafeDir"), id("Jump"), id("JumpLeg"), id("Crouch"), id("OnGround"),
               id("Strafe"), id("Sprint"), id("IsMoving"), id("IsOnWater"), id("NearWall"), id("Gliding"),
               id("IsFlying"), id("Flying"), id("UseSuperheroLandings"), id("GroundedSpeedMultiplier"), id("Reset"),
               id("Die"), id("ClimbLow"), id("ClimbMedium"), id("ClimbHigh"), id("DoMelee"), id("DoSmash"),
               id("Melee"), id("MeleeWeaponType"), id("RangedWeaponType"), id("MeleeWeaponAttackSpeed"),
               id("RangedWeaponShoot"), id("RangedWeaponRecharge"), id("ShootRopeFly"), id("ShootRopeDrag"),
               id("RopeFail"), id("GetIn"), id("GetOut"), id("StartInCar"), id("VehicleType"), id("ForceGet"),
               id("JumpOut"), id("CharacterLeftFromVehicle"), id("DeadInCar")};
}

// When this object has its own Animator, that one becomes MainAnimator and takes over the avatar
// of the first child animator that has one, inactive children included. That child Animator is
// then destroyed so two animators do not drive the same model. Without an own Animator, the one
// found by ComponentInitialize stays.
void AnimationController::SetUpAnimator() {
    Animator* own = GetComponent<Animator>();
    if (own) {
        MainAnimator = own;
        for (Animator* child : GetComponentsInChildren<Animator>(true)) {
            if (child == own || !child->avatar()) continue;
            own->set_avatar(child->avatar());
            Destroy(child);
            break;
        }
        // OnAnimatorMove applies the root motion itself, so the animator must not move the object
        // as well.
        own->rootMotionHandledByScript = true;
    }
    UpdatePlayerStats();
}

// Recomputes speeds, jump and gravity from the recorded base values, so it can be called again
// after a stat changes. It also overwrites a jump power set by LockJumpPower.
void AnimationController::SetPlayerStats() {
    if (!player) return;
    const StatsManager& stats = player->stats;
    // A hero without a stats table keeps its authored speeds.
    float run = stats.GetPlayerStat(StatsList::RunSpeed);
    // A run stat of 1.2 over a base of 1.0 gives 1.2 for both multipliers.
    if (run > 0.0f) {
        moveSpeedMultiplier = originMoveSpeedMultiplier * run;
        animSpeedMultiplier = originAnimSpeedMultiplier * run;
    }
    // JumpHeight is a bonus on top of the base: 0 leaves the jump as it was, 0.25 gives 1.25 times
    // OriginJumpPower. Flying works the other way and takes gravity off: 0.3 leaves 70 percent.
    jumpPower = OriginJumpPower * (stats.GetPlayerStat(StatsList::JumpHeight) + 1.0f);
    gravityMultiplier = OriginGravityMultiplier * (1.0f - stats.GetPlayerStat(StatsList::Flying));
}

// Refreshes only the melee speed and the super flight speed; the movement multipliers belong to
// SetPlayerStats.
void AnimationController::UpdatePlayerStats() {
    if (!isPlayer || !player) return;
    float speed = player->stats.GetPlayerStat(StatsList::MeleeWeaponAttackSpeed);
    // A stat of zero or less falls back to 1, because a zero multiplier would stop the attack
    // animation.
    meleeWeaponAttackSpeedMultipler = speed > 0.0f ? speed : 1.0f;
    if (heroFlight) heroFlight->UpdatePlayerStats(player->stats.GetPlayerStat(StatsList::SuperFlySpeedMult));
}

// A non-zero p replaces the jump power as it is, without the stat bonus. Passing exactly 0 ends
// the lock and restores the stat-based value with the formula SetPlayerStats uses.
void AnimationController::LockJumpPower(float p) {
    float jumpStat = player ? player->stats.GetPlayerStat(StatsList::JumpHeight) : 0.0f;
    jumpPower = p == 0.0f ? OriginJumpPower * (jumpStat + 1.0f) : p;
}

// ---- queries ----

bool AnimationController::NeedSpeedCheckInCurrentState() const {
    return !IsSuperFlying && !useSuperheroLandings && !useRope && AnimOnGround && isGetinOutState;
}

// An active rope or a glide switches the check off whatever else is going on; super flight does so
// only while RDCollInvulOnFly is set.
bool AnimationController::NeedCollisionCheckInCurrentState() const {
    if (ropeIsActive || _gliding) return false;
    return !(IsSuperFlying && RDCollInvulOnFly);
}

// Gates ApplyExtraTurnRotation. MoveAim is left out because OnAnimatorMove turns the hero towards
// the look position in that state.
bool AnimationController::CanRotate() const {
    return animState == AnimState::Move || animState == AnimState::Crouch || animState == AnimState::Fly;
}

bool AnimationController::Swimming() const { return player && player->IsSwiming; }

// Sweeps a sphere upwards from just above the feet and forces a crouch when it hits something. The
// sweep covers originalHeight rather than the current capsule height, so a crouched hero is tested
// for room to stand up.
void AnimationController::PreventStandingInLowHeadroom() {
    if (input_.crouch || !capsule) return;
    float r = capsule->radius() * half;
    Ray up(rbody ? rbody->position() + Vector3::up * r : transform()->position() + Vector3::up * r, Vector3::up);
    if (Physics::SphereCast(up, r, originalHeight - r)) animState = AnimState::Crouch;
}

// ---- one step ----

void AnimationController::Move(const Input& input) {
    // From here on MainAnimator is known to be set; CanJump, which runs inside this step, uses it
    // without a check of its own.
    if (!MainAnimator) return;
    input_ = input;
    // A non-finite or oversized input would reach the body's velocity: read it as no input.
    if (!Finite(input_.camMove) || !Finite(input_.inputMove)) {
        input_.camMove = Vector3::zero;
        input_.inputMove = Vector3::zero;
    }
    if (!Finite(input_.lookPos)) input_.lookPos = transform()->position() + transform()->forward() * 100.0f;
    lookPos = input_.lookPos;

    // The flight switch runs before UpdateAnimState, which brings defAnimState in line with
    // IsSuperFlying.
    if (isPlayer && heroFlight) heroFlight->SuperFlySwitch(*this);
    UpdateAnimState();
    // The steps below edit this copy, and it is written to the body once at the end. Until then
    // rbody->velocity() still returns the speed the step began with.
    if (rbody) velocity = rbody->velocity();
    if (!Finite(velocity)) velocity = Vector3::zero;
    // Order matters for the next steps: ConvertMoveInput sets turnAmount, TurnTowardsLookPos adds
    // to it, and ApplyExtraTurnRotation turns the hero by the sum.
    ConvertMoveInput();
    TurnTowardsLookPos();
    ScaleCapsule();
    ApplyExtraTurnRotation();
    // Sets AnimOnGround, which SetFriction and the choice between grounded and airborne handling
    // depend on.
    GroundCheck();
    SetFriction();
    if (AnimOnGround || Swimming()) {
        // ShouldStickToTheGround is false in water, so a swimmer enters this branch but gets
        // neither the grounded nor the airborne handling.
        if (ShouldStickToTheGround() && !IsSuperFlying) HandleGroundedVelocities();
    } else if (!IsSuperFlying) {
        HandleAirborneVelocities();
    }
    if (isPlayer && EnableClimbWalls && !IsSuperFlying && !Swimming()) WallClimbCheck();
    // The rope runs when useRope is set, or during super flight if UseRopeWhileFlying allows it.
    // Sprinting in the Fly state blocks it in both cases.
    if (isPlayer && ropeShooter && (useRope || (IsSuperFlying && UseRopeWhileFlying)) &&
        !(animState == AnimState::Fly && input_.sprint))
        ropeShooter->Stage(*this);
    // Has to come before UpdateAnimator, which passes _hasWall on as NearWall.
    if (isPlayer && Swimming()) set_hasWall(false);
    // Runs before the landing correction, so the Jump parameter gets the real fall speed and not
    // the shortened one.
    UpdateAnimator();
    // The rope too: a glide keeps its fall while a rope shot waits to pull, and a pull can
    // head for a point at the ground.
    if (isPlayer && !IsSuperFlying && animState != AnimState::WallClimb && !Swimming()) LandOnTheGroundNotInIt();
    // If a step produced a non-finite velocity, the write is skipped and the body keeps the one it
    // has.
    if (rbody && Finite(velocity)) rbody->set_velocity(velocity);
}

// Picks the state for this step. In the ordinary states death wins over crouch, crouch over aim,
// and aim over defAnimState. WallClimb and Obstacle pass through unchanged.
void AnimationController::UpdateAnimState() {
    if (defAnimState == AnimState::Fly && !IsSuperFlying) defAnimState = AnimState::Move;
    else if (defAnimState == AnimState::Move && IsSuperFlying) defAnimState = AnimState::Fly;

    bool aim = input_.AttackState && input_.AttackState->Aim;
    switch (animState) {
    case AnimState::Move:
    case AnimState::MoveAim:
    case AnimState::Crouch:
    case AnimState::Fly:
    case AnimState::FlyAim: {
        // Crouch is ignored in the air: Fly with crouch and aim held gives FlyAim, not Crouch.
        bool flying = animState == AnimState::Fly || animState == AnimState::FlyAim;
        if (input_.die) animState = AnimState::Death;
        else if (input_.crouch && !flying) animState = AnimState::Crouch;
        else if (aim) animState = flying ? AnimState::FlyAim : AnimState::MoveAim;
        else animState = defAnimState;
        break;
    }
    case AnimState::Death:
        // Death is left only through reset; movement, aim and crouch input have no effect on it
        // here.
        if (input_.reset) animState = defAnimState;
        break;
    case AnimState::Jump:
        // Only super flight ends a jump here. Otherwise GroundCheck ends it on landing, or
        // HandleAirborneVelocities once the fall is fast enough.
        if (IsSuperFlying) animState = AnimState::Fly;
        break;
    default:
        break;
    }
}

// Splits the move input into forwardAmount, strafeAmount and turnAmount. The sprint scaling
// changes input_ itself, so the later ground and air handling sees the scaled camMove too.
void AnimationController::ConvertMoveInput() {
    if (!input_.sprint) {
        input_.camMove *= moveToSprintMultiplier;
        input_.inputMove *= moveToSprintMultiplier;
    }
    Vector3 local = transform()->InverseTransformDirection(input_.camMove);
    bool aiming = animState == AnimState::MoveAim || animState == AnimState::FlyAim;
    // While aiming, or flying without sprint, the hero keeps its facing: the raw input becomes
    // strafe and forward, with no turn.
    if (aiming || (IsSuperFlying && !input_.sprint)) {
        turnAmount = 0.0f;
        strafeAmount = input_.inputMove.x;
        forwardAmount = input_.inputMove.y;
    } else {
        forwardAmount = local.z;
        // The angle in radians between the facing and the wanted direction. Straight ahead gives
        // 0, directly to the right (local 1, 0, 0) gives about 1.57, and zero input gives 0.
        turnAmount = Mathf::Atan2(local.x, local.z);
        strafeAmount = local.x;
    }
}

// Lets a hero with no forward movement turn towards the look position. Angles within
// autoTurnThresholdAngle are ignored, so small camera movements do not make it shuffle.
void AnimationController::TurnTowardsLookPos() {
    if (Mathf::Abs(forwardAmount) >= 0.01f) return;
    Vector3 local = transform()->InverseTransformDirection(lookPos - transform()->position());
    float angle = Mathf::Atan2(local.x, local.z) * Mathf::Rad2Deg;
    // The angle is in degrees here. At 90 degrees with an autoTurnSpeed of 2 this adds 90 * 2 *
    // 0.001 = 0.18 to turnAmount.
    if (Mathf::Abs(angle) > advancedSettings.autoTurnThresholdAngle)
        turnAmount += angle * advancedSettings.autoTurnSpeed * 0.001f;
}

// Eases the capsule towards the height for the current state instead of snapping. Crouching
// shrinks it only on the ground; in the air the full height stays.
void AnimationController::ScaleCapsule() {
    if (!capsule) return;
    float factor = 1.0f;
    if (animState == AnimState::Crouch && AnimOnGround) factor = advancedSettings.crouchHeightFactor;
    else if (animState == AnimState::Fly || animState == AnimState::FlyAim) factor = advancedSettings.FlyHeightFactor;
    float target = factor * originalHeight;
    float dt = Time::deltaTime;
    if (Mathf::Abs(capsule->height() - target) > 0.01f)
        capsule->set_height(Mathf::MoveTowards(capsule->height(), target, 4.0f * dt));
    // The centre moves at 2 units a second, half the rate of the height, so the bottom of the
    // capsule stays in place while the top moves. Going from height 2 to 1 takes 0.25 seconds.
    capsule->set_center(Vector3::MoveTowards(capsule->center(), Vector3(0, originalHeight * factor * half, 0), 2.0f * dt));
}

// Adds turning on top of the animation. The turn speed blends from stationary to moving with
// forwardAmount; Lerp clamps, so walking backwards uses the stationary speed. At 180 degrees a
// second, a turnAmount of 1 and a 0.02 second step, the hero turns 3.6 degrees.
void AnimationController::ApplyExtraTurnRotation() {
    if (!CanRotate()) return;
    float speed = Mathf::Lerp(advancedSettings.stationaryTurnSpeed, advancedSettings.movingTurnSpeed, forwardAmount);
    float angle = speed * turnAmount * Time::deltaTime;
    if (!std::isfinite(angle) || angle == 0.0f) return;
    transform()->Rotate(Vector3(0, angle, 0));
    // The body gets the same rotation as the transform, so the next physics step does not undo the
    // turn.
    if (rbody) rbody->set_rotation(transform()->rotation());
}

// False for states that control their own height. Without the Jump case, a hero that has just left
// the ground could be pulled straight back to it.
bool AnimationController::ShouldStickToTheGround() const {
    return animState != AnimState::Jump && animState != AnimState::WallClimb && animState != AnimState::Fly &&
           animState != AnimState::FlyAim && !ropeIsActive && !Swimming();
}

// Decides whether the hero is grounded, pulls it to the surface, sets gravity and reports
// landings. Obstacle leaves early, so grounding, gravity and the fall sample all keep their last
// values in that state.
void AnimationController::GroundCheck() {
    if (animState == AnimState::Obstacle) return;
    if (Swimming() && !ropeIsActive) {
        gravityOn_ = false;
        animState = AnimState::Move;
    }
    bool wasGrounded = AnimOnGround;
    bool sense = true;
    // A fast rise skips the sensor, so the first steps of a jump are not read as ground. With a
    // jumpPower of 6 and half as 0.5, sensing starts again below 3 units a second. Super flight is
    // sensed at any speed.
    if (velocity.y < jumpPower * half) {
        AnimOnGround = false;
        if (!IsSuperFlying && !Swimming()) gravityOn_ = true;
    } else if (IsSuperFlying) {
        AnimOnGround = false;
    } else {
        sense = false;
    }
    if (sense) {
        // With no sensor the hero counts as airborne.
        AnimOnGround = SurfaceSensor && SurfaceSensor->AboveGround();
        if (AnimOnGround) {
            if (ShouldStickToTheGround() && !IsSuperFlying) {
                Vector3 position = transform()->position();
                // The pull needs a body that is not rising and nothing on the ground mask within
                // 0.7 units ahead.
                if (velocity.y <= 0.0f &&
                    !Physics::Raycast(position, transform()->forward(), 0.7f, advancedSettings.GroundLayerMask)) {
                    Vector3 bodyForward = rbody ? rbody->rotation() * Vector3::forward : transform()->forward();
                    float speed = Mathf::Max(Vector3::Dot(velocity, bodyForward), 0.1f);
                    float ground = SurfaceSensor->CurrGroundSurfaceHeight();
                    // A gap above 0.2 raises the speed to at least groundStickyEffect. With an
                    // effect of 5 and a 0.02 second step, a standing hero 0.3 above ground can
                    // move 5 * 0.02 * 5 = 0.5 and closes the gap at once; below 0.2 it moves only
                    // 0.1 * 0.02 * 5 = 0.01.
                    if (Mathf::Abs(position.y - ground) > 0.2f) speed = Mathf::Max(speed, advancedSettings.groundStickyEffect);
                    Vector3 pulled = Vector3::MoveTowards(position, Vector3(position.x, ground, position.z),
                                                          speed * Time::deltaTime * advancedSettings.groundStickyEffect);
                    if (rbody) {
                        rbody->set_position(pulled);
                        // Removes pitch and roll, so the hero stands upright whatever tilt it
                        // arrived with.
                        rbody->set_rotation(YawOnly(rbody->rotation()));
                    }
                    transform()->set_position(pulled);
                    if (isPlayer) transform()->set_rotation(YawOnly(transform()->rotation()));
                }
                SetGliding(false);
                // The pull holds the hero at ground height, so gravity is not needed while it
                // sticks.
                gravityOn_ = false;
            }
            // A jump does not stick on the step it lands, because ShouldStickToTheGround is false
            // for Jump. Going back to defAnimState here lets the next step stick.
            if (animState == AnimState::Jump) animState = defAnimState;
        }
    }
    if (rbody) rbody->useGravity = gravityOn_;
    // Refreshed on airborne steps; CanJump measures its repeat delay from here, so the delay
    // starts at landing.
    if (!AnimOnGround) lastAirTime = Time::time;
    if (!wasGrounded && AnimOnGround && !IsSuperFlying && OnFallImpactCallback) {
        // Fires only on the change from air to ground. It passes the earlier sample because
        // contact may already have stopped the body by now. Sideways speed is cleared only when a
        // callback is set.
        OnFallImpactCallback(prevFallVelocity);
        velocity.x = 0.0f;
        velocity.z = 0.0f;
    }
    // FixedUpdate counts the steps, so the fall is sampled about every five fixed steps. Sampling
    // after the landing report keeps this step's velocity out of that report.
    if (FUCounts >= 5.0f) {
        prevFallVelocity = transform()->InverseTransformDirection(velocity);
        FUCounts = 0.0f;
    }
}

// High friction is used only by a grounded hero without move input, to keep it from sliding.
// Otherwise friction is zero, so the collider does not drag along walls and floors.
void AnimationController::SetFriction() {
    if (!coll) return;
    if (AnimOnGround && !IsSuperFlying && input_.camMove.magnitude() < Mathf::Epsilon) {
        coll->set_material(advancedSettings.highFrictionMaterial.get());
    } else {
        coll->set_material(advancedSettings.zeroFrictionMaterial.get());
        if (rbody) {
            // Adds the X and Z freezes to the constraints already set, so other flags survive.
            int frozen = static_cast<int>(rbody->constraints()) | static_cast<int>(RigidbodyConstraints::FreezeRotationX) |
                         static_cast<int>(RigidbodyConstraints::FreezeRotationZ);
            rbody->set_constraints(static_cast<RigidbodyConstraints>(frozen));
        }
    }
}

// Needs the animator to be in "Grounded", the repeat delay to be over and the space overhead to be
// free. Crouch and the aim states cannot jump.
bool AnimationController::CanJump() {
    AnimatorStateInfo info = MainAnimator->GetCurrentAnimatorStateInfo(BaseLayer);
    if (!info.IsName("Grounded")) return false;
    if (!(Time::time > lastAirTime + advancedSettings.jumpRepeatDelayTime)) return false;
    if (coll) {
        Vector3 top = coll->bounds().max();
        // The ray starts 0.2 below the collider's top and is 0.7 long, so it asks for 0.5 units of
        // clearance above the head.
        Vector3 origin(transform()->position().x, top.y - 0.2f, transform()->position().z);
        if (Physics::Raycast(origin, transform()->up(), 0.7f, advancedSettings.GroundLayerMask)) {
            return false;
        }
    }
    return animState == AnimState::Move || animState == AnimState::Jump || animState == AnimState::WallClimb ||
           animState == AnimState::GetInOutVehicle;
}

void AnimationController::HandleGroundedVelocities() {
    // GroundCheck holds the height, so leftover vertical speed is dropped before a jump sets its
    // own.
    velocity.y = 0.0f;
    if (input_.camMove.magnitude() < Mathf::Epsilon) {
        velocity.x = 0.0f;
        velocity.z = 0.0f;
    }
    if (input_.jump && CanJump()) {
        JumpEvent.Invoke();
        // Clearing the flag now makes UpdateAnimator show the hero in the air in this same step.
        AnimOnGround = false;
        animState = AnimState::Jump;
        velocity = Vector3(input_.camMove.x * airSpeed, jumpPower, input_.camMove.z * airSpeed);
    }
    if (CharacterModel) CharacterModel->transform()->set_localRotation(Quaternion::identity);
}

// Sets gravity for the air, then either picks a gravity multiplier or applies air control, and for
// the player also handles falling and gliding.
void AnimationController::HandleAirborneVelocities() {
    gravityOn_ = !ropeIsActive && animState != AnimState::WallClimb;
    if (rbody) rbody->useGravity = gravityOn_;
    if (useGravityMults) {
        // This overwrites the stat-based value from SetPlayerStats, and air control is skipped in
        // this mode.
        gravityMultiplier = animState == AnimState::Move ? fallGravityMultiplier : jumpGravityMultiplier;
    } else {
        // The wanted height speed is the current one, so air control bends only the horizontal
        // motion. With airControl 2 and a 0.02 second step it closes 4 percent of the difference.
        Vector3 wanted(input_.camMove.x * airSpeed, velocity.y, input_.camMove.z * airSpeed);
        velocity = Vector3::Lerp(velocity, wanted, Time::deltaTime * airControl);
    }
    if (gravityOn_ && rbody) {
        // The engine already applies gravity once, so only the difference is added: a multiplier
        // of 2 adds one more gravity, 1 adds nothing and 0.5 pushes upwards. Mass is included
        // because AddForce takes a force.
        Vector3 extra = (Physics::gravity * gravityMultiplier - Physics::gravity) * rbody->mass();
        if (extra.sqrMagnitude() > 0.0f) rbody->AddForce(extra);
    }
    if (isPlayer) {
        Vector3 bodyForward = rbody ? rbody->rotation() * Vector3::forward : transform()->forward();
        velocity += bodyForward * 0.1f;
        float vy = rbody ? rbody->velocity().y : velocity.y;
        // A jump that falls fast enough becomes Move, which also switches to fallGravityMultiplier
        // when useGravityMults is set.
        if (vy < -jumpToFallSpeed && animState == AnimState::Jump) animState = AnimState::Move;
        SetGliding(vy < -fallToGlideSpeed && RoomToGlide());
        // Caps the fall. It runs after the other changes so that none of them can go past
        // MaxFallSpeed.
        velocity.y = Mathf::Max(velocity.y, -MaxFallSpeed);
    }
}

void AnimationController::LandOnTheGroundNotInIt() {
    if (!rbody || !(velocity.y < 0.0f)) return;
    // A fast fall (a glide drops at 15 m/s and more) travels farther in one fixed step than
    // the solver's contact catches, and the body would end that step sunk into the ground.
    // When the ground lies within the next step's fall, the fall is shortened to end on it;
    // the landing itself (and its fall damage) keeps the speed of the fall.
    const float dt = Time::fixedDeltaTime;
    // The step length is a divisor below, so a zero step has to leave here.
    if (!(dt > 0.0f)) return;
    // The speed gravity adds in the step.
    const float pull = rbody->useGravity ? -Physics::gravity.y * gravityMultiplier * dt : 0.0f;
    // Distance fallen in the next step. At 20 units a second, gravity 9.81, multiplier 1 and a
    // 0.02 second step, pull is 0.196 and fall is about 0.404.
    const float fall = (-velocity.y + pull) * dt;
    // The ray starts this far above the feet, so ground that the feet have already sunk into
    // slightly is still hit.
    const float lift = 0.5f;
    Vector3 feet = rbody->position();
    if (!Finite(feet) || !std::isfinite(fall)) return;
    RaycastHit hit;
    if (!Physics::Raycast(feet + Vector3::up * lift, Vector3::down, hit, lift + fall, advancedSettings.GroundLayerMask,
                          QueryTriggerInteraction::Ignore))
        return;
    const float gap = Mathf::Max(hit.distance - lift, 0.0f);
    // The speed that ends the step on the ground once gravity has added its pull. A gap of 0.1
    // gives -0.1 / 0.02 + 0.196 = -4.804; gravity makes it -5, which covers exactly 0.1. The cap
    // at 0 keeps this from pushing the hero up.
    const float slowest = Mathf::Min(-gap / dt + pull, 0.0f);
    if (!(velocity.y < slowest)) return;
    // The landing reports the speed the fall had, not the shortened last steps.
    if (velocity.y < transform()->TransformDirection(prevFallVelocity).y) {
        prevFallVelocity = transform()->InverseTransformDirection(velocity);
        // Restarting the count stops GroundCheck from soon replacing this sample with a shortened
        // speed.
        FUCounts = 0.0f;
    }
    velocity.y = slowest;
}

// Looks 4 units ahead for something tagged Player or Robot. UpdateAnimator uses the answer to
// choose a melee attack over a smash.
bool AnimationController::RobotInFront() {
    TargetManager* targets = TargetManager::Instance();
    if (!targets) return false;
    float lift = player ? player->NPCShootVectorOffset().magnitude() : 0.0f;
    RaycastHit hit;
    if (!Physics::Raycast(transform()->position() + Vector3::up * lift, transform()->forward(), hit, 4.0f,
                          targets->ShootingLayerMask))
        return false;
    return hit.collider && (hit.collider->CompareTag("Player") || hit.collider->CompareTag("Robot"));
}

// Copies the state of the step into animator parameters. It comes after the movement steps so the
// animation matches what they decided.
void AnimationController::UpdateAnimator() {
    Animator* animator = MainAnimator.get();
    if (!animator || !animator->isInitialized()) return;
    float dt = Time::deltaTime;
    bool swimming = Swimming();
    game::AttackState* attack = input_.AttackState.get();

    // Flying is about the rope; super flight has its own parameter, IsFlying, further down.
    animator->SetBool(ids_.Flying, ropeState == RopeShootState::FlyStarting || ropeState == RopeShootState::Flying);
    animator->applyRootMotion = AnimOnGround || IsSuperFlying || swimming;
    animator->SetBool(ids_.NearWall, _hasWall);
    animator->SetBool(ids_.Gliding, _gliding);
    animator->SetBool(ids_.UseSuperheroLandings, useSuperheroLandings);
    animator->SetBool(ids_.Strafe, attack && attack->Aim);
    animator->SetFloat(ids_.StrafeDir, strafeAmount);
    animator->SetFloat(ids_.Forward, forwardAmount, 0.1f, dt);
    animator->SetBool(ids_.IsOnWater, swimming);
    animator->SetBool(ids_.Sprint, input_.sprint);
    animator->SetBool(ids_.IsFlying, IsSuperFlying);
    if (isPlayer && player->IsTransformer) {
        if (player->IsDrowning) {
            // Replaces the IsOnWater value set above, so it has to stay after it.
            animator->SetBool(ids_.IsOnWater, false);
            animator->SetFloat(ids_.GroundedSpeedMultiplier, advancedSettings.UnderWaterSpeedMult);
        } else {
            animator->SetFloat(ids_.GroundedSpeedMultiplier, advancedSettings.DefaultSpeedMult);
        }
    }
    animator->SetBool(ids_.IsMoving, strafeAmount != 0.0f || Mathf::Abs(forwardAmount) > 0.1f);
    // OnAnimatorMove sets isAiming. While it is on, Turn and Crouch keep their last values.
    if (!isAiming) {
        animator->SetFloat(ids_.Turn, static_cast<float>(turnAnimMult) * turnAmount, 0.1f, dt);
        animator->SetBool(ids_.Crouch, animState == AnimState::Crouch);
    }
    // Reset and Die each clear the other's trigger, so no stale one fires later. With both inputs
    // set, Die runs second and wins.
    if (input_.reset) {
        animator->SetTrigger(ids_.Reset);
        animator->ResetTrigger(ids_.Die);
    }
    if (input_.die) {
        animator->SetTrigger(ids_.Die);
        animator->ResetTrigger(ids_.Reset);
    }
    animator->SetBool(ids_.OnGround, AnimOnGround);
    // Written only in the air, so on the ground the parameter still holds the last airborne speed.
    if (!AnimOnGround && !swimming) animator->SetFloat(ids_.Jump, velocity.y);
    FireClimbTrigger(animator);

    AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(BaseLayer);
    // normalizedTime keeps counting whole loops, so the floor keeps just the fraction: 3.7 with an
    // offset of 0.2 becomes 0.9. Which part of the cycle it falls in gives JumpLeg its sign.
    float phase = info.normalizedTime + advancedSettings.runCycleLegOffset;
    phase -= std::floor(phase);
    if (AnimOnGround) animator->SetFloat(ids_.JumpLeg, (phase < half ? 1.0f : -1.0f) * forwardAmount);

    if (animSpeedMultiplier >= 1.0f && input_.camMove.magnitude() > 0.0f)
        animator->speed = (!AnimOnGround || IsSuperFlying) ? 1.0f : animSpeedMultiplier;

    useIKLook = true;
    // Cleared before the choice below, so it stays true only while the smash branch keeps running.
    animator->SetBool(ids_.DoSmash, false);
    TargetManager* targets = TargetManager::Instance();
    MeleeAttackState melee = attack ? attack->MeleeAttackState : MeleeAttackState::None;
    if (melee == MeleeAttackState::None) {
        if (meleePerformed) {
            // The first step without melee ends the attack; the crosshair comes back on the step
            // after.
            animator->SetBool(ids_.DoMelee, false);
            meleePerformed = false;
        } else if (targets) {
            targets->HideCrosshair = false;
        }
    } else {
        // A smash needs a SmashPrefab and no target in front; otherwise the hero does a normal
        // melee attack. The look IK is off during a smash.
        if (!SmashPrefab || RobotInFront()) {
            meleePerformed = true;
            animator->SetBool(ids_.DoMelee, true);
            animator->SetFloat(ids_.MeleeWeaponAttackSpeed, meleeWeaponAttackSpeedMultipler);
            animator->SetInteger(ids_.Melee, static_cast<int>(melee));
            animator->SetInteger(ids_.MeleeWeaponType, static_cast<int>(attack->MeleeWeaponType));
        } else {
            useIKLook = false;
            animator->SetBool(ids_.DoMelee, false);
            animator->SetBool(ids_.DoSmash, true);
        }
        if (targets) targets->HideCrosshair = true;
    }
    RangedAttackState ranged = attack ? attack->RangedAttackState : RangedAttackState::None;
    animator->SetBool(ids_.RangedWeaponShoot, ranged == RangedAttackState::Shoot);
    animator->SetInteger(ids_.RangedWeaponType, attack ? static_cast<int>(attack->RangedWeaponType) : -1);
    animator->SetBool(ids_.RangedWeaponRecharge, ranged == RangedAttackState::Recharge);
}

// Returns the hero to a neutral, grounded state and runs one Move so the animator gets it at once.
void AnimationController::Reset() {
    if (MainAnimator) MainAnimator->StopPlayback();
    if (input_.AttackState) input_.AttackState->Aim = false;
    input_.crouch = false;
    input_.die = false;
    input_.jump = false;
    input_.shootRope = false;
    AnimOnGround = true;
    animState = defAnimState;
    set_hasWall(false);
    forwardAmount = turnAmount = strafeAmount = 0.0f;
    velocity = Vector3::zero;
    prevFallVelocity = Vector3::zero;
    // Move runs GroundCheck, which reads this sensor; without the line the hero could start the
    // step as falling.
    if (SurfaceSensor) SurfaceSensor->set_AboveGround(true);
    // Must be cleared before Move, where UpdateAnimState then turns a Fly default back into Move.
    IsSuperFlying = false;
    Move(input_);
}

// ---- engine hooks ----

void AnimationController::FixedUpdate() { FUCounts += 1.0f; }

// Applies root motion by hand. It stops while isGetinOutState is set, so the vehicle animation
// does not push the body.
void AnimationController::OnAnimatorMove() {
    Animator* animator = MainAnimator.get();
    if (!animator || isGetinOutState) return;
    Vector3 local = transform()->InverseTransformDirection(lookPos - transform()->position());
    float dt = Time::deltaTime;
    if (animState == AnimState::WallClimb) WallClimbRootMotion();
    else if (animState == AnimState::Obstacle) ObstacleRootMotion();
    else if (animState == AnimState::MoveAim) {
        float angle = Mathf::Atan2(local.x, local.z) * Mathf::Rad2Deg;
        // Smoothing turns by a share of the angle: at 0.02 seconds a 45 degree error gives 9
        // degrees. Without it the hero snaps to the target.
        if (input_.smoothAimRotation) angle *= dt * 10.0f;
        if (std::isfinite(angle)) transform()->Rotate(Vector3(0, angle, 0));
        if (rbody) rbody->set_rotation(transform()->rotation());
    }
    if (IsSuperFlying) {
        if (heroFlight) heroFlight->Movement(*this, local);
    } else if (rbody) {
        rbody->set_rotation(animator->rootRotation());
        if ((AnimOnGround || Swimming()) && dt > 0.0f) {
            // Turns the animation's movement for this frame into a speed: 0.05 units at a
            // multiplier of 1.2 over 0.02 seconds is 3 units a second. The vertical part is
            // dropped.
            Vector3 d = animator->deltaPosition() * moveSpeedMultiplier / dt;
            if (Finite(d)) rbody->set_velocity(Vector3(d.x, 0.0f, d.z));
        }
    }
    RangedAttackState ranged = input_.AttackState ? input_.AttackState->RangedAttackState : RangedAttackState::None;
    // Recharging does not count as aiming, so Turn and Crouch are updated again during it.
    isAiming = (animState == AnimState::MoveAim || animState == AnimState::FlyAim) && ranged != RangedAttackState::Recharge;
}

void AnimationController::OnAnimatorIK(int) {
    Animator* animator = MainAnimator.get();
    if (!animator || !useIKLook || !input_.AttackState) return;
    const game::AttackState& attack = *input_.AttackState;
    LookAtWeights weights = advancedSettings.IdlelookAtWeights;
    Vector2 offset;
    if (attack.Aim || attack.CanAttack) {
        weights = IsSuperFlying ? advancedSettings.FlyAimlookAtWeights : advancedSettings.AimlookAtWeights;
        offset = WeaponAimOffset();
    }
    animator->SetLookAtWeight(weights.weight, weights.bodyWeight, weights.headWeight, weights.eyesWeight, weights.clampWeight);
    // A look target replaces the position from the input, and the new lookPos stays for later
    // turning.
    if (lookTarget) lookPos = lookTarget->position();
    float d = Vector3::Distance(transform()->position(), lookPos);
    // Scaling by distance makes the weapon offset act like an angle: 0.1 moves the look point 1
    // unit at distance 10 and 2 units at 20.
    animator->SetLookAtPosition(lookPos + transform()->right() * (offset.x * d) + transform()->up() * (offset.y * d));
}

// The manager's weapon controller is used whenever a manager exists; the hero's own is used only
// without one. No weapon means a zero offset.
Vector2 AnimationController::WeaponAimOffset() const {
    PlayerManager* manager = PlayerManager::Instance();
    game::WeaponController* holder = manager ? manager->WeaponController.get() : weaponController.get();
    Weapon* weapon = holder ? holder->CurrentWeapon() : nullptr;
    return weapon ? weapon->AimOffset : Vector2();
}

// ---- animation events ----

void AnimationController::Smash() {
    if (!SmashPrefab) return;
    PoolManager* pool = PoolOrNone();
    if (!pool) {
        Debug::LogWarning("AnimationController: no PoolManager; the smash does not explode");
        return;
    }
    Explosion* blast = pool->GetFromPool<Explosion>(SmashPrefab.get());
    if (!blast) {
        Debug::LogWarning("AnimationController: the smash template '" + SmashPrefab->name + "' has no Explosion");
        return;
    }
    Transform* self = transform();
    blast->transform()->set_position(self->position() + self->right() * SmashOffset.x + self->up() * SmashOffset.y +
                                     self->forward() * SmashOffset.z);
    Debug::Log("Hero smashes the ground");
    // The hero's own body never takes its own blast.
    blast->Init(GetComponent<Human>(), {gameObject()});
}

// ---- rope, gliding and super flight ----

void AnimationController::SetCollisionInvulStatus(bool on) {
    // HeroFlight decides how the flag changes when it is present; otherwise the flag is set
    // directly. The explosion and gliding setters below work the same way.
    if (heroFlight) heroFlight->SetCollisionInvulStatus(*this, on);
    else RDCollInvulOnFly = on;
}

void AnimationController::SetExplosionInvulStatus(bool on) {
    if (heroFlight) heroFlight->SetExplosionInvulStatus(*this, on);
    else RDExpInvulOnFly = on;
}

void AnimationController::ResetCollisionNormal() {
    if (heroFlight) heroFlight->ResetCollisionNormal();
}

void AnimationController::SetGliding(bool on) {
    if (heroFlight) heroFlight->SetGliding(*this, on);
    else _gliding = on;
}

bool AnimationController::RoomToGlide() const {
    if (heroFlight) return heroFlight->RoomToGlide(*this);
    // Starting a glide needs 5 units free of ground below. One that is already running skips that
    // test, so it does not flicker off near the ground.
    return _gliding || !Physics::Raycast(transform()->position() + Vector3::up * 0.1f, Vector3::down, 5.0f,
                                         advancedSettings.GroundLayerMask, QueryTriggerInteraction::Ignore);
}

void AnimationController::ResetDrag() {
    if (rbody) rbody->drag = defaultDrag;
}

void AnimationController::SetCapsuleToVertical() {
    // Direction 1 is the Y axis. An upright capsule is left alone, so the centre that ScaleCapsule
    // is easing is not reset.
    if (!capsule || capsule->direction() == 1) return;
    capsule->set_direction(1);
    capsule->set_center(Vector3(0, 1, 0));
}

void AnimationController::SetCapsuleToHorizontal() {
    if (!capsule) return;
    if (capsule->direction() != 2) capsule->set_direction(2);
    // Set even when the capsule already lies along Z (direction 2), because ScaleCapsule keeps
    // moving the centre.
    capsule->set_center(Vector3(0, 0.55f, 0));
}

Vector3 AnimationController::targetDirection() const { return ropeShooter ? ropeShooter->targetDirection(*this) : Vector3::zero; }

float AnimationController::targetDistance() const { return ropeShooter ? ropeShooter->targetDistance(*this) : 0.0f; }

void AnimationController::RopeFlyReshoot() {
    if (ropeShooter) ropeShooter->RopeFlyReshoot(*this);
}

// ---- vehicles ----

void AnimationController::GetInOutVehicle(VehicleType vehicleType, bool isGettingIn, bool force, bool isLeft, bool jump,
                                          bool jumpInAir) {
    // Sets the parameters for entering or leaving a vehicle. Only leaving suspends root motion
    // here and schedules ExitAnimEnd.
    Animator* animator = MainAnimator.get();
    if (!animator) return;
    animator->SetBool(ids_.CharacterLeftFromVehicle, isLeft);
    animator->SetBool(ids_.JumpOut, jump);
    if (isGettingIn) {
        animator->SetInteger(ids_.VehicleType, static_cast<int>(vehicleType));
        animator->SetTrigger(ids_.GetIn);
        animator->SetBool(ids_.ForceGet, force);
    } else {
        // Exits use the vehicle type plus 100, so type 3 becomes 103 and the animator can tell an
        // exit from an entry.
        animator->SetInteger(ids_.VehicleType, static_cast<int>(vehicleType) + 100);
        animator->SetTrigger(ids_.GetOut);
        if (!jump) animator->SetBool(ids_.ForceGet, force);
        else if (jumpInAir) animator->SetBool(ids_.OnGround, false);
    }
    // Used when no clip is playing: the wait is then one frame instead of a share of the clip's
    // length.
    float delay = Time::deltaTime;
    std::vector<AnimatorClipInfo> clips = animator->GetCurrentAnimatorClipInfo(BaseLayer);
    if (!clips.empty() && clips.front().clip) delay = ExitTimeMultipler * clips.front().clip->length;
    if (!isGettingIn && animator->gameObject()->activeInHierarchy()) {
        isGetinOutState = true;
        ExitAnimEndDelay(delay);
    }
}

void AnimationController::StartInCar(VehicleType vehicleType, bool force, bool driverDead) {
    Animator* animator = MainAnimator.get();
    if (!animator) return;
    animator->SetInteger(ids_.VehicleType, static_cast<int>(vehicleType));
    animator->SetBool(ids_.ForceGet, force);
    animator->SetBool(ids_.DeadInCar, driverDead);
    animator->SetTrigger(ids_.StartInCar);
    // Root motion stays off until ExitAnimEnd runs.
    isGetinOutState = true;
    float length = 0.0f;
    std::vector<AnimatorClipInfo> clips = animator->GetCurrentAnimatorClipInfo(BaseLayer);
    if (!clips.empty() && clips.front().clip) length = clips.front().clip->length;
    ExitAnimEndDelay(ExitTimeMultipler * length);
}

void AnimationController::SetGetInTrigger(DrivableVehicle* vehicle) {
    // The vehicle is only checked for null; its type does not reach the animator here.
    if (!MainAnimator || !vehicle) return;
    MainAnimator->SetTrigger(ids_.GetIn);
}

// A trigger stays set until a transition uses it, so an unused one could start a get-in or get-out
// later.
void AnimationController::ResetGettingInOutTriggers() {
    if (!MainAnimator) return;
    MainAnimator->ResetTrigger(ids_.GetOut);
    MainAnimator->ResetTrigger(ids_.GetIn);
}

void AnimationController::ExitAnimStart() {
    // Returns early if GetInOutVehicle or StartInCar has already set the flag, so the Player
    // component is not disabled in that case.
    if (isGetinOutState) return;
    if (Player* hero = GetComponent<Player>()) hero->set_enabled(false);
    isGetinOutState = true;
}

// Gives control back to the player. Both the delayed call and an animation event can arrive here;
// the first clears the flag and the second then does nothing.
void AnimationController::ExitAnimEnd() {
    if (!isGetinOutState || !player) return;
    player->set_enabled(true);
    if (player->collider) player->collider->set_enabled(true);
    player->ShowWeapon();
    // Leaves the vehicle's hierarchy but keeps the world position. A transformer keeps its parent.
    if (!player->IsTransformer) player->transform()->SetParent(nullptr, true);
    player->ResetRotation();
    isGetinOutState = false;
}

void AnimationController::ExitAnimEndDelay(float delay) { Invoke("ExitAnimEnd", delay); }

void AnimationController::NotAnimatedGetInOutVehicle(bool on, GameObject* hidden) {
    // The flag is inverted: on hides the object, off shows it again.
    if (hidden) hidden->SetActive(!on);
}

} // namespace game
