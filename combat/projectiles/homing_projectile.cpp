/*
 * Flies a rocket in one of two ways: by physics, or by setting its position each fixed step along
 * two straight legs. A guided launch calls Init with a position or an entity first and the full
 * Init second, which supplies owner and damage without restarting the flight; the full Init alone
 * starts the physics flight. FixedUpdate picks the branch from the flags, which Prepare and DeInit
 * reset so that a pooled copy does not carry them over.
 */
#include "combat/projectiles/homing_projectile.h"

#include <cmath>

#include "character/damage/hit_entity.h"
#include "combat/ragdolls/body_part_damage_reciever.h"
#include "platform/physics/sphere_collider.h"

namespace game {

// Records startPosition and zeroes the body's velocity, so the rocket must be placed before Init,
// and a launch velocity for the simple flight must be set after it.
void HomingProjectile::Prepare() {
    if (Rigidbody* body = Body()) {
        body->set_velocity(Vector3::zero);
        body->set_angularVelocity(Vector3::zero);
    }
    if (Trail) Trail->SetActive(true);
    SetCollider(false);
    startPosition = transform()->position();
    homingStep = 0.0f;
    homingToTarget = false;
    haveTarget = false;
    havePosition = false;
    isSimple = false;
    currentTarget = nullptr;
}

void HomingProjectile::SetCollider(bool on) {
    if (auto* sphere = GetComponent<SphereCollider>()) sphere->set_enabled(on);
}

void HomingProjectile::StartFirstLeg() {
    Transform* self = transform();
    // With the default FirstPoint the leg is 5 up and 5 ahead, about 7.07 units, or 0.7 seconds at
    // Speed 10.
    currentTargetPos = self->position() + self->right() * FirstPoint.x + self->up() * FirstPoint.y +
                       self->forward() * FirstPoint.z;
    homingStep = 0.0f;
    homingToFirstPos = true;
}

void HomingProjectile::Init(HitEntity* projectileOwner, float explosionMaxDamage, float projectileDamage,
                            DamageType damageType, float damageReduction) {
    // Called after a guided Init it keeps the guided flight; alone it starts the simple one.
    const bool guided = inFlight_ && !isSimple && (haveTarget || havePosition || homingToFirstPos);
    if (!guided) {
        Prepare();
        isSimple = true;
        havePosition = true;
        homingToFirstPos = true;
    }
    BeginFlight(projectileOwner, explosionMaxDamage, projectileDamage, damageType, damageReduction);
}

void HomingProjectile::Init(const Vector3& targetPosition) {
    Prepare();
    StartFirstLeg();
    endPosition = targetPosition;
    havePosition = true;
    inFlight_ = true;
    flightTime_ = 0.0f;
}

void HomingProjectile::Init(HitEntity* target) {
    Prepare();
    StartFirstLeg();
    // A body part is swapped for the entity it reroutes to, so the later Dead check and aim point
    // are that entity's.
    if (auto* part = dynamic_cast<BodyPartDamageReciever*>(target))
        if (part->RerouteEntity) target = part->RerouteEntity.get();
    currentTarget = target;
    haveTarget = target != nullptr;
    if (target) endPosition = target->transform()->position() + target->NPCShootVectorOffset();
    inFlight_ = true;
    flightTime_ = 0.0f;
}

void HomingProjectile::FaceTowards(const Vector3& point) {
    const Vector3 direction = point - transform()->position();
    if (direction.sqrMagnitude() > 1e-8f) transform()->set_rotation(Quaternion::LookRotation(direction));
}

// Position is measured from the leg's start, not from the last step: on a 20 unit leg at Speed 10,
// one second makes homingStep 10 and t 0.5. The length is worked out anew each call because the
// aim can move, and a zero length counts as arrived instead of dividing by zero.
bool HomingProjectile::MoveAlongLeg(const Vector3& aim, float reach) {
    homingStep += Time::fixedDeltaTime * Speed;
    const float length = Vector3::Distance(startPosition, aim);
    const float t = length > 0.0f ? homingStep / length : 1.0f;
    transform()->set_position(Vector3::Lerp(startPosition, aim, t));
    return Vector3::Distance(transform()->position(), aim) <= reach;
}

void HomingProjectile::FixedUpdate() {
    if (GuardFlight()) return;
    if (!inFlight_) return;
    if (isSimple) {
        if (Vector3::Distance(transform()->position(), startPosition) >= SimpleColliderDistance) SetCollider(true);
        return;
    }
    if (homingToFirstPos) {
        FaceTowards(currentTargetPos);
        if (MoveAlongLeg(currentTargetPos, FirstPointReach)) {
            homingToFirstPos = false;
            homingToTarget = true;
            // The second leg needs its own origin and a zero step, or t would start part-way along
            // it.
            startPosition = transform()->position();
            homingStep = 0.0f;
            SetCollider(true);
        }
        return;
    }
    if (!homingToTarget) return;
    if (haveTarget) {
        HitEntity* target = currentTarget.get();
        if (!target || target->Dead || !target->gameObject()->activeInHierarchy()) {
            // The target is gone: fly on to where it was last seen and explode there.
            haveTarget = false;
            havePosition = true;
            currentTarget = nullptr;
        } else {
            endPosition = target->transform()->position() + target->NPCShootVectorOffset();
            FaceTowards(endPosition);
            // The result is ignored: a rocket following an entity goes off by contact or by the
            // lifetime guard, not by arrival.
            MoveAlongLeg(endPosition, 0.0f);
            return;
        }
    }
    if (havePosition) {
        FaceTowards(endPosition);
        if (MoveAlongLeg(endPosition, EndPositionReach)) {
            // Sent at a position, it goes off when it gets there.
            havePosition = false;
            onHit();
        }
    }
}

void HomingProjectile::OnCollisionEnter(const Collision& collision) {
    if (!inFlight_) return;
    HitTouched(collision, DamageType::Explosion, 0.0f);
    onHit();
}

void HomingProjectile::onHit() {
    if (!inFlight_) return;
    Explode(ExplosionDamage, ExplosionRange, 0.0f, false);
    DeInit();
}

void HomingProjectile::DeInit() {
    SetCollider(false);
    homingToFirstPos = homingToTarget = haveTarget = havePosition = isSimple = false;
    currentTarget = nullptr;
    homingStep = 0.0f;
    EndFlight();
}

} // namespace game
