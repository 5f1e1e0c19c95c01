/*
 * Holds what the kinds of projectile share: starting a flight, guarding it, damaging what was
 * touched, setting off the blast and ending it. A derived Init goes through BeginFlight, its
 * FixedUpdate through GuardFlight and its DeInit through EndFlight. Damage and blast read
 * currentOwner, so both must come before EndFlight clears it.
 */
#include "combat/projectiles/projectile.h"

#include <cmath>

#include "character/damage/hit_entity.h"
#include "combat/explosions/explosion.h"
#include "core/pool/pool_or_none.h"

namespace game {

// The 0 overwrites ExplosionDamage, while the -1 leaves ProjectileDamage as it is.
void Projectile::Init(HitEntity* projectileOwner) { Init(projectileOwner, 0.0f, -1.0f, DamageType::Explosion, 0.0f); }

void Projectile::BeginFlight(HitEntity* projectileOwner, float explosionMaxDamage, float projectileDamage,
                             DamageType damageType, float damageReduction) {
    currentOwner = projectileOwner;
    HitDamageType = damageType;
    DefenceIgnorance = std::isfinite(damageReduction) ? damageReduction : 0.0f;
    if (explosionMaxDamage != -1.0f && std::isfinite(explosionMaxDamage)) ExplosionDamage = explosionMaxDamage;
    if (projectileDamage != -1.0f && std::isfinite(projectileDamage)) ProjectileDamage = projectileDamage;
    flightTime_ = 0.0f;
    inFlight_ = true;
}

Rigidbody* Projectile::Body() { return GetComponent<Rigidbody>(); }

void Projectile::EndFlight() {
    inFlight_ = false;
    flightTime_ = 0.0f;
    if (Trail) Trail->SetActive(false);
    if (Rigidbody* body = Body()) {
        // The body is reused, so leftover speed or spin would carry into the next flight.
        body->set_velocity(Vector3::zero);
        body->set_angularVelocity(Vector3::zero);
    }
    currentOwner = nullptr;
    PoolManager* pool = PoolOrNone();
    // A copy no pool holds (a placed one, or a test's) is switched off instead.
    if (!pool || !pool->ReturnToPool(gameObject())) gameObject()->SetActive(false);
}

bool Projectile::GuardFlight() {
    if (!inFlight_) return false;
    flightTime_ += Time::fixedDeltaTime;
    const Vector3 position = transform()->position();
    // The finite checks are needed because NaN compares false with MinHeight and would slip past
    // the height test.
    if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z) ||
        position.y < MinHeight) {
        Debug::LogWarning("Projectile " + gameObject()->name + " left the world; it is taken back unexploded");
        DeInit();
        return true;
    }
    if (flightTime_ >= MaxLifeTime) {
        // onHit is the derived class's own way of going off, so a timed-out shot explodes as its
        // kind does.
        onHit();
        return true;
    }
    return false;
}

void Projectile::HitTouched(const Collision& collision, DamageType damageType, float reduction) {
    HitEntity* entity = nullptr;
    // The collider's own object is asked first, so a hit on a child part with its own HitEntity
    // goes to that part and not to the body that carries it.
    if (Collider* collider = collision.collider.get()) entity = collider->GetComponent<HitEntity>();
    if (!entity && collision.gameObject) entity = collision.gameObject->GetComponent<HitEntity>();
    if (!entity) return;
    const ContactPoint contact = collision.GetContact(0);
    entity->OnHit(damageType, currentOwner.get(), ProjectileDamage, contact.point, contact.normal, reduction);
}

void Projectile::Explode(float damage, float range, float force, bool withForce) {
    GameObject* prefab = ExplosionPrefab.get();
    if (!prefab) {
        Debug::LogWarning("Projectile " + gameObject()->name + " has no explosion to set off");
        return;
    }
    PoolManager* pool = PoolOrNone();
    GameObject* blastObject = nullptr;
    // A pool failure is only logged, so the caller still goes on to end the flight.
    try {
        blastObject = pool ? pool->GetFromPool(prefab, transform()->position(), Quaternion::identity) : nullptr;
    } catch (const Failure& failure) {
        Debug::LogWarning("Projectile " + gameObject()->name + ": " + failure.what());
    }
    Explosion* blast = blastObject ? blastObject->GetComponent<Explosion>() : nullptr;
    if (!blast) {
        Debug::LogWarning("Projectile " + gameObject()->name + ": no explosion could be taken from the pool");
        return;
    }
    if (withForce) blast->Init(currentOwner.get(), damage, range, force);
    else blast->Init(currentOwner.get(), damage, range);
}

} // namespace game
