#pragma once
// A projectile that flies under physics from its launch velocity and explodes on its first
// contact: a grenade, a tank shell, an unguided rocket. Its blast is scaled by the hero's
// explosion stats when the hero fired it.
#include "combat/projectiles/projectile.h"

namespace game {

class BallisticProjectile : public Projectile {
    COMPONENT(BallisticProjectile)
public:
    // editor values
    Ref<GameObject> DetachedTrail;       // a smoke emitter that lingers after the blast
    float DetachedTrailLifeTime = 2.0f;

    // run-time state
    float finalExplosionDamage = 0.0f;
    float finalExplosionForce = 0.0f;

    using Projectile::Init;
    void Init(HitEntity* projectileOwner, float explosionMaxDamage, float projectileDamage, DamageType damageType,
              float damageReduction) override;
    void onHit() override;
    void DeInit() override;

    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override { OnProjectileCollision(collision); }

protected:
    // The contact handler (an effect-area projectile spreads its area instead).
    virtual void OnProjectileCollision(const Collision& collision);

private:
    void AttachDetachedTrail();
};

} // namespace game
