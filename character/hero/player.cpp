/*
 * Turns the held inputs into stamina use, a camera-relative move, a movement state and an attack,
 * then passes them to the animation controller as one Input per fixed step. Two states work
 * together: defMoveState is the base, on foot or flying, and state is what the hero does on top of
 * it. Camera sets, control panels and aiming follow state. Stamina must run before the move is
 * built, because it can cancel a sprint and change the stick. Hard falls, collisions and death can
 * replace the hero with a ragdoll, and Resurrect brings the body, controller and camera back to a
 * standing start.
 */
#include "character/hero/player.h"

#include <cmath>

#include "ads_bridge/ads/ads_controller.h"
#include "ads_bridge/rewards/free_money_manager.h"
#include "ads_bridge/rewards/helpfull_ads_manager.h"
#include "camera_input/camera/camera_manager.h"
#include "camera_input/modes/camera_mode.h"
#include "camera_input/controls/controls.h"
#include "camera_input/effects/effect_manager.h"
#include "camera_input/effects/fall.h"
#include "camera_input/input/game_input.h"
#include "camera_input/input/input_manager.h"
#include "character/death/player_die_manager.h"
#include "character/flight/hero_flight.h"
#include "character/hero/target_manager.h"
#include "character/people/attack_state.h"
#include "character/rope/rope.h"
#include "character/sensors/surface_sensor.h"
#include "character/vehicles/player_interactions_manager.h"
#include "combat/ammo/ammo_manager.h"
#include "combat/ragdolls/ragdoll_wake_uper.h"
#include "combat/registry/entity_manager.h"
#include "combat/explosions/explosion.h"
#include "combat/weapons/ranged_weapon.h"
#include "combat/weapons/weapon.h"
#include "combat/weapons/weapon_controller.h"
#include "core/pool/pool_or_none.h"
#include "core/scenes/game_manager.h"
#include "core/sound/sound_manager.h"
#include "ui/hud/danger_indicator.h"
#include "ui/map/mini_map.h"
#include "vehicles_traffic/traffic/traffic_manager.h"
#include "vehicles_traffic/transformers/transformer.h"
#include "platform/frame/reset_hooks.h"

namespace game {

namespace {
// The layer numbers are looked up again after an engine reset, which forgets the layer names.
const ResetHook forgetLayerNumbers([] { Player::smallDynamicLayerNumber = -1; });
} // namespace

namespace {

// A stick value as the loop may use it: finite, each axis within [-1, 1].
Vector2 SaneStick(Vector2 v) {
    // NaN is replaced before the clamp, because comparisons with NaN are false and a clamp built
    // on them can let it through into the velocity.
    if (!std::isfinite(v.x)) v.x = 0.0f;
    if (!std::isfinite(v.y)) v.y = 0.0f;
    return Vector2(Mathf::Clamp(v.x, -1.0f, 1.0f), Mathf::Clamp(v.y, -1.0f, 1.0f));
}

bool Held(InputManager* input, InputType type) { return input && input->GetInput<bool>(type, false); }

} // namespace

// ---- properties ----

bool Player::ToHighToFly() const {
    // True only with a controller present; the fixed step relies on this when it reads the damage
    // rate without a null test of its own.
    return defMoveState == MoveState::Fly && animController && transform()->position().y > animController->MaxHigh;
}

Vector3 Player::LookVector() const {
    Vector3 n = transform()->forward();
    if (!cam) return n;
    Vector3 f = cam->forward();
    float dot = Vector3::Dot(f, n);
    // A camera looking back at the hero would make him aim behind himself, so the view is mirrored
    // across the plane he faces. With n = (0, 0, 1) and f = (0.6, 0, -0.8), dot is -0.8 and the
    // result is (0.6, 0, 0.8): same side, now ahead.
    if (dot < 0.0f) f = f - n * (2.0f * dot);
    return f;
}

game::WeaponController* Player::WeaponController() {
    if (!weaponControllerCache_) weaponControllerCache_ = GetComponent<game::WeaponController>();
    return weaponControllerCache_.get();
}

AnimationController* Player::AnimController() {
    if (!animController) animController = GetComponent<AnimationController>();
    return animController.get();
}

bool Player::IsInVehicle() const {
    PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    return interactions && interactions->inVehicle;
}

// ---- set-up ----

void Player::Initialization(bool setUpHealth) {
    Human::Initialization(setUpHealth);
    AnimController();
    weaponController = WeaponController();
    stats.Init();
    UpdateStats(true);
    // A health stat of zero or less counts as not set, and the health then keeps its own
    // configured values instead of getting a maximum of zero.
    float maxHealth = stats.GetPlayerStat(StatsList::Health);
    if (maxHealth > 0.0f) Health.Setup(maxHealth, maxHealth);
    else Health.Setup();
    Health.RegenPerSecond = stats.GetPlayerStat(StatsList::HealthRegeneration);
    EntityManager::Instance().RegisterPlayer(this);
    velocityFilter = InputFilter(10, 1.0f);
    if (!rigidbody) rigidbody = GetComponent<Rigidbody>();
    if (!collider) collider = GetComponent<Collider>();
    if (!CharacterSensor) {
        for (Transform* child : transform()->children()) {
            if (child->gameObject()->name == "CharacterSensor") CharacterSensor = child->gameObject()->GetComponent<Collider>();
        }
    }
    if (!agent) agent = GetComponent<NavMeshAgent>();
    if (!agent) Debug::LogError("Can't find agent");
    else agent->set_enabled(false);
    // The NavMesh agent stays off while the stick steers, since an enabled agent moves the
    // transform itself and would fight the rigidbody.
    if (CameraManager* manager = CameraManager::Instance()) {
        if (manager->VelmoCamera) cam = manager->VelmoCamera->transform();
    }
    inputManager = InputManager::Instance();
    if (weaponController) weaponController->Hold();
    UpdateOnFallImpact();
    state = MoveState::Default;
    // Initialised again after a hero switch: the stamina hook is subscribed once.
    if (animController && !jumpHookSubscribed_) {
        animController->JumpEvent.Subscribe(this, &Player::ChangeStaminaForJump);
        jumpHookSubscribed_ = true;
    }
    if (animController) animController->SetPlayerStats();
    if (WaterEffect) WaterEffect->Stop();
}

void Player::UpdateStats(bool resetCurrent) {
    float maxHealth = stats.GetPlayerStat(StatsList::Health);
    // With resetCurrent the hero is filled up to the new maximum; without it he keeps the health
    // he has, so a changed stat does not heal him.
    if (maxHealth > 0.0f) Health.Setup(resetCurrent ? maxHealth : Health.Current, maxHealth);
    Health.RegenPerSecond = stats.GetPlayerStat(StatsList::HealthRegeneration);
    float flyCost = stats.GetPlayerStat(StatsList::SuperFlySprintStaminaCost);
    // A cost of zero leaves the present value in place, so a missing stat does not make flying
    // sprints free.
    if (flyCost > 0.0f) StaminaPerFlySprint = flyCost;
    // The four defence stats are the hero's own defence against their damage types.
    Defence.SetValue(DamageType::Bullet, stats.GetPlayerStat(StatsList::BulletsDefence));
    Defence.SetValue(DamageType::Energy, stats.GetPlayerStat(StatsList::EnergyDefence));
    Defence.SetValue(DamageType::Explosion, stats.GetPlayerStat(StatsList::ExplosionsDefence));
    Defence.SetValue(DamageType::MeleeHit, stats.GetPlayerStat(StatsList::MeleeHitDefence));
    stats.UpdateStats(resetCurrent);
    if (animController) animController->UpdatePlayerStats();
    if (game::WeaponController* holder = WeaponController()) holder->UpdatePlayerStats();
}

void Player::Start() {
    // The number is static and shared, so the lookup by name is done only while it is still -1.
    if (smallDynamicLayerNumber == -1) smallDynamicLayerNumber = LayerMask::NameToLayer("SmallDynamic");
}

void Player::OnEnable() {
    Human::OnEnable();
    PlayerEnableEvent.Invoke();
    AnimationController* controller = AnimController();
    // Direction 1 is the Y axis. A hero disabled while his capsule lay flat would otherwise come
    // back with a lying collider, so it is stood up and centred one unit above his feet.
    if (controller && controller->capsule && controller->capsule->direction() != 1) {
        controller->capsule->set_direction(1);
        controller->capsule->set_center(Vector3(0, 1, 0));
    }
}

void Player::OnDisable() { PlayerDisableEvent.Invoke(); }

// ---- the fixed step ----

void Player::FixedUpdate() {
    Human::FixedUpdate();
    AnimationController* controller = AnimController();
    float dt = Time::deltaTime;

    // height limit: above the flight ceiling he is hurt every step and warned on the HUD
    if (ToHighToFly()) {
        // The rate is per second and is scaled to the step: 25 with a step of 0.02 s takes 0.5
        // health. The controller cannot be null here, because ToHighToFly has tested it.
        OnHit(DamageType::Instant, nullptr, controller->OverHighDamagePerTic * dt, Vector3(), Vector3(), 0.0f);
        if (DangerIndicator* danger = DangerIndicator::Instance()) danger->Activate(DangerMessage);
    } else if (DangerIndicator* danger = DangerIndicator::Instance()) {
        danger->Deactivate();
    }

    // Swimming is settled first, because CheckDrowning reads IsSwiming.
    IsSwiming = CheckSwiming();
    IsDrowning = CheckDrowning();

    // water splash
    if (WaterEffect) {
        SurfaceSensor* sensor = controller ? controller->SurfaceSensor.get() : nullptr;
        // A flying hero raises spray too when the sensor reports water below him, although he is
        // not in it.
        bool overWater = sensor && sensor->AboveWater() && defMoveState == MoveState::Fly;
        if (IsInWater || overWater) {
            if (!WaterEffect->isEmitting()) WaterEffect->Play();
            Vector3 p = transform()->position();
            // The effect follows the hero sideways but sits at the height of the water surface,
            // not at his feet.
            WaterEffect->transform()->set_position(Vector3(p.x, sensor ? sensor->CurrWaterSurfaceHeight() : p.y, p.z));
        } else if (WaterEffect->isEmitting()) {
            WaterEffect->Stop();
        }
    }
    // For a remote hero the step ends here: the height limit, the water checks and the splash have
    // run, but no input is read, no stamina is spent and Move is not called.
    if (Remote()) return;

    // the input table
    InputManager* input = inputManager.get();
    if (!input) input = InputManager::Instance();
    inputs.crouch = Held(input, InputType::Crouch);
    inputs.moveInput = SaneStick(input ? input->GetInput<Vector2>(InputType::Move, Vector2()) : Vector2());
    inputs.sprint = Held(input, InputType::Sprint);
    inputs.reset = Held(input, InputType::Reset);
    inputs.jump = Held(input, InputType::Jump);
    inputs.shootRope = Held(input, InputType::ShootRope);
    inputs.fly = Held(input, InputType::Fly);

    // Must come before MoveToCarFunction and the state choice: it may clear the sprint flag and
    // push the stick fully forward, and both of them use the changed values.
    ProceedStamina();
    Health.DoFixedUpdate();
    MoveToCarFunction(inputs.moveInput);
    Footsteps();

    if (move.magnitude() > 1.0f) move = move.normalized();
    bool walk = Held(input, InputType::Walk);
    // The Walk input inverts the default pace. With WalkByDefault set, not holding it gives 0.5
    // and holding it gives 1; without WalkByDefault it is the other way round.
    float factor = (walk && !WalkByDefault) || (!walk && WalkByDefault) ? 0.5f : 1.0f;
    move *= factor;

    CameraManager* cameras = CameraManager::Instance();
    if (Dead && cameras && cameras->HasCameraMode(CameraMode::Type::Dead)) cameras->SetMode(CameraMode::Type::Dead, false);
    // Resurrect clears Dead before the lines below read it, so the same step can carry reset as
    // true and die as false.
    if (inputs.reset) {
        if (cameras) cameras->ResetCameraMode();
        Resurrect();
    }

    bool fire = Held(input, InputType::Fire) && !Dead && controller && controller->CanShootInCurrentState();
    game::WeaponController* holder = WeaponController();
    // A dynamic_cast of a null weapon gives null, so empty hands simply count as no ranged weapon.
    bool rangedInHand = holder && dynamic_cast<RangedWeapon*>(holder->CurrentWeapon()) != nullptr;
    bool aim = Held(input, InputType::Aim) && !Dead && !inputs.shootRope && controller &&
               (controller->AnimOnGround || defMoveState == MoveState::Fly) && rangedInHand;

    if (TargetManager* targets = TargetManager::Instance(); targets && targets->UseAutoAim) {
        // The crosshair moves to the auto-aim target only while the hero is not firing.
        targets->MoveCrosshair = !fire && static_cast<bool>(targets->AutoAimTarget);
        targets->ColorCrosshair = targets->MoveCrosshair;
    }

    game::AttackState& attack = UpdateAttackState(fire);
    if (attack.CanAttack && holder) holder->Attack();

    // Kept so that everything below can react to a change of state once instead of in each step.
    MoveState previous = state;
    ChooseMoveState(aim || attack.Aim);
    LogOnFootChanges(previous);

    if (state != previous) {
        // Only these two states change the panel. Going from Fly to FlySprint or FlyAim therefore
        // leaves the flight buttons in place.
        if (state == MoveState::Fly) Controls::SetControlsSubPanel(ControlsType::Character, 1);
        else if (state == MoveState::Default) Controls::SetControlsSubPanel(ControlsType::Character, 0);
    }
    // nearWalls remembers which camera set was last asked for, so the set is changed on entering
    // and leaving the vicinity of walls and not in every step between.
    if (controller && controller->FlyNearWalls() && !nearWalls) {
        SetCameraSet("SuperFlyNearWalls");
        nearWalls = true;
    } else if (controller && !controller->FlyNearWalls() && nearWalls) {
        SetCameraSet(state == MoveState::FlySprint ? "SuperFlySprint" : "SuperFly");
        nearWalls = false;
    }
    // Runs after the wall test, so when both happen in one step the camera set of the new state
    // wins.
    if (state != previous) SwitchCameraSet(previous);

    // The wish to aim is replaced by what the state choice allowed: sprinting with Aim held gives
    // Sprint, and Aim becomes false here.
    attack.Aim = state == MoveState::Aim || state == MoveState::FlyAim;
    Aim(attack.Aim);
    // The point lies 100 units out along a direction that never points behind the hero, so he is
    // not asked to look over his back.
    lookPos = transform()->position() + LookVector() * 100.0f;

    if (MoveToCar || IsInVehicle() || IsSwiming) {
        attack.MeleeAttackState = MeleeAttackState::None;
        attack.RangedAttackState = RangedAttackState::None;
        attack.Aim = false;
        attack.CanAttack = false;
    }
    // While the rope pulls him the stick is multiplied by zero, so both movement vectors handed to
    // Move are zero.
    RunMultiplyer = controller && controller->IsRopeFlying() ? 0.0f : 1.0f;
    // Traffic the hero may aim at or rope wakes up to full physics near the camera.
    if (inputs.shootRope || attack.Aim)
        if (TrafficManager* traffic = TrafficManager::TryInstance()) traffic->SetVehiclesPhysicsActive();

    if (!controller) return;
    AnimationController::Input step;
    // After the timeout of a walk to a vehicle the controller gets a step with default values: no
    // movement, no buttons and a fresh attack state. Steering by stick sets the timer back to zero
    // in MoveToCarFunction.
    if (MoveToCarTimer >= MoveToCarTimeout) {
        step.AttackState = std::make_shared<game::AttackState>();
    } else {
        step.camMove = move * RunMultiplyer;
        step.inputMove = Vector3(inputs.moveInput.x * RunMultiplyer, inputs.moveInput.y * RunMultiplyer, 0.0f);
        step.lookPos = lookPos;
        step.crouch = state == MoveState::Crouch;
        step.jump = inputs.jump && !MoveToCar;
        step.die = Dead;
        step.reset = inputs.reset;
        step.smoothAimRotation = false;
        step.aimTurn = false;
        step.sprint = inputs.sprint && !MoveToCar;
        step.shootRope = inputs.shootRope;
        // Taken from the base state, because state may be FlySprint or FlyAim while the hero is
        // still flying.
        step.fly = defMoveState == MoveState::Fly;
        step.AttackState = attackState;
    }
    controller->Move(step);
}

void Player::ChooseMoveState(bool aim) {
    AnimationController* controller = AnimController();
    // The branches are in order of priority: sprint, aim, crouch, the flight switch, then the base
    // state. needToSwitchDefMoveState blocks the first three after a switch until a step reaches
    // the last branch, so the new base state is taken over before anything is put on top of it.
    if (inputs.sprint && !inputs.fly && !needToSwitchDefMoveState) {
        if (defMoveState == MoveState::Fly) state = MoveState::FlySprint;
        else state = controller && controller->AnimOnGround ? MoveState::Sprint : MoveState::Default;
    } else if (aim && !needToSwitchDefMoveState) {
        state = defMoveState == MoveState::Fly ? MoveState::FlyAim : MoveState::Aim;
    } else if (inputs.crouch && !needToSwitchDefMoveState) {
        state = MoveState::Crouch;
    } else if (controller && controller->UseSuperFly && inputs.fly && controller->CanStartSuperFly()) {
        // A switch changes only defMoveState; state follows in the last branch, normally once the
        // fly input is released. The 0.3 s gap keeps an input held over several steps from
        // switching flight on and off in each of them.
        if (Time::time - moveStateSwitchTime > 0.3f) {
            if (defMoveState == MoveState::Fly) {
                ResetMoveState();
                needToSwitchDefMoveState = true;
            } else {
                defMoveState = MoveState::Fly;
                needToSwitchDefMoveState = true;
            }
            moveStateSwitchTime = Time::time;
        }
    } else {
        needToSwitchDefMoveState = false;
        state = defMoveState;
    }
}

void Player::LogOnFootChanges(MoveState previous) {
    // What the hero starts doing on foot, once per change (the walk, the sprint, aiming and
    // crouching); flight has its own lines.
    const bool walking = !Dead && !MoveToCar && defMoveState == MoveState::Default &&
                         (state == MoveState::Default || state == MoveState::Sprint) &&
                         inputs.moveInput.magnitude() > 0.1f;
    if (walking != walking_) Debug::Log(walking ? "Hero walks" : "Hero stops");
    walking_ = walking;
    if (state == previous) return;
    switch (state) {
    case MoveState::Sprint: Debug::Log("Hero sprints"); break;
    case MoveState::Aim: Debug::Log("Hero aims"); break;
    case MoveState::Crouch: Debug::Log("Hero crouches"); break;
    default: break;
    }
}

void Player::SwitchCameraSet(MoveState previous) {
    switch (state) {
    case MoveState::Default: SetCameraSet("Default"); break;
    case MoveState::Aim:
    case MoveState::FlyAim:
        // With no attack state, or with no ranged attack in it, the melee framing is used.
        SetCameraSet(attackState && attackState->RangedAttackState != RangedAttackState::None ? "Aim" : "MeleeAim");
        break;
    case MoveState::Crouch: SetCameraSet("Crouch"); break;
    case MoveState::Sprint:
        SetCameraSet("Sprint");
        SprintShake(true);
        break;
    case MoveState::Fly: SetCameraSet("SuperFly"); break;
    case MoveState::FlySprint: SetCameraSet("SuperFlySprint"); break;
    }
    // The caller runs this only when the state has changed, so the shake started for a new sprint
    // is not stopped here.
    if (previous == MoveState::Sprint) SprintShake(false);
}

void Player::SetCameraSet(const std::string& name) {
    // The name is stored even when there is no camera manager or mode to take it.
    lastCameraSet_ = name;
    if (CameraManager* cameras = CameraManager::Instance()) {
        if (CameraMode* current = cameras->GetCurrentCameraMode()) current->SetCameraConfigMode(name);
    }
}

void Player::SprintShake(bool play) {
    EffectManager* effects = EffectManager::Instance();
    if (!effects) return;
    if (!play) {
        // Stopping asks for the same component the sprint started; it is created if none was.
        if (CameraEffect* shake = effects->Create(CameraEffects::Type::SprintShake)) shake->Stop();
        return;
    }
    if (CameraEffect* shake = effects->Create(CameraEffects::Type::SprintShake)) {
        shake->Loop = true;
        shake->Play();
    }
}

void Player::PlayFallEffect(float impactVelocity) {
    EffectManager* effects = EffectManager::Instance();
    if (!effects) return;
    if (Fall* fall = effects->Create<Fall>()) {
        // The impact speed has to be set before Play.
        fall->ImpactVelocity = impactVelocity;
        fall->Play();
    }
}

// ---- stamina ----

float Player::StaminaCurrent() const { return stats.stamina.Current; }

void Player::SetStamina(float value) { stats.stamina.Current = value; }

void Player::ProceedStamina() {
    float dt = Time::deltaTime;
    float cost = defMoveState == MoveState::Fly ? StaminaPerFlySprint : StaminaPerSprint;
    float forward = animController ? animController->GetForwardAmount() : 0.0f;
    StaminaRefillDelay -= dt;
    // Stamina returns only when the delay has run out and the hero neither sprints, jumps nor
    // swims and moves forward at less than half. Each spending of sprint or jump stamina starts
    // the delay again.
    if (StaminaRefillDelay <= 0.0f && !inputs.sprint && !inputs.jump && forward < 0.5f && !IsSwiming)
        stats.stamina.DoFixedUpdate();
    if (IsSwiming) stats.stamina.SetAmount(-StaminaPerSwim * dt);
    // Cost is per second, so a sprint needs a full second's worth in reserve. With a cost of 10
    // and a step of 0.02 s each step takes 0.2, and the sprint is cut off below 10, not at zero.
    if (inputs.sprint && stats.stamina.Current < cost) {
        inputs.sprint = false;
        stats.stamina.Change(0.0f);
    }
    // Holding sprint without moving forward costs nothing and does not restart the delay.
    if (inputs.sprint && forward > 0.0f) {
        stats.stamina.SetAmount(-cost * dt);
        StaminaRefillDelay = StaminaRefillDelayTimeout;
    }
    // A sprint forces full forward but keeps the sideways part: a stick of (1, 0) becomes (1, 1),
    // and the camera-relative move is later normalised back to length 1.
    if (inputs.sprint) inputs.moveInput.y = 1.0f;
    if (stats.stamina.Current < StaminaPerJump) {
        if (HelpfullAdsManager* help = HelpfullAdsManager::Find()) help->OfferAssistance(HelpfullAdsType::Stamina, nullptr, true);
    }
    if (StaminaAduioSource) {
        // The sound plays below 15 percent, so under 15 of 100. Testing isPlaying first keeps it
        // from restarting in every step.
        if (stats.stamina.Current < 0.15f * stats.stamina.Max) {
            if (!StaminaAduioSource->isPlaying()) StaminaAduioSource->Play();
        } else if (StaminaAduioSource->isPlaying()) {
            StaminaAduioSource->Stop();
        }
    }
}

void Player::ChangeStaminaForJump() {
    Debug::Log("Hero jumps");
    stats.stamina.SetAmount(-StaminaPerJump);
    StaminaRefillDelay = StaminaRefillDelayTimeout;
    ++jumpNumber;
    // The count may run past eight: it returns to zero only on a jump where gemsgems is 5, and the
    // ad call is made on that jump.
    if (jumpNumber >= 8) {
        Debug::Log("---------testjump--------");
        if (FreeMoneyManager::gemsgems == 5) {
            jumpNumber = 0;
            AdsController::Instance()->notGiftVideo();
        }
    }
}

// ---- water ----

bool Player::CheckSwiming() {
    if (defMoveState == MoveState::Fly || IsTransformer) return false;
    SurfaceSensor* sensor = animController ? animController->SurfaceSensor.get() : nullptr;
    if (!sensor) return false;
    // Depth is measured from the hero's origin up to the water surface, so it is negative while he
    // is above the water.
    float depth = sensor->CurrWaterSurfaceHeight() - transform()->position().y;
    float offset = Mathf::Abs(SwimOffset);
    if (depth > offset && IsInWater) {
        // A climbing hero may be one unit deeper before he lets go and swims. With an offset of
        // 1.2 and a depth of 1.5 he swims unless he is on a wall; at 2.3 he swims in either case.
        if (depth > offset + 1.0f || !(animController && animController->IsWallClimbing())) {
            // The base version is named on purpose: Player::Swim calls CheckSwiming, so a plain
            // Swim() here would recurse without end.
            Human::Swim();
            return true;
        }
    }
    return false;
}

bool Player::CheckDrowning() {
    SurfaceSensor* sensor = animController ? animController->SurfaceSensor.get() : nullptr;
    if (!sensor || !sensor->InWater() || defMoveState == MoveState::Fly) return false;
    // Three cases drown: a transformer, a hero inside a vehicle, and a swimmer whose stamina is
    // used up. The first needs its own test because CheckSwiming is false for transformers.
    if (!(IsTransformer || IsInVehicle() || (IsSwiming && stats.stamina.Current <= 0.0f))) return false;
    OnHit(DamageType::Water, nullptr, DamagePerDrow * Time::deltaTime, Vector3(), Vector3(), 0.0f);
    return true;
}

void Player::Swim() { IsSwiming = CheckSwiming(); }

void Player::Footsteps() {
    if (defMoveState == MoveState::Fly) {
        float speed = animController ? Mathf::Max(Mathf::Abs(animController->GetForwardAmount()),
                                                  Mathf::Abs(animController->GetStrafeAmount()))
                                     : 0.0f;
        float maxHigh = animController ? animController->MaxHigh : 100.0f;
        // This reduces to y / maxHigh. At 50 of 100 it is 0.5 and squared 0.25, so the wind grows
        // slowly near the ground and faster towards the ceiling; with a speed of 0.5 the pitch is
        // 0.6875.
        float height = 1.0f - (maxHigh - transform()->position().y) / maxHigh;
        float heightFactor = height * height;
        if (AudioSource) {
            if (!AudioSource->isPlaying()) {
                // A clip is picked only when the source is idle, so the sounds follow one another
                // without cutting off. With an empty list the clip already set is played.
                if (!FlySounds.empty()) AudioSource->set_clip(FlySounds[static_cast<size_t>(Random::Range(0, static_cast<int>(FlySounds.size())))]);
                AudioSource->Play();
                FlyingSound = true;
            }
            AudioSource->set_pitch(speed + 0.75f * heightFactor);
            AudioSource->set_volume((speed + heightFactor) * SoundManager::instance().GetSoundValue());
        }
        return;
    }
    // Flight left its own pitch and volume on the shared source. They are put back once, before
    // the ordinary footsteps use it again.
    if (FlyingSound) {
        if (AudioSource) {
            AudioSource->Stop();
            AudioSource->set_pitch(1.0f);
            AudioSource->set_volume(SoundManager::instance().GetSoundValue());
        }
        FlyingSound = false;
    }
    Human::Footsteps();
}

// ---- walking to vehicles: the part the hero's own step needs ----

void Player::MoveToCarFunction(const Vector2& moveInput) {
    // While walking to a door the interactions manager steers; the stick takes over again.
    if (MoveToCar)
        if (PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
            interactions && interactions->MoveToCarStep(moveInput))
            return;
    // Without a camera the world axes are used, so the stick still moves the hero.
    Vector3 forward = cam ? cam->forward() : Vector3::forward;
    Vector3 right = cam ? cam->right() : Vector3::right;
    if (defMoveState == MoveState::Fly) {
        camForward = forward;
    } else {
        // On foot the camera's tilt is removed and the length restored: (0, -0.6, 0.8) becomes (0,
        // 0, 1), so looking down does not slow him. In flight the tilt stays, which lets him climb
        // and dive along the view.
        camForward = Vector3(forward.x, 0.0f, forward.z).normalized();
    }
    move = camForward * moveInput.y + right * moveInput.x;
    MoveToCarTimer = 0.0f;
    // The stick has taken over, so path finding must let go of the transform.
    if (agent && agent->enabled()) agent->set_enabled(false);
}

Vector3 Player::SmoothVelocityVector(const Vector3& v) {
    // World x and z travel through the two-axis filter as x and y. The result is a unit direction
    // on the ground plane, so the speed of the input is lost.
    velocityFilter.AddSample(Vector2(v.x, v.z));
    const Vector2 smooth = velocityFilter.GetValue();
    return Vector3(smooth.x, 0.0f, smooth.y).normalized();
}

// ---- falls ----

void Player::UpdateOnFallImpact() {
    if (!animController) return;
    // Assigning the callback replaces the previous one, so a landing is handled by exactly one of
    // the two methods.
    if (animController->useSuperheroLandings) animController->OnFallImpactCallback = AnimationController::OnFallImpact(this, &Player::OnFallImpactSuperhero);
    else animController->OnFallImpactCallback = AnimationController::OnFallImpact(this, &Player::OnFallImpact);
}

void Player::OnFallImpact(Vector3 velocity) {
    float v = Mathf::Abs(velocity.y);
    if (v > FallVelocityTreshhold && !IsInWater) {
        Rigidbody* body = MainRigidbody();
        float mass = body ? body->mass() : 1.0f;
        // Damage grows with the square of the speed above the threshold. With a threshold of 10, a
        // landing at 20 and a mass of 75 it is 10 * 10 * 75 / 75 = 100.
        float damage = (v - FallVelocityTreshhold) * (v - FallVelocityTreshhold) * mass / 75.0f;
        Debug::Log("Hero fell at " + std::to_string(static_cast<int>(v)) + " m/s");
        OnHit(DamageType::Collision, nullptr, damage, transform()->position(), transform()->up(), 0.0f);
        if (!RDCollInvul()) ReplaceOnRagdoll(true, false);
    }
    // Landings in the first five seconds of a level play no effect, which covers the hero settling
    // on the ground after loading.
    if (Time::timeSinceLevelLoad > 5.0f) PlayFallEffect(v);
}

void Player::OnFallImpactSuperhero(Vector3 velocity) {
    // Each axis is weighted before the speed is compared, so sideways and downward motion can
    // count differently. This landing does no damage to the hero and makes no ragdoll.
    Vector3 s = Vector3::Scale(velocity, TriggerSpeedMults);
    if (Time::timeSinceLevelLoad > 2.0f && s.magnitude() >= TriggerSpeed && !IsInWater) {
        PlayFallEffect(s.magnitude());
        LandingExplosion();
    }
}

void Player::LandingExplosion() {
    if (!UseSuperLandingExplosion || !LandingExplosionPrefab) return;
    PoolManager* pool = PoolOrNone();
    if (!pool) {
        Debug::LogWarning("Player: no PoolManager; the landing does not explode");
        return;
    }
    const Vector3 p = transform()->position();
    SurfaceSensor* sensor = animController ? animController->SurfaceSensor.get() : nullptr;
    // The blast is placed at the sensed ground height rather than at the hero's own height;
    // without a sensor his position has to do.
    const float ground = sensor ? sensor->CurrGroundSurfaceHeight() : p.y;
    const Vector3 at(p.x + LandingExplosionOffset.x, ground + LandingExplosionOffset.y, p.z + LandingExplosionOffset.z);
    GameObject* copy = pool->GetFromPool(LandingExplosionPrefab.get(), at, Quaternion::identity);
    Explosion* blast = copy ? copy->GetComponent<Explosion>() : nullptr;
    if (!blast) {
        Debug::LogWarning("Player: the landing explosion '" + LandingExplosionPrefab->name + "' has no Explosion");
        // A copy that cannot be used goes back to the pool, and is destroyed if the pool does not
        // take it, so it does not stay in the scene.
        if (copy && !pool->ReturnToPool(copy)) Object::Destroy(copy);
        return;
    }
    Debug::Log("Hero lands with a shock wave");
    blast->Init(this, {gameObject()});
}

// ---- collisions ----

void Player::OnCollisionEnter(const Collision& col) {
    GameObject* other = col.gameObject.get();
    if (!other) return;
    // The test for -1 covers a layer name that was not found. Small moving objects are ignored, so
    // bumping into them does not knock the hero over.
    if (smallDynamicLayerNumber != -1 && other->layer == smallDynamicLayerNumber) return;
    if (IsSwiming) return;
    // A hero with superhero landings reacts only to objects in the BigDynamic layer; walls and
    // ground do not reach the base class.
    if (animController && animController->useSuperheroLandings && other->layer != LayerMask::NameToLayer("BigDynamic")) return;
    Human::OnCollisionEnter(col);
}

void Player::OnCollisionSpecific(const Collision&) {
    if (IsTransformer || (animController && !animController->NeedCollisionCheckInCurrentState())) return;
    if (!Dead && !RDCollInvul()) ReplaceOnRagdoll(true, false);
}

void Player::VelocityCheck() {
    if (animController && animController->NeedSpeedCheckInCurrentState()) Human::VelocityCheck();
}

void Player::ReplaceOnRagdoll(bool canWakeUp, GameObject*& initRagdoll, bool isDrowning) {
    // A ragdoll can interrupt a sprint before the fixed step sees a change of state, so the
    // looping shake is ended here.
    SprintShake(false);
    // When flight is kept, defMoveState stays Fly through the ragdoll and the hero flies on after
    // getting up.
    if (animController && !animController->KeepFlyingAfterRagdoll) ResetMoveState();
    Human::ReplaceOnRagdoll(canWakeUp, initRagdoll, isDrowning);
}

// ---- death and resurrection ----

void Player::OnDie() {
    // Damage can go on arriving after death; this guard keeps the drop, the ragdoll and the death
    // handling from running twice.
    if (Dead) return;
    OnDieAction(false);
}

void Player::OnDieAction(bool notDie) {
    if (notDie) return;
    Dead = true;
    Debug::Log("Hero died");
    PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    // Death in a vehicle is left to the interactions manager: there is no pickup, no ragdoll and
    // no call to PlayerDieManager from here.
    if (interactions && interactions->inVehicle) {
        interactions->DieInCar();
    } else {
        RaiseNpcKilled();
        DropPickup();
        OnDieSpecific();
        if (PlayerDieManager* deaths = PlayerDieManager::Instance()) deaths->OnPlayerDie();
        else Debug::LogWarning("Hero died with no PlayerDieManager in the scene: nobody brings him back");
    }
    // A robot hero's transformation stops and forgets its set-up until he is brought back.
    if (IsTransformer && Transformer) Transformer->DeInit();
}

// The wake-up component of the ragdoll the hero lies as, or none.
game::RagdollWakeUper* Player::CurrentWakeUper() const {
    GameObject* ragdoll = GetCurrentRagdoll();
    // The search includes inactive children, so a disabled wake-up component is found as well.
    return ragdoll ? ragdoll->GetComponentInChildren<game::RagdollWakeUper>(true) : nullptr;
}

void Player::OnDieSpecific() {
    if (GetCurrentRagdoll()) {
        // Dead while lying as a ragdoll: the body stays down, its get-up ends here.
        if (game::RagdollWakeUper* wakeUper = CurrentWakeUper()) wakeUper->DeInitRagdoll(true, false, false);
        return;
    }
    // The first argument forbids waking up: a dead hero stays down until Resurrect.
    ReplaceOnRagdoll(false, IsSwiming);
}

void Player::Resurrect() {
    HitEntity::Resurrect();
    ClearCurrentRagdoll();
    StopAllCoroutines();
    MoveToCar = false;
    gameObject()->SetActive(true);
    // He may have died attached to another object. Detaching with the world position kept leaves
    // him where he is.
    transform()->SetParent(nullptr, true);
    if (collider) collider->set_enabled(true);
    if (rigidbody) {
        // Kinematic mode is switched off first, because a kinematic body does not take a velocity.
        rigidbody->set_isKinematic(false);
        rigidbody->set_velocity(Vector3::zero);
    }
    if (CharacterSensor) CharacterSensor->gameObject()->SetActive(true);
    set_enabled(true);
    Dead = false;
    Health.Setup();
    stats.stamina.Setup();
    CheckReloadOnWakeUp();
    if (AnimationController* controller = AnimController()) {
        // A hero who died flying comes back standing: the flight ends with its own stop steps
        // (drag, invulnerabilities, fly buttons, upright body) before the controller's reset,
        // whose one move would otherwise start it again for a step and turn him to the camera.
        if (controller->IsSuperFlying || IsFlying()) {
            ResetMoveState();
            if (controller->IsSuperFlying && controller->heroFlight) controller->heroFlight->StopSuperFly(*controller);
        }
        if (controller->MainAnimator) {
            // Rebind returns the animator to its default pose and parameters. It has to come
            // before the controller's Reset, or it would wipe what Reset sets.
            controller->MainAnimator->set_enabled(true);
            controller->MainAnimator->Rebind();
        }
        controller->set_enabled(true);
        if (Rope* rope = GetComponentInChildren<Rope>(true)) rope->Disable();
        controller->Reset();
        controller->ClimbEnd();
    }
    if (CameraManager* cameras = CameraManager::Instance()) {
        // The camera may still be following something else, such as the ragdoll, so the target is
        // set before the mode is reset.
        cameras->SetCameraTarget(transform());
        cameras->ResetCameraMode();
        if (CameraMode* current = cameras->GetCurrentCameraMode()) {
            current->SetCameraConfigMode("Default");
            current->Reset();
        }
    }
    if (MiniMap* map = MiniMap::Instance()) map->ResetTarget();
    if (TrafficManager* traffic = TrafficManager::TryInstance()) traffic->ResetTransformersSpawnTime();
    ResetMoveState();
    Controls::SetControlsSubPanel(ControlsType::Character, 0);
    if (animController && animController->SurfaceSensor) animController->SurfaceSensor->Reset();
    if (animController) animController->ResetCollisionNormal();
    if (IsTransformer && Transformer) {
        // Sets up again what OnDieAction took down with DeInit.
        Transformer->Init(false);
        if (animController) animController->ExitAnimEnd();
    }
}

// ---- small operations ----

void Player::AddHealth(float amount) { Health.Change(amount); }

void Player::AddAmmoForCurrentWeapon() {
    game::WeaponController* holder = WeaponController();
    Weapon* weapon = holder ? holder->CurrentWeapon() : nullptr;
    // Weapons with ammunition type None have no reserve to add to.
    if (!weapon || weapon->AmmoType == AmmoTypes::None) return;
    AmmoManager* ammo = AmmoManager::Instance();
    if (!ammo) {
        Debug::LogWarning("Player: no AmmoManager; no ammunition is added");
        return;
    }
    // Adds one stack to the reserve and refreshes the hand's ammunition text.
    ammo->AddAmmo(weapon->AmmoType);
}

bool Player::CheckIsPlayerWeapon(Weapon* weapon) {
    game::WeaponController* holder = WeaponController();
    return holder && weapon && holder->CurrentWeapon() == weapon;
}

void Player::ShowWeapon() {
    if (game::WeaponController* holder = WeaponController()) holder->ShowWeapon();
}

void Player::LostCurrentWeapon() {
    if (GameManager::ShowDebugs) Debug::Log("Need implement this function in weapon controlle");
}

void Player::ResetMoveState() {
    // Only the base state changes here; state takes it over the next time ChooseMoveState reaches
    // its last branch. The drag goes back to its default along with it.
    defMoveState = MoveState::Default;
    if (animController && animController->rbody) animController->rbody->drag = animController->defaultDrag;
}

// Keeps the heading and removes pitch and roll: angles of (30, 90, 10) become (0, 90, 0).
void Player::ResetRotation() { transform()->set_rotation(Quaternion::Euler(0.0f, transform()->eulerAngles().y, 0.0f)); }

void Player::ResetRagdoll() {
    // The ragdoll in use is put back at once: the body stands where its hips lay.
    if (game::RagdollWakeUper* wakeUper = CurrentWakeUper()) wakeUper->DeInitRagdoll(Dead, false, true);
}

void Player::BakeRootModelOnPose(GameObject* newPose) {
    if (!newPose || !rootModel) return;
    // The same bone-by-bone copy as a ragdoll replacement, the other way round.
    CopyTransformRecurse(newPose->transform(), rootModel->transform());
}

void Player::ApplyOffset(const Vector3& offset) {
    // A coroutine cannot be started on an inactive object, so the offset is dropped in that case.
    if (!gameObject()->activeInHierarchy()) return;
    StartCoroutine(OffsetAtEndOfFrame(offset));
}

Routine Player::OffsetAtEndOfFrame(Vector3 offset) {
    // Waiting for the end of the frame applies the offset on top of the frame's other movement.
    // The parameter is taken by value because a reference could be dead by the time the routine
    // resumes.
    co_await WaitForEndOfFrame();
    transform()->set_position(transform()->position() + offset);
}

} // namespace game
