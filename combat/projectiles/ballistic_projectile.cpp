/*
 * Starts a physics-driven shot, sets off its blast on first contact or on request, and hands it
 * back to the pool. Init works out the blast values and switches on the trails, FixedUpdate runs
 * only the shared lifetime and height guard, and a contact damages what was touched before onHit
 * explodes and DeInit ends the flight. That order matters, since ending the flight clears the
 * owner that the damage and the blast are credited to.
 */
#include "combat/projectiles/ballistic_projectile.h"

#include "character/hero/player.h"
#include "core/pool/pool_or_none.h"
#include "progression/stats/stats_manager.h"

namespace game {

namespace {

// The hero's explosion stat (1 at no upgrade); 1 when there is no stats manager.
float HeroExplosionStat(StatsList stat) {
    StatsManager* stats = StatsManager::Instance();
    return stats ? stats->GetPlayerStat(stat) : 1.0f;
}

} // namespace

void BallisticProjectile::Init(HitEntity* projectileOwner, float explosionMaxDamage, float projectileDamage,
                               DamageType damageType, float damageReduction) {
    BeginFlight(projectileOwner, explosionMaxDamage, projectileDamage, damageType, damageReduction);
    // BeginFlight may replace ExplosionDamage, so it runs first. The hero's multiplier goes into
    // separate fields: 100 at a stat of 1.5 gives 150 here while ExplosionDamage stays 100, and a
    // reused copy is not scaled twice.
    finalExplosionDamage = ExplosionDamage;
    finalExplosionForce = ExplosionForce;
    if (dynamic_cast<Player*>(projectileOwner)) {
        finalExplosionDamage *= HeroExplosionStat(StatsList::ExplosionDamageMult);
        finalExplosionForce *= HeroExplosionStat(StatsList::ExplosionForceMult);
    }
    if (Trail) Trail->SetActive(true);
    if (DetachedTrail) AttachDetachedTrail();
}

void BallisticProjectile::AttachDetachedTrail() {
    PoolManager* pool = PoolOrNone();
    if (!pool) return;
    GameObject* trail = pool->GetFromPool(DetachedTrail.get());
    if (!trail) return;
    trail->transform()->SetParent(transform(), false);
    trail->transform()->set_localPosition(Vector3::zero);
    trail->transform()->set_localRotation(Quaternion::identity);
    if (auto* particles = trail->GetComponent<ParticleSystem>()) particles->Play();
    // The callback holds a Ref rather than the raw pointer, so smoke destroyed during the flight
    // reads as null there.
    Ref<GameObject> trailRef = trail;
    const float lifeTime = DetachedTrailLifeTime;
    // When the projectile goes back, the smoke stays where it is and fades out on its own.
    pool->AddBeforeReturnEvent(gameObject(), PoolEventProcessor::PoolEvent([trailRef, lifeTime](GameObject*) {
        GameObject* smoke = trailRef.get();
        PoolManager* manager = PoolOrNone();
        if (!smoke || !manager) return;
        smoke->transform()->SetParent(nullptr, true);
        if (auto* particles = smoke->GetComponent<ParticleSystem>()) particles->Stop();
        manager->AddBeforeReturnEvent(smoke, PoolEventProcessor::PoolEvent([](GameObject* object) {
            if (!object) return;
            if (auto* particles = object->GetComponent<ParticleSystem>()) particles->Clear();
        }));
        manager->ReturnToPoolWithDelay(smoke, lifeTime);
    }));
}

void BallisticProjectile::FixedUpdate() { GuardFlight(); }

void BallisticProjectile::OnProjectileCollision(const Collision& collision) {
    // A further contact after the flight has ended must not deal damage or explode again.
    if (!inFlight_) return;
    HitTouched(collision, HitDamageType, DefenceIgnorance);
    onHit();
}

void BallisticProjectile::onHit() {
    if (!inFlight_) return;
    Explode(finalExplosionDamage, ExplosionRange, finalExplosionForce, true);
    DeInit();
}

void BallisticProjectile::DeInit() { EndFlight(); }

} // namespace game
