/*
 * Carries the health of a knocked-down body and takes damage for it through receivers placed on
 * chosen bones. Init collects the bodies and sets up the receivers, whose hits arrive in OnHit and
 * are then reported to the wake-upper. CheckWakeUpAbility starts a coroutine that looks at the
 * bones about once a second and asks the wake-upper to begin the get-up when they are still. OnDie
 * tells the original entity and, for an NPC, ends the ragdoll, which leads back to DeInit here.
 */
#include "combat/ragdolls/ragdoll_status.h"

#include <algorithm>
#include <cstring>

#include "character/sensors/character_water_sensor.h"
#include "combat/ragdolls/ragdoll_damage_reciever.h"
#include "combat/ragdolls/ragdoll_wake_uper.h"
#include "combat/registry/entity_manager.h"
#include "core/pool/pool_or_none.h"

namespace game {

void RagdollStatus::Init(float maxHp, float currentHp, const game::Defence& newDefence, GameObject* rootObject,
                         game::Faction newFaction) {
    // A ragdoll taken again without having been ended (the hero's, cleared at his
    // resurrection) first lets go of its receivers and chest sensor, so it never holds two.
    if (!damageRecievers.empty()) DeInit();
    mainRootObject = rootObject;
    EntityManager::Instance().RegisterLivingRagdoll(this);
    if (!wakeUper) wakeUper = GetComponent<RagdollWakeUper>();
    Health.Setup(currentHp, maxHp);
    Health.Max = maxHp;
    // The inner max keeps the range valid for a negative maxHp, as std::clamp needs a low bound
    // that is not above the high one. With maxHp 100, a currentHp of 120 becomes 100.
    Health.Current = std::clamp(currentHp, 0.0f, std::max(maxHp, 0.0f));
    Defence.Set(newDefence);
    Faction = newFaction;
    // The same ragdoll can be used again after a death. If Dead stayed set, WakeUpCheck would quit
    // and OnDie would ignore the next death.
    Dead = false;
    RagdollWakeUper* wake = wakeUper.get();
    canNotWakeUpSpeed = wake && wake->IsPlayer() ? CanNotWakeUpSpeedPlayer : CanNotWakeUpSpeedNpc;
    rigidbodies.clear();
    // Receivers are made only for bodies in this list, so a null rootObject leaves the ragdoll
    // without any.
    if (rootObject)
        for (Rigidbody* body : rootObject->GetComponentsInChildren<Rigidbody>(true)) rigidbodies.emplace_back(body);
    if (CharacterWaterSensor* sensor = WaterSensor.get()) sensor->Init(this);

    PoolManager* pool = PoolOrNone();
    for (const Ref<Rigidbody>& ref : rigidbodies) {
        Rigidbody* body = ref.get();
        if (!body) continue;
        const std::string& boneName = body->gameObject()->name;
        // The bone name must match exactly. A body with another name gets no receiver, but
        // ApplyForce still pushes it.
        const bool sourced = std::any_of(std::begin(SourcedBonesNames), std::end(SourcedBonesNames),
                                         [&](const char* name) { return boneName == name; });
        if (!sourced) continue;
        RagdollDamageReciever* reciever = body->GetComponent<RagdollDamageReciever>();
        if (!reciever) reciever = body->gameObject()->AddComponent<RagdollDamageReciever>();
        damageRecievers.emplace_back(reciever);
        reciever->RdStatus = this;
        reciever->Faction = newFaction;
        reciever->set_NPCShootVectorOffset(Vector3::zero);
        reciever->rootParent = rootObject ? rootObject->transform() : nullptr;
        reciever->rigidBody = body;
        reciever->DamageMultiplier = boneName == HeadName ? HeadDamageMultiplier : DefaultDamageMultiplier;
        if (boneName == ChestName && BoneSource) {
            GameObject* sensor = pool ? pool->GetFromPool(BoneSource.get()) : nullptr;
            if (!sensor) break;
            // The local pose is cleared after the parent is set, so the sensor sits exactly on the
            // chest wherever it was before.
            sensor->transform()->SetParent(body->transform());
            sensor->transform()->set_localPosition(Vector3::zero);
            sensor->transform()->set_localRotation(Quaternion::identity);
            reciever->RecieverSensor = sensor;
        }
    }
}

void RagdollStatus::CheckWakeUpAbility() {
    if (!gameObject()->activeInHierarchy()) return;
    StartCoroutine(WakeUpCheck());
}

// A missing body still adds an entry, which keeps the indexes in step with damageRecievers;
// LiesStill relies on that.
void RagdollStatus::RememberBonePositions() {
    checkedPositions.clear();
    for (const Ref<RagdollDamageReciever>& reciever : damageRecievers) {
        Rigidbody* body = reciever ? reciever->rigidBody.get() : nullptr;
        checkedPositions.push_back(body ? body->position() : Vector3::zero);
    }
    checkedAt = Time::time;
}

// With the NPC limit of 0.1, a bone trembling at 0.4 still passes if it is within 0.1 of its old
// place after one second. Missing receivers are skipped, so an empty list counts as still.
bool RagdollStatus::LiesStill() const {
    const float elapsed = Time::time - checkedAt;
    for (size_t i = 0; i < damageRecievers.size(); ++i) {
        RagdollDamageReciever* reciever = damageRecievers[i].get();
        if (!reciever || reciever->Magnitude() <= canNotWakeUpSpeed) continue;
        // A bone wedged between two colliders (a shin driven into the seam under a kerb's slab)
        // trembles in place for ever: it counts as still when it has not got anywhere since the
        // last check, as slowly as a still body moves.
        Rigidbody* body = reciever->rigidBody.get();
        // With no earlier position or no time passed there is nothing to compare, so a fast bone
        // counts as moving.
        if (!body || i >= checkedPositions.size() || elapsed <= 0.0f) return false;
        if (Vector3::Distance(body->position(), checkedPositions[i]) > canNotWakeUpSpeed * elapsed) return false;
    }
    return true;
}

Routine RagdollStatus::WakeUpCheck() {
    RememberBonePositions();
    co_await WaitForSeconds(BeginCheckWakeUpAbilityTime);
    while (true) {
        RagdollWakeUper* wake = wakeUper.get();
        // A body that died while down never gets up.
        if (!wake || Dead) co_return;
        // This must come before the positions are stored again, or each distance would be measured
        // from the present place and come out as zero.
        const bool still = LiesStill();
        RememberBonePositions();
        if (still) {
            wake->SetRagdollWakeUpStatus(true);
            co_return;
        }
        // TryWakeup can damage this very status, which is why Dead is tested again after the wait.
        wake->TryWakeup();
        co_await WaitForSeconds(CheckWakeUpAbilityPeriod);
    }
}

void RagdollStatus::ApplyForce(Rigidbody* appliedBodyPart, const Vector3& force) {
    for (const Ref<Rigidbody>& ref : rigidbodies) {
        Rigidbody* body = ref.get();
        if (!body) continue;
        // VelocityChange ignores mass, so light and heavy bones gain the same speed and the body
        // moves as a whole, with the struck bone half as fast again.
        body->AddForce(body == appliedBodyPart ? force * ToSpecificBodyForceCounter : force, ForceMode::VelocityChange);
    }
}

void RagdollStatus::DeInit() {
    for (const Ref<RagdollDamageReciever>& ref : damageRecievers) {
        if (RagdollDamageReciever* reciever = ref.get()) {
            // The receiver gives its sensor back here, so this has to happen before it is
            // destroyed.
            reciever->DeInit();
            Destroy(reciever);
        }
    }
    damageRecievers.clear();
    rigidbodies.clear();
    EntityManager::Instance().UnregisterRagdoll(this);
}

void RagdollStatus::OnHit(DamageType damageType, HitEntity* owner, float damage, const Vector3& hitPos,
                          const Vector3& hitVector, float defenceReduction) {
    RagdollWakeUper* wake = wakeUper.get();
    HitEntity* origin = wake ? wake->OriginHitEntity() : nullptr;
    // Copied before the damage is applied, so the original entity already has it if this hit
    // proves fatal.
    if (origin) origin->KilledByAbillity = KilledByAbillity;
    ApplyHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
    // Passes on the amount as it came into OnHit. For the player it is taken from his own health;
    // an NPC that is animated again falls back into the ragdoll.
    if (wake) wake->OnHealthChange(damage);
}

void RagdollStatus::OnDie() {
    if (Dead) return;
    // Set before the calls below, so that if the death of the original entity leads back here, the
    // second call returns at once.
    Dead = true;
    RagdollWakeUper* wake = wakeUper.get();
    HitEntity* origin = wake ? wake->OriginHitEntity() : nullptr;
    if (origin) {
        origin->KilledByAbillity = KilledByAbillity;
        origin->Die(LastHitOwner.get());
    }
    if (wake && !wake->IsPlayer()) wake->DeInitRagdoll(true, true, false);
}

void RagdollStatus::Drowning(float waterDepth, float) {
    // Comes before the Dead test, so an NPC body that was dead already is still set floating.
    if (RagdollWakeUper* wake = wakeUper.get()) wake->Drowning(waterDepth);
    if (Dead) return;
    OnDie();
    for (const Ref<Rigidbody>& ref : rigidbodies) {
        if (Rigidbody* body = ref.get()) {
            body->set_velocity(Vector3::zero);
            body->set_angularVelocity(Vector3::zero);
        }
    }
}

} // namespace game
