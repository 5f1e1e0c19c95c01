/*
 * Ends a flight by leaving a lasting area where the projectile struck. A contact and onHit both
 * lead to Impact, which sets off the blast, takes and activates the area, then calls DeInit;
 * DeInit books the area's return and ends the projectile's own flight, so the area outlives it.
 */
#include "combat/projectiles/effect_area_projectile.h"

#include "combat/effects/effect_area.h"
#include "core/pool/pool_or_none.h"

namespace game {

void EffectAreaProjectile::OnProjectileCollision(const Collision& collision) {
    if (!inFlight_) return;
    HitTouched(collision, HitDamageType, DefenceIgnorance);
    Impact(collision.impulse);
}

void EffectAreaProjectile::onHit() {
    if (!inFlight_) return;
    Impact(Vector3::up);
}

void EffectAreaProjectile::Impact(const Vector3& up) {
    Explode(ExplosionDamage, ExplosionRange, 0.0f, false);
    // Refs from a previous flight are dropped here, or the DeInit below would book that old area
    // again when no new one is taken.
    effectArea = nullptr;
    effectAreaScript = nullptr;
    PoolManager* pool = PoolOrNone();
    if (pool && AreaEffectPrefab) {
        const Vector3 at = transform()->position();
        const Vector3 toOrigin = Vector3::zero - at;
        // LookRotation needs usable directions: a near-zero impulse falls back to world up, and a
        // strike at the world origin to identity.
        const Vector3 upwards = up.sqrMagnitude() > 1e-8f ? up : Vector3::up;
        const Quaternion facing = toOrigin.sqrMagnitude() > 1e-8f ? Quaternion::LookRotation(toOrigin, upwards)
                                                                  : Quaternion::identity;
        try {
            effectArea = pool->GetFromPool(AreaEffectPrefab.get(), at, facing);
        } catch (const Failure& failure) {
            Debug::LogWarning("Projectile " + gameObject()->name + ": " + failure.what());
        }
        if (effectArea) effectAreaScript = effectArea->GetComponent<EffectArea>();
        if (EffectArea* area = effectAreaScript.get()) area->Activate(currentOwner.get());
    } else if (!AreaEffectPrefab) {
        Debug::LogWarning("Projectile " + gameObject()->name + " has no effect area to leave");
    }
    DeInit();
}

void EffectAreaProjectile::DeInit() {
    if (GameObject* area = effectArea.get()) {
        // With an EffectDuration of 10 and the default delay of 5, the area goes back after 15
        // seconds; without a script, after 5.
        const float duration = effectAreaScript ? effectAreaScript->EffectDuration : 0.0f;
        if (PoolManager* pool = PoolOrNone()) pool->ReturnToPoolWithDelay(area, duration + ReturnToPoolDelay);
    }
    EndFlight();
}

} // namespace game
