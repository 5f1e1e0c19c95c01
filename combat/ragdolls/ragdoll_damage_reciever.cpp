/*
 * Turns hits and physical knocks on one bone into damage on the RagdollStatus that owns it. The
 * status fills in the links and the multiplier, and calls DeInit before it destroys the component.
 * With RdStatus empty, OnHit and OnCollisionEnter do nothing. A direct hit also pushes the bodies
 * of the ragdoll, while a collision reports its damage without a push.
 */
#include "combat/ragdolls/ragdoll_damage_reciever.h"

#include <algorithm>
#include <cmath>

#include "combat/ragdolls/ragdoll_state.h"
#include "combat/ragdolls/ragdoll_status.h"
#include "combat/ragdolls/ragdoll_wake_uper.h"
#include "core/pool/pool_or_none.h"
#include "core/layers.h"
#include "platform/frame/reset_hooks.h"

namespace game {

namespace {
// The layer numbers are looked up again after an engine reset, which forgets the layer names.
const ResetHook forgetLayerNumbers([] {
    RagdollDamageReciever::terrainLayerNumber = -1;
    RagdollDamageReciever::staticObjectLayerNumber = -1;
    RagdollDamageReciever::complexStaticObjectLayerNumber = -1;
    RagdollDamageReciever::WaterLayerNumber = -1;
});
} // namespace

void RagdollDamageReciever::Awake() {
    HitEntity::Awake();
    // One negative number stands for all four, since they are reset together and looked up
    // together.
    if (terrainLayerNumber < 0) {
        terrainLayerNumber = LayerMask::NameToLayer("Terrain");
        staticObjectLayerNumber = LayerMask::NameToLayer("SimpleStaticObject");
        complexStaticObjectLayerNumber = LayerMask::NameToLayer("ComplexStaticObject");
        WaterLayerNumber = LayerMask::NameToLayer("Water");
    }
}

float RagdollDamageReciever::Magnitude() const {
    Rigidbody* body = rigidBody.get();
    return body ? body->velocity().magnitude() : 0.0f;
}

void RagdollDamageReciever::OnHit(DamageType damageType, HitEntity* owner, float damage, const Vector3& hitPos,
                                  const Vector3& hitVector, float defenceReduction) {
    RagdollStatus* status = RdStatus.get();
    if (!status) return;
    status->OnHit(damageType, owner, damage * DamageMultiplier, hitPos, hitVector, defenceReduction);
    // The push uses the damage before the multiplier, capped at 15 and divided by 20. A hit of 30
    // gives 15 / 20 = 0.75, which ApplyForce raises to 1.125 for this bone.
    if (Rigidbody* body = rigidBody.get())
        status->ApplyForce(body, hitVector.normalized() * (std::min(damage, MaxVelocityCounter) / AppliedForceReducer));
    SpecifficEffect(hitPos);
}

void RagdollDamageReciever::OnCollisionEnter(const Collision& col) {
    RagdollStatus* status = RdStatus.get();
    if (!status || col.contactCount() == 0 || !col.collider) return;
    Transform* otherTransform = col.collider->transform();
    Transform* root = rootParent.get();
    // Bones of one body knock against each other as it tumbles, and those contacts must not hurt
    // it.
    if (root && (otherTransform == root || otherTransform->IsChildOf(root))) return;
    const int layer = col.collider->gameObject()->layer;
    const bool staticLayer =
        layer == terrainLayerNumber || layer == staticObjectLayerNumber || layer == complexStaticObjectLayerNumber;
    if (staticLayer) {
        // Ground and static objects hurt only a body that is still lying, so touching them while
        // getting up costs nothing.
        RagdollWakeUper* wake = status->wakeUper.get();
        if (!wake || wake->CurrentState != RagdollState::Ragdolled) return;
    }
    const ContactPoint contact = col.GetContact(0);
    // The size of the approach along the normal: a knock hurts, never heals.
    const float damage = std::fabs(Vector3::Dot(col.relativeVelocity, contact.normal));
    // The speed into the surface is the damage itself, without DamageMultiplier. Falling straight
    // at 8 gives 8; sliding at 8 with 2 of it into the floor gives 2, which is under 6 and
    // dropped.
    if (damage < OnCollisionKnockingTreshold) return;
    if (status->Faction == Faction::Player && layer == layers::BigDynamic) return;
    status->OnHit(DamageType::Collision, nullptr, damage, contact.point, contact.normal, 0.0f);
}

void RagdollDamageReciever::DeInit() {
    if (GameObject* sensor = RecieverSensor.get()) {
        PoolManager* pool = PoolOrNone();
        if (!pool || !pool->ReturnToPool(sensor)) Destroy(sensor);
    }
    RecieverSensor = nullptr;
    // With the status gone, any later hit or contact returns early.
    RdStatus = nullptr;
}

} // namespace game
