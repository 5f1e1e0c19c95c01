/*
 * Turns hits, collisions and sudden speed into damage, alarms and knock-downs for an NPC. A
 * collision strong enough becomes an ordinary OnHit, which alarms the surroundings and then
 * applies the damage; the slow update separately measures how fast the NPC is being moved. Both
 * paths end in OnCollisionSpecific, the hook for derived classes. Death runs through StatusDie,
 * which places the drop and then returns the NPC to the pool.
 */
#include "combat/npc/base_status_npc.h"

#include <cmath>

#include "combat/npc/base_npc.h"
#include "combat/registry/entity_manager.h"
#include "core/pool/pool_or_none.h"
#include "core/scenes/game_manager.h"
#include "progression/pickups/pick_up_manager.h"
#include "vehicles_traffic/status/vehicle_status.h"
#include "platform/frame/reset_hooks.h"

namespace game {

namespace {
// The layer numbers are looked up again after an engine reset, which forgets the layer names.
const ResetHook forgetLayerNumbers([] { BaseStatusNPC::bigDynamicLayerNumber = -1; });
} // namespace

// The slow updater, last position and timer are not copied; Awake and OnEnable set them up for the
// copy itself.
BaseStatusNPC::BaseStatusNPC(const BaseStatusNPC& other)
    : HitEntity(other), BaseNPC(other.BaseNPC), canDropEnergy(other.canDropEnergy), isTransformer(other.isTransformer) {}

void BaseStatusNPC::Awake() {
    HitEntity::Awake();
    if (!BaseNPC) BaseNPC = GetComponent<game::BaseNPC>();
    // The number is shared by all instances, so the name is looked up only while it is still
    // negative.
    if (bigDynamicLayerNumber < 0) bigDynamicLayerNumber = LayerMask::NameToLayer("BigDynamic");
    slowUpdateProc = std::make_unique<SlowUpdateProc>([this] { VelocityCheck(); }, 1.0f);
    lastPosition = transform()->position();
}

// A pooled NPC can reappear far from where it was last seen. Resetting the position and the grace
// time keeps that jump from being read as speed.
void BaseStatusNPC::OnEnable() {
    checkSpeedTimer = CheckSpeedTime;
    lastPosition = transform()->position();
}

void BaseStatusNPC::FixedUpdate() {
    if (slowUpdateProc) slowUpdateProc->ProceedOnFixedUpdate();
}

void BaseStatusNPC::Init() { Initialization(true); }

void BaseStatusNPC::DeInit() {}

void BaseStatusNPC::OnHit(DamageType damageType, HitEntity* owner, float damage, const Vector3& hitPos,
                          const Vector3& hitVector, float defenceReduction) {
    StatusHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
}

void BaseStatusNPC::StatusHit(DamageType damageType, HitEntity* owner, float damage, const Vector3& hitPos,
                              const Vector3& hitVector, float defenceReduction) {
    // The alarm goes out before the damage is applied; a hit without an owner alarms nobody.
    if (owner) EntityManager::Instance().OverallAlarm(owner, this, transform()->position(), AlarmShoutRange);
    ApplyHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
}

void BaseStatusNPC::OnDie() { StatusDie(); }

void BaseStatusNPC::StatusDie() {
    // A second call for the same death must neither drop again nor return the object again.
    if (Dead) return;
    BaseDie();
    // The drop is placed from the NPC's own transform, so it comes before the return to the pool.
    DropPickup();
    if (PoolManager* pool = PoolOrNone()) pool->ReturnToPool(gameObject());
}

void BaseStatusNPC::OnStatusAlarm(HitEntity* disturber) {
    if (game::BaseNPC* npc = BaseNPC.get()) npc->OnAlarm(disturber);
}

// Only the first contact counts. An approach of 4 along its normal gives 4, 12 against a
// BigDynamic object, and 24 if the relative velocity also points along the NPC's forward; with a
// threshold of 10, the first does nothing and the others hurt.
float BaseStatusNPC::CollisionValue(const Collision& col) const {
    if (col.contactCount() == 0) return 0.0f;
    const ContactPoint contact = col.GetContact(0);
    // The size of the approach along the contact normal: a knock always hurts.
    float value = std::fabs(Vector3::Dot(col.relativeVelocity, contact.normal));
    GameObject* other = col.collider ? col.collider->gameObject() : nullptr;
    if (other && other->layer == bigDynamicLayerNumber) value *= OnBigDynamicCollisionForceCounter;
    const Vector3 relative = col.relativeVelocity.normalized();
    // Both vectors have unit length, so 0.2 is a cosine: the angle to forward must be under about
    // 78 degrees.
    if (Vector3::Dot(transform()->forward(), relative) > 0.2f) value *= OnBackCollisionRelativeForceCouter;
    return value;
}

void BaseStatusNPC::OnCollisionEnter(const Collision& col) {
    if (col.contactCount() == 0) return;
    const float value = CollisionValue(col);
    if (std::fabs(value) < OnCollisionKnockingTreshold) return;
    const ContactPoint contact = col.GetContact(0);
    // The vehicle's driver is named as the owner, so the alarm turns on him; without a driver the
    // hit still hurts but raises no alarm.
    OnHit(DamageType::Collision, CollisionDriver(col), value * OnCollisionDamageCounter, contact.point,
          contact.normal.normalized(), 0.0f);
    OnCollisionSpecific(&col);
}

HitEntity* BaseStatusNPC::CollisionDriver(const Collision& col) const {
    Collider* other = col.collider.get();
    auto* status = other ? other->GetComponent<VehicleStatus>() : nullptr;
    return status ? status->GetVehicleDriver() : nullptr;
}

void BaseStatusNPC::VelocityCheck() {
    const Vector3 position = transform()->position();
    Vector3 moved = position - lastPosition;
    // Height is left out, so a straight drop does not count as speed.
    moved.y = 0.0f;
    const float elapsed = slowUpdateProc ? slowUpdateProc->DeltaTime() : 1.0f;
    const float speed = elapsed > 0.0f ? moved.magnitude() / elapsed : 0.0f;
    // Stored before the early return below, so the first real check measures one step and not the
    // whole grace time.
    lastPosition = position;
    if (checkSpeedTimer > 0.0f) {
        checkSpeedTimer -= elapsed;
        return;
    }
    // A move of 9 units in 1 s gives 9, above the limit of 8, and knocks the NPC down; no
    // collision is passed.
    if (speed > MinVelocityToFall) OnCollisionSpecific(nullptr);
}

void BaseStatusNPC::OnCollisionSpecific(const Collision*) {}

void BaseStatusNPC::DropPickup() {
    PickUpManager* pickups = PickUpManager::Instance();
    if (!pickups) return;
    const Vector3 point = transform()->position() + transform()->right();
    HitEntity* hero = EntityManager::Instance().Player();
    const GameManager* game = GameManager::Instance();
    const bool transformersGame = game && game->IsTransformersGame;
    // A drop that cannot be placed is logged; the death goes on.
    try {
        // With a maximum of 100, a hero at 25 or less gets a health pack and one above 25 gets
        // money or energy. Having no hero counts as healthy.
        if (!hero || hero->Health.Current > hero->Health.Max * MinPlayerHealthProcentForHealthPack) {
            // In a transformers game an NPC that is not a transformer drops nothing here; in any
            // other game both kinds drop money.
            if (isTransformer && transformersGame) pickups->GenerateEnergyOnPoint(point);
            else if (!transformersGame) pickups->GenerateMoneyOnPoint(point);
        } else {
            pickups->GenerateHealthPackOnPoint(point, PickUpManager::HealthPackType::Random);
        }
    } catch (const Failure& failure) {
        Debug::LogError(std::string("BaseStatusNPC ") + gameObject()->name + ": " + failure.what());
    }
}

} // namespace game
