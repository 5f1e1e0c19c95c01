#pragma once
// A pooled shot that flies instead of casting: a grenade, a rocket, an energy ball. It carries
// its own damage on contact and the explosion it sets off, and goes back to its pool when it
// has exploded. Every projectile also ends by itself when it has flown MaxLifeTime seconds or
// fallen below MinHeight, so none flies for ever.
#include "character/damage/damage_types.h"
#include "character/damage/hit_entity.h"
#include "core/game.h"

namespace game {


class Projectile : public Behaviour {
    COMPONENT(Projectile)
public:
    // editor values
    Ref<GameObject> ExplosionPrefab;     // the template of the blast it sets off
    Ref<GameObject> Trail;               // switched on while it flies
    float ExplosionRange = 5.0f;
    float ExplosionDamage = 100.0f;
    float ExplosionForce = 500.0f;
    float ProjectileDamage = 0.0f;
    DamageType HitDamageType = DamageType::Explosion;
    float DefenceIgnorance = 0.0f;
    float MaxLifeTime = 15.0f;           // explodes where it is after this long in flight
    float MinHeight = -50.0f;            // below this it has left the world: back to the pool

    // Sets the projectile off where it is.
    virtual void onHit() = 0;
    // Init(owner, 0, -1, Explosion, 0).
    virtual void Init(HitEntity* projectileOwner);
    // explosionMaxDamage and projectileDamage of -1 keep the template's values.
    virtual void Init(HitEntity* projectileOwner, float explosionMaxDamage, float projectileDamage,
                      DamageType damageType, float damageReduction) = 0;
    virtual void DeInit() = 0;

    // Whether it is in flight (taken and not yet ended).
    bool InFlight() const { return inFlight_; }
    HitEntity* Owner() const { return currentOwner.get(); }

protected:
    // The shared start of a flight: owner, damage kind and the given values.
    void BeginFlight(HitEntity* projectileOwner, float explosionMaxDamage, float projectileDamage,
                     DamageType damageType, float damageReduction);
    // The shared end: trail off, velocities zeroed, owner cleared, back to the pool (or
    // switched off when no pool holds it).
    void EndFlight();
    // The lifetime and height guard, for each fixed step; true when it ended the flight.
    bool GuardFlight();
    // The damage to the entity on the touched object (or the body part's owner), from the
    // first contact point.
    void HitTouched(const Collision& collision, DamageType damageType, float reduction);
    // A blast from ExplosionPrefab's pool at the projectile's position.
    void Explode(float damage, float range, float force, bool withForce);
    Rigidbody* Body();

    Ref<HitEntity> currentOwner;
    float flightTime_ = 0.0f;
    bool inFlight_ = false;
};

} // namespace game
