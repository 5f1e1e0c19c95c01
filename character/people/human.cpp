/*
 * Carries a person through hits, knock-downs, death and getting up, and passes aim and attack
 * calls to the weapon controller. A hard collision, too much speed or death can lead into
 * ReplaceOnRagdoll, which copies the model's pose onto a ragdoll, hides the person and, for the
 * current hero, turns the camera to the ragdoll; OnGetUp brings the camera and stance back.
 * FixedUpdate drives the speed check, refreshes the water flag and clears a ragdoll whose time is
 * up. These paths share the current ragdoll, its deadline, the last hit and the counted
 * invulnerabilities.
 */
#include "character/people/human.h"

#include <algorithm>
#include <cmath>

#include "camera_input/camera/camera_manager.h"
#include "camera_input/modes/camera_mode.h"
#include "character/death/player_die_manager.h"
#include "character/hero/animation_controller.h"
#include "character/hero/player.h"
#include "character/hero/player_manager.h"
#include "character/people/attack_state.h"
#include "character/sensors/surface_sensor.h"
#include "combat/ragdolls/ragdoll_drowning.h"
#include "combat/weapons/melee_weapon.h"
#include "combat/weapons/ranged_weapon.h"
#include "combat/weapons/weapon_controller.h"
#include "progression/pickups/pick_up_manager.h"
#include "combat/ragdolls/ragdoll_wake_uper.h"
#include "combat/registry/entity_manager.h"
#include "core/pool/pool_or_none.h"
#include "progression/events/game_event_manager.h"
#include "vehicles_traffic/status/vehicle_status.h"
#include "platform/frame/reset_hooks.h"

namespace game {

namespace {
// The layer numbers are looked up again after an engine reset, which forgets the layer names.
const ResetHook forgetLayerNumbers([] {
    // A negative number makes the next Awake look the layer up again.
    Human::chatacterLayerNumber = -1;
    Human::bigDynamicLayerNumber = -1;
});
} // namespace

Human::Human() : attackState(std::make_shared<game::AttackState>()) {}

// A copy takes the editor values; run-time links are its own.
Human::Human(const Human& other)
    : HitEntity(other),
      IInitable(other),
      AudioSource(other.AudioSource),
      footsteps(other.footsteps),
      SwimSplashes(other.SwimSplashes),
      SwimOffset(other.SwimOffset),
      SwimLerpMult(other.SwimLerpMult),
      DamagePerDrow(other.DamagePerDrow),
      WaterEffect(other.WaterEffect),
      Ragdoll(other.Ragdoll),
      RagdollWakeUper(other.RagdollWakeUper),
      DestroyTime(other.DestroyTime),
      LayerNumber(other.LayerNumber),
      PickupPrefab(other.PickupPrefab),
      rootModel(other.rootModel),
      IsTransformer(other.IsTransformer),
      Transformer(other.Transformer),
      OnCollisionKnockingTreshold(other.OnCollisionKnockingTreshold),
      attackState(std::make_shared<game::AttackState>()) {}

// Readies the person for a life, possibly not the first. The died event is emptied, so anyone who
// wants to hear of this death has to subscribe after Init.
void Human::Init() {
    Health.Setup();
    Dead = false;
    DiedEvent.Clear();
    EntityManager::Instance().Register(this);
}

void Human::DeInit() { ClearCurrentRagdoll(); }

void Human::Awake() {
    slowUpdateProc = std::make_unique<SlowUpdateProc>([this] { VelocityCheck(); }, 1.0f);
    lastPosition = transform()->position();
    if (chatacterLayerNumber < 0) chatacterLayerNumber = LayerMask::NameToLayer("Character");
    if (bigDynamicLayerNumber < 0) bigDynamicLayerNumber = LayerMask::NameToLayer("BigDynamic");
    // The wake-up prefab is made known to the pool here because ReplaceOnRagdoll later takes
    // copies of it from there.
    if (GameObject* wakeUpTemplate = RagdollWakeUper.get())
        if (PoolManager* pool = PoolOrNone()) pool->InitPoolingPrefab(wakeUpTemplate, 2);
}

// Restarts the grace time and the last position, so that being moved while disabled does not count
// as speed and knock the person down on appearing.
void Human::OnEnable() {
    checkSpeedTimer = CheckSpeedTime;
    lastPosition = transform()->position();
    if (!animController) animController = GetComponent<AnimationController>();
}

void Human::FixedUpdate() {
    if (slowUpdateProc) slowUpdateProc->ProceedOnFixedUpdate();
    if (SurfaceSensor* sensor = SurfaceSensorOf()) IsInWater = sensor->InWater();
    // A deadline of 0 means that none is set.
    if (DestroyRagdollTime != 0.0f && Time::time >= DestroyRagdollTime) {
        ClearCurrentRagdoll();
        DestroyRagdollTime = 0.0f;
    }
}

void Human::Initialization(bool setUpHealth) {
    HitEntity::Initialization(setUpHealth);
    if (!rootModel) {
        Animator* own = GetComponent<Animator>();
        Animator* last = nullptr;
        // The search also returns this object's own animator, which is passed over; of the others
        // the last one found marks the model.
        for (Animator* animator : GetComponentsInChildren<Animator>(true))
            if (animator != own) last = animator;
        if (last) rootModel = last->gameObject();
    }
    InitializationWithoutHPAndAnimator();
    if (!AudioSource) {
        platform::AudioSource* source = GetComponent<platform::AudioSource>();
        if (!source) source = gameObject()->AddComponent<platform::AudioSource>();
        AudioSource = source;
    }
}

// Fills only the links that are still empty, so a repeated call keeps those already set.
void Human::InitializationWithoutHPAndAnimator() {
    if (!animController) animController = GetComponent<AnimationController>();
    if (!weaponController) weaponController = GetComponentInChildren<game::WeaponController>(true);
}

SurfaceSensor* Human::SurfaceSensorOf() const {
    AnimationController* controller = animController.get();
    return controller ? controller->SurfaceSensor.get() : nullptr;
}

// Scaled by the frame time, so DamagePerDrow is a rate per second: 10 with a multiplier of 2 costs
// 0.4 in a step of 0.02 seconds. The hit has no owner and so raises no alarm.
void Human::Drowning(float, float drowningDamageMult) {
    if (Dead) return;
    OnHit(DamageType::Water, nullptr, DamagePerDrow * drowningDamageMult * Time::deltaTime, Vector3::zero,
          Vector3::zero, 0.0f);
}

void Human::OnHit(DamageType damageType, HitEntity* owner, float damage, const Vector3& hitPos,
                  const Vector3& hitVector, float defenceReduction) {
    HitEntity::OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
    // Only a hit with a known owner alarms others, in a circle around the victim.
    if (owner) EntityManager::Instance().OverallAlarm(owner, this, transform()->position(), AlarmShoutRange);
}

// The kill is reported in any case, but a person who already lies under the pool leaves neither a
// pickup nor a ragdoll.
void Human::OnDie() {
    if (Dead) return;
    HitEntity::OnDie();
    RaiseNpcKilled();
    PoolManager* pool = PoolOrNone();
    if (pool && pool->gameObject() && transform()->IsChildOf(pool->transform())) return;
    DropPickup();
    OnDieSpecific();
}

// Looked up on first use and kept.
Rigidbody* Human::MainRigidbody() {
    if (!mainRigidbody) mainRigidbody = GetComponent<Rigidbody>();
    return mainRigidbody.get();
}

// Plays steps at a pace set by the movement. The timer holds the clip's length and runs down by
// speed times frame time, so an amount of 0.5 gives speed 1 and one step per clip length.
void Human::Footsteps() {
    SurfaceSensor* sensor = SurfaceSensorOf();
    AnimationController* controller = animController.get();
    platform::AudioSource* source = AudioSource.get();
    if (!sensor || !controller || !source || footsteps.empty()) return;
    if (!sensor->AboveGround() && !sensor->AboveWater() && !sensor->InWater()) return;
    float speed = 2.0f * std::max(std::fabs(controller->GetForwardAmount()), std::fabs(controller->GetStrafeAmount()));
    // Slow movement is slowed further: an amount of 0.25 gives 0.5, then 0.125, so steps come
    // eight times further apart than at speed 1. An amount of 0.15 ends at 0.075 and is silent.
    if (speed <= 0.6f) speed *= 0.25f;
    if (speed <= 0.1f) return;
    if (!source->isPlaying()) {
        footstepIndex = std::clamp(footstepIndex, 0, static_cast<int>(footsteps.size()) - 1);
        // The first step plays as the source's own clip. Later ones are one-shots, which leave
        // that clip in place, so the interval keeps coming from its length.
        source->set_clip(footsteps[static_cast<size_t>(footstepIndex)]);
        timeToClipEnd = source->clip() ? source->clip()->length() : 0.0f;
        source->Play();
        return;
    }
    timeToClipEnd -= speed * Time::deltaTime;
    if (timeToClipEnd > 0.0f) return;
    // Both indices advance and wrap together, whichever sound is played; an empty splash list
    // holds its index at 0 and falls back to footsteps.
    footstepIndex = footstepIndex + 1 >= static_cast<int>(footsteps.size()) ? 0 : footstepIndex + 1;
    SplashIndex = SplashIndex + 1 >= static_cast<int>(SwimSplashes.size()) ? 0 : SplashIndex + 1;
    timeToClipEnd = source->clip() ? source->clip()->length() : 0.0f;
    if (IsInWater && !SwimSplashes.empty()) source->PlayOneShot(SwimSplashes[static_cast<size_t>(SplashIndex)]);
    else source->PlayOneShot(footsteps[static_cast<size_t>(footstepIndex)]);
}

// Eases the body toward the water surface plus SwimOffset, changing only the height, and makes
// sure that a swimmer holds no weapon.
void Human::Swim() {
    SurfaceSensor* sensor = SurfaceSensorOf();
    if (!sensor) return;
    const Vector3 position = transform()->position();
    const Vector3 goal(position.x, sensor->CurrWaterSurfaceHeight() + SwimOffset, position.z);
    transform()->set_position(Vector3::Lerp(position, goal, SwimLerpMult * Time::deltaTime));
    game::WeaponController* holder = weaponController.get();
    Weapon* weapon = holder ? holder->CurrentWeapon() : nullptr;
    // The bare hands are known by the object name "Fists"; any other name makes this call
    // ActivateFists.
    if (holder && (!weapon || weapon->gameObject()->name != "Fists")) holder->ActivateFists();
}

// Someone already knocked down keeps the ragdoll he has. The person goes back to the pool only
// after the ragdoll has taken over his pose.
void Human::OnDieSpecific() {
    if (!currentRagdoll) ReplaceOnRagdoll(false, IsInWater);
    if (PoolManager* pool = PoolOrNone()) pool->ReturnToPool(gameObject());
}

// As the other forms, with a push on the ragdoll's hips. It goes straight to the full replacement,
// so the transformer test of the two-argument form does not apply here.
void Human::ReplaceOnRagdoll(bool canWakeUp, const Vector3& forceVector, bool isDrowning) {
    GameObject* ragdoll = nullptr;
    ReplaceOnRagdoll(canWakeUp, ragdoll, isDrowning);
    if (!ragdoll) return;
    Transform* hipsBone = ragdoll->transform()->Find("hips");
    if (!hipsBone) hipsBone = ragdoll->transform()->Find("metarig/hips");
    if (Rigidbody* body = hipsBone ? hipsBone->GetComponent<Rigidbody>() : nullptr)
        body->AddForce(forceVector, ForceMode::Impulse);
}

void Human::ReplaceOnRagdoll(bool canWakeUp, bool isDrowning) {
    GameObject* ragdoll = nullptr;
    // A transformer is replaced only when it cannot get up and is not in its car form.
    if (IsTransformer && (canWakeUp || IsInCarForm())) return;
    ReplaceOnRagdoll(canWakeUp, ragdoll, isDrowning);
}

bool Human::IsInCarForm() const { return false; }

// Swaps the person for a ragdoll, taking the first available of three: the one already in use, a
// pooled one for the kind of damage last taken, or the player manager's. The out parameter stays
// null when none is found, and the person then remains as he is.
void Human::ReplaceOnRagdoll(bool canWakeUp, GameObject*& initRagdoll, bool isDrowning) {
    initRagdoll = nullptr;
    // The kind of damage decides the ragdoll only for someone who will not get up and is no
    // transformer.
    if (!canWakeUp && !IsTransformer) specificRagdoll_ = SpecificRagdollFor(LastDamageType);
    GameObject* ragdoll = currentRagdoll.get();
    if (!ragdoll && specificRagdoll_) {
        if (PoolManager* pool = PoolOrNone()) ragdoll = pool->GetFromPool(specificRagdoll_.get());
    }
    if (!ragdoll) {
        PlayerManager* players = PlayerManager::Instance();
        ragdoll = players ? players->PlayerRagdoll() : nullptr;
    }
    if (!ragdoll) {
        Debug::LogWarning("Human " + gameObject()->name + ": no ragdoll to replace the body with");
        return;
    }
    currentRagdoll = ragdoll;
    ragdoll->transform()->set_position(transform()->position());
    ragdoll->transform()->set_rotation(transform()->rotation());
    // Caps the damage before it becomes speed. With VelocityTreshold at 50 and VelocityReduction
    // at 10, a hit of 80 counts as 50 and gives five times the hit vector.
    LastDamage = std::min(LastDamage, VelocityTreshold);
    // Has to be set before the pose is copied, since CopyTransformRecurse hands this velocity to
    // the ragdoll's bodies.
    velocityDamage = LastHitVector * (LastDamage / VelocityReduction);

    // The bones are placed while the ragdoll is off, so that it appears in the model's finished
    // pose.
    ragdoll->SetActive(false);
    if (GameObject* model = rootModel.get()) CopyTransformRecurse(model->transform(), ragdoll->transform());
    ragdoll->SetActive(true);
    ragdoll->transform()->SetParent(transform()->parent());
    initRagdoll = ragdoll;
    // The person is hidden only once his pose has been copied.
    gameObject()->SetActive(false);

    if (mainRigidbody) {
        mainRigidbody = GetComponent<Rigidbody>();
        // Clears the speed he was knocked down with, so that he does not carry it on when he is
        // shown again.
        if (Rigidbody* body = mainRigidbody.get()) body->set_velocity(Vector3::zero);
    }
    if (AnimationController* controller = animController.get()) controller->Reset();

    if (isDrowning) {
        Transform* metarigBone = ragdoll->transform()->Find("metarig");
        Transform* hipsBone = metarigBone ? metarigBone->Find("hips") : nullptr;
        // Without a sensor the person's own height stands in for the water surface.
        SurfaceSensor* sensor = SurfaceSensorOf();
        if (hipsBone) {
            auto* drowning = ragdoll->AddComponent<RagdollDrowning>();
            drowning->returnObject = ragdoll;
            drowning->Init(hipsBone, sensor ? sensor->CurrWaterSurfaceHeight() : transform()->position().y);
            ragdollDrowning = drowning;
        }
    }

    CameraOnRagdoll(ragdoll, canWakeUp);

    if (canWakeUp && RagdollWakeUper) {
        // A helper already on the ragdoll is used again, even an inactive one, so that a reused
        // ragdoll does not collect several.
        game::RagdollWakeUper* wakeUper = ragdoll->GetComponentInChildren<game::RagdollWakeUper>(true);
        if (!wakeUper) {
            PoolManager* pool = PoolOrNone();
            GameObject* copy = pool ? pool->GetFromPool(RagdollWakeUper.get()) : nullptr;
            wakeUper = copy ? copy->GetComponent<game::RagdollWakeUper>() : nullptr;
            if (wakeUper) {
                Transform* hipsBone = ragdoll->transform()->Find("metarig/hips");
                // The helper rides on the hips, so it follows the body wherever it tumbles; a
                // ragdoll without them carries it at its root.
                wakeUper->transform()->SetParent(hipsBone ? hipsBone : ragdoll->transform());
                wakeUper->transform()->set_localPosition(Vector3::zero);
            }
        }
        if (wakeUper) wakeUper->Init(gameObject(), Health.Max, Health.Current, Defence, Faction);
    } else if (!canWakeUp && DestroyTime > 0.0f) {
        // Only a body that will not get up gets a deadline, and a DestroyTime of 0 or less sets
        // none.
        DestroyRagdollTime = Time::time + DestroyTime;
    }
}

// No ragdoll for this kind of damage is a normal answer; the caller then falls back to the player
// manager's.
GameObject* Human::SpecificRagdollFor(DamageType type) const {
    PlayerDieManager* deaths = PlayerDieManager::Instance();
    return deaths ? deaths->GetSpecificRagdoll(type) : nullptr;
}

void Human::RaiseNpcKilled() {
    if (GameEventManager* events = GameEventManager::TryInstance())
        events->NpcKilledEvent(transform()->position(), Faction, this, LastHitOwner.get());
}

namespace {

// The ragdoll's "hips" bone: "metarig/hips" or "hips" under the root, else the first bone of
// that name below it (a ragdoll may keep its rig under a model object).
Transform* FindHips(Transform* root) {
    if (Transform* direct = root->Find("metarig/hips")) return direct;
    if (Transform* direct = root->Find("hips")) return direct;
    // Depth first: one child's whole subtree is searched before the next child.
    for (int i = 0; i < root->childCount(); ++i)
        if (Transform* found = FindHips(root->GetChild(i))) return found;
    return nullptr;
}

} // namespace

// Asks the player manager, whereas IsHero asks the entity manager.
bool Human::IsCurrentHero() const {
    PlayerManager* players = PlayerManager::Instance();
    return players && static_cast<const Human*>(players->Player.get()) == this;
}

// Points the camera at the hips and not at the root, as physics moves the bones while the root can
// stay behind. For a person who will wake, the current mode stays and only its settings change;
// otherwise the Dead mode takes over, if there is one.
void Human::CameraOnRagdoll(GameObject* ragdoll, bool canWakeUp) {
    CameraManager* cameras = CameraManager::Instance();
    if (!cameras || !ragdoll || !IsCurrentHero()) return;
    Transform* hipsBone = FindHips(ragdoll->transform());
    cameras->SetCameraTarget(hipsBone ? hipsBone : ragdoll->transform());
    if (canWakeUp) {
        if (CameraMode* mode = cameras->GetCurrentCameraMode()) mode->SetCameraConfigMode("Ragdoll");
    } else if (cameras->HasCameraMode(CameraMode::Type::Dead)) {
        cameras->SetMode(CameraMode::Type::Dead, false);
    }
}

// Returns the current hero to play after a knock-down; for anyone else it does nothing.
void Human::OnGetUp() {
    if (!IsCurrentHero()) return;
    if (CameraManager* cameras = CameraManager::Instance()) {
        CameraMode* mode = cameras->GetCurrentCameraMode();
        // Tested before the target is set below, which would hide the difference. The reset may
        // change the mode, so the current one is fetched anew afterwards.
        if (!mode || mode->Target.get() != transform()) cameras->ResetCameraMode();
        cameras->SetCameraTarget(transform());
        if (CameraMode* current = cameras->GetCurrentCameraMode()) current->SetCameraConfigMode("Default");
    }
    // Keeps only the heading, so that he stands upright however the body lay.
    transform()->set_rotation(Quaternion::Euler(0.0f, transform()->eulerAngles().y, 0.0f));
    StandClearOfWalls();
    set_enabled(true);
    if (AnimationController* controller = animController.get()) controller->ResetCollisionNormal();
}

// Tests the standing capsule against the colliders around it and slides the person sideways out of
// each one it overlaps.
void Human::StandClearOfWalls() {
    auto* capsule = GetComponent<CapsuleCollider>();
    if (!capsule) return;
    // A body that came to rest against a wall has its hips a bone's thickness from it, less
    // than the person is wide: he steps out of the wall as he stands up, not into it.
    const float radius = capsule->radius();
    // A capsule cannot be shorter than its two end spheres together.
    const float height = std::max(capsule->height(), radius * 2.0f);
    Vector3 position = transform()->position();
    const Vector3 middle = position + capsule->center();
    // The lower sphere a little above the feet, so that the ground itself is no wall.
    const Vector3 bottom = middle + Vector3::up * (radius - height * 0.5f + 0.05f);
    // With radius 0.3 and height 1.8 the sphere centres lie 0.55 below and 0.6 above the middle.
    const Vector3 top = middle + Vector3::up * (height * 0.5f - radius);
    for (Collider* wall :
         Physics::OverlapCapsule(bottom, top, radius, Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore)) {
        // The person's own colliders overlap the capsule too and are no walls.
        if (!wall || wall->transform()->IsChildOf(transform())) continue;
        // Taken anew for each wall, because an earlier one may already have moved the position.
        const Vector3 axis = position + capsule->center();
        Vector3 away = axis - wall->ClosestPoint(axis);
        // The push is level, so nobody is lifted or sunk into the ground.
        away.y = 0.0f;
        const float distance = away.magnitude();
        // Inside the wall to the axis: no side to step out to.
        if (distance < 1e-4f || distance >= radius) continue;
        // Leaves a gap of 0.01: with radius 0.3 and distance 0.1 the push is 0.21, which puts the
        // axis 0.31 from the wall.
        position += away * ((radius - distance + 0.01f) / distance);
    }
    if (position == transform()->position()) return;
    transform()->set_position(position);
    // The body is moved along with the transform so that physics works from the same place.
    if (Rigidbody* body = GetComponent<Rigidbody>()) body->set_position(position);
}

// Lays the model's pose on the ragdoll, matching bones by name level by level. A parent is placed
// before its children, since moving it carries them along. A ragdoll bone with no namesake in the
// model keeps its own local pose, and so does everything below it.
void Human::CopyTransformRecurse(Transform* model, Transform* ragdoll) {
    if (!model || !ragdoll) return;
    ragdoll->set_position(model->position());
    ragdoll->set_rotation(model->rotation());
    ragdoll->set_localScale(model->localScale());
    ragdoll->gameObject()->layer = LayerNumber;
    if (Rigidbody* body = ragdoll->GetComponent<Rigidbody>()) body->set_velocity(velocityDamage);
    for (int i = 0; i < ragdoll->childCount(); ++i) {
        Transform* child = ragdoll->GetChild(i);
        for (int j = 0; j < model->childCount(); ++j) {
            if (model->GetChild(j)->gameObject()->name == child->gameObject()->name) {
                CopyTransformRecurse(model->GetChild(j), child);
                // With several namesakes the first one counts.
                break;
            }
        }
    }
}

// Leaves money behind the body and at most one more thing in front of it.
void Human::DropPickup() {
    PickUpManager* pickups = PickUpManager::Instance();
    if (!pickups) return;
    const Vector3 position = transform()->position();
    const Vector3 forward = transform()->forward();
    // A drop that cannot be placed is logged; the death goes on.
    try {
        pickups->GenerateMoneyOnPoint(position - forward);
        HitEntity* hero = EntityManager::Instance().Player();
        // A hero low on health gets a health pack in place of ammunition.
        if (hero && hero->Health.Current <= MinPlayerHealthToHealthPack) {
            pickups->GenerateHealthPackOnPoint(position + forward, PickUpManager::HealthPackType::Random);
            return;
        }
        if (GetWeaponType() == WeaponArchetype::Ranged) {
            Weapon* weapon = weaponController ? weaponController->CurrentWeapon() : nullptr;
            if (weapon) pickups->GenerateBulletsOnPoint(position + forward, weapon->AmmoType);
        }
    } catch (const Failure& failure) {
        Debug::LogError(std::string("Human ") + gameObject()->name + ": " + failure.what());
    }
}

// Turns a hard enough contact into damage and a knock-down. A person without a wake-up prefab, or
// one in water, is not knocked at all.
void Human::OnCollisionEnter(const Collision& col) {
    if (!RagdollWakeUper || IsInWater || col.contactCount() == 0) return;
    const ContactPoint contact = col.GetContact(0);
    // The approach speed along the contact normal (the other body's velocity relative to
    // this one, against the normal pointing from it to this body): positive when the bodies
    // close in, negative when they move apart.
    float value = Vector3::Dot(col.relativeVelocity, contact.normal);
    GameObject* other = col.collider ? col.collider->gameObject() : nullptr;
    // Large moving objects weigh differently against people other than the hero.
    if (other && other->layer == bigDynamicLayerNumber && !IsHero()) value *= OnBigDynamicCollisionForceCounter;
    // A velocity along his own facing means the blow comes from behind; 0.2 takes in directions up
    // to about 78 degrees from straight ahead.
    if (Vector3::Dot(transform()->forward(), col.relativeVelocity.normalized()) > 0.2f)
        value *= OnBackCollisionRelativeForceCouter;
    // A contact that moves apart (the ground a hero takes off from) is no knock at all.
    if (value < OnCollisionKnockingTreshold) return;
    // The damage comes before the knock-down, so a deadly hit has already run its course when
    // OnCollisionSpecific looks at Dead.
    OnHit(DamageType::Collision, FindCollisionDriver(col), value * OnCollisionDamageCounter, contact.point,
          contact.normal.normalized(), 0.0f);
    OnCollisionSpecific(col);
}

bool Human::IsHero() const { return EntityManager::Instance().Player() == this; }

// A hit that killed has had its ragdoll dealt with by the death, so only a survivor is put on one
// that can wake.
void Human::OnCollisionSpecific(const Collision&) {
    if (!Dead && !RDCollInvul()) ReplaceOnRagdoll(true, false);
}

// Knocks down a person who is being carried along too fast. Speed is the level distance since the
// last check over the time between checks, so 6 units in 0.5 seconds is 12, and falling straight
// down counts as 0.
void Human::VelocityCheck() {
    const Vector3 position = transform()->position();
    Vector3 moved = position - lastPosition;
    moved.y = 0.0f;
    const float elapsed = slowUpdateProc ? slowUpdateProc->DeltaTime() : 1.0f;
    const float speed = elapsed > 0.0f ? moved.magnitude() / elapsed : 0.0f;
    // Stored even during the grace time, so that the first real check covers one interval and not
    // the whole wait.
    lastPosition = position;
    if (checkSpeedTimer > 0.0f) {
        checkSpeedTimer -= elapsed;
        return;
    }
    if (speed > MinVelocityToFall && !RDCollInvul()) ReplaceOnRagdoll(true, false);
}

// Looks in the one usual place only and gives null for a rig nested deeper, unlike FindHips.
Transform* Human::GetRagdollHips() const {
    GameObject* ragdoll = currentRagdoll.get();
    return ragdoll ? ragdoll->transform()->Find("metarig/hips") : nullptr;
}

// Found on first use and kept; null as long as there is no root model.
Transform* Human::GetHips() {
    if (!hips && rootModel) hips = rootModel->transform()->Find("metarig/hips");
    return hips.get();
}

Transform* Human::GetMetarig() {
    if (!metarig && rootModel) metarig = rootModel->transform()->Find("metarig");
    return metarig.get();
}

Transform* Human::GetHipsTransform(GameObject* model) { return model ? model->transform()->Find("metarig/hips") : nullptr; }

void Human::SetRootModel(GameObject* model) { rootModel = model; }

// Lets go of the ragdoll. One chosen by kind of damage goes back to the pool, or is just switched
// off if the pool does not take it; the shared one is only switched off, ready for the next use.
void Human::ClearCurrentRagdoll() {
    GameObject* ragdoll = currentRagdoll.get();
    if (ragdoll) {
        if (specificRagdoll_) {
            PoolManager* pool = PoolOrNone();
            if (!pool || !pool->ReturnToPool(ragdoll)) ragdoll->SetActive(false);
            specificRagdoll_ = nullptr;
        } else {
            ragdoll->SetActive(false);
        }
    }
    // The drowning component was added for this one use, so it must not stay on a ragdoll that
    // will serve again.
    if (RagdollDrowning* drowning = ragdollDrowning.get()) Destroy(drowning);
    ragdollDrowning = nullptr;
    currentRagdoll = nullptr;
}

// Counts its holders, so overlapping effects do not cancel one another: on, on, off leaves 1 and
// still protects. A surplus off stops at 0.
void Human::set_RDCollInvul(bool on) { rdCollInvulCount = on ? rdCollInvulCount + 1 : std::max(rdCollInvulCount - 1, 0); }

void Human::set_RDExpInvul(bool on) { rdExpInvulCount = on ? rdExpInvulCount + 1 : std::max(rdExpInvulCount - 1, 0); }

// Adds to or takes from both counts, so each on needs its own off.
void Human::set_RDFullInvul(bool on) {
    set_RDCollInvul(on);
    set_RDExpInvul(on);
}

// Empty hands, or no controller, count as melee.
WeaponArchetype Human::GetWeaponType() const {
    game::WeaponController* holder = weaponController.get();
    Weapon* weapon = holder ? holder->CurrentWeapon() : nullptr;
    if (!holder || !weapon) return WeaponArchetype::Melee;
    return weapon->Archetype;
}

RangedWeaponType Human::GetRangedWeaponType() const {
    game::WeaponController* holder = weaponController.get();
    auto* ranged = holder ? dynamic_cast<RangedWeapon*>(holder->CurrentWeapon()) : nullptr;
    return ranged ? ranged->RangedWeaponType : RangedWeaponType::None;
}

bool Human::ChangeTypeOfWeapon(WeaponArchetype type) {
    game::WeaponController* holder = weaponController.get();
    return holder && holder->ActivateWeaponByType(type);
}

// A weapon that is not ranged needs no ammunition and so passes.
bool Human::CheckWeaponAmmoExist() const {
    game::WeaponController* holder = weaponController.get();
    auto* ranged = holder ? dynamic_cast<RangedWeapon*>(holder->CurrentWeapon()) : nullptr;
    return !ranged || ranged->AmmoCount() > 0;
}

void Human::Aim(bool aim) {
    if (game::WeaponController* holder = weaponController.get()) {
        if (aim) holder->Aim();
        else holder->Hold();
    }
}

void Human::Attack() {
    if (game::WeaponController* holder = weaponController.get()) holder->Attack();
}

void Human::Attack(HitEntity* victim) {
    if (game::WeaponController* holder = weaponController.get()) holder->Attack(victim);
}

void Human::Attack(const Vector3& direction) {
    if (game::WeaponController* holder = weaponController.get()) holder->Attack(direction);
}

void Human::CheckReloadOnWakeUp() {
    if (game::WeaponController* holder = weaponController.get()) holder->CheckReloadOnWakeUp();
}

// Works out what the weapon in hand may do this step. The answer is written into one shared
// record, so a caller must read it before the next call overwrites it; every field is reset first
// so that nothing lingers from the last step.
game::AttackState& Human::UpdateAttackState(bool attack) {
    game::AttackState& state = *attackState;
    state.MeleeAttackState = MeleeAttackState::None;
    state.RangedAttackState = RangedAttackState::None;
    state.RangedWeaponType = RangedWeaponType::None;
    state.MeleeWeaponType = MeleeWeaponType::Hand;
    state.Aim = false;
    state.CanAttack = false;
    game::WeaponController* holder = weaponController.get();
    Weapon* weapon = holder ? holder->CurrentWeapon() : nullptr;
    auto* ranged = dynamic_cast<RangedWeapon*>(weapon);
    // Filled in even when no attack is asked for, so the type of gun is known while it is only
    // carried.
    if (ranged) state.RangedWeaponType = ranged->RangedWeaponType;
    if (!attack) return state;
    if (ranged) {
        state.Aim = true;
        state.RangedAttackState = ranged->GetRangedAttackState();
        // Aiming holds through every ranged state, a reload included, but only Shoot lets the shot
        // go.
        state.CanAttack = state.RangedAttackState == RangedAttackState::Shoot;
        return state;
    }
    auto* melee = dynamic_cast<MeleeWeapon*>(weapon);
    if (!melee) return state;
    state.MeleeWeaponType = melee->MeleeType;
    if (melee->IsOnCooldown()) {
        // Between swings the stance is kept while the attack itself is held back.
        state.MeleeAttackState = MeleeAttackState::Idle;
        state.Aim = true;
        return state;
    }
    state.MeleeAttackState = melee->GetMeleeAttackState();
    if (state.MeleeAttackState == MeleeAttackState::None || state.MeleeAttackState == MeleeAttackState::Idle)
        return state;
    state.CanAttack = true;
    state.Aim = true;
    return state;
}

// Names the driver as the one to blame. The vehicle status must sit on the struck collider's own
// object; anything else gives null, and the hit then has no owner.
HitEntity* Human::FindCollisionDriver(const Collision& col) const {
    Collider* other = col.collider.get();
    auto* status = other ? other->GetComponent<VehicleStatus>() : nullptr;
    return status ? status->GetVehicleDriver() : nullptr;
}

} // namespace game
