#pragma once
// A launcher: a ranged weapon with the same attack states, cartridge, reserve and reload,
// whose attacks launch a pooled projectile from the muzzle instead of casting a shot.
#include "combat/projectiles/projectile.h"
#include "combat/weapons/ranged_weapon.h"

namespace game {


class RangeWeaponProjectile : public RangedWeapon {
    COMPONENT(RangeWeaponProjectile)
public:
    static constexpr float MinDistanceForShoot = 1.0f;

    // editor values
    Ref<GameObject> Projectile;          // the projectile's template
    float ProjectileSpeedRate = 50.0f;   // launch speed
    float CurveRate = 0.0f;              // upward share added to the launch direction
    Ref<Rigidbody> BaseRigidbody;        // a carrier whose velocity is added at launch

    using RangedWeapon::Attack;
    // The hero, through the crosshair.
    void Attack(HitEntity* owner) override;
    // NPCs and vehicles, along a direction.
    void Attack(HitEntity* owner, const Vector3& direction) override;
    void HomingAttack(HitEntity* owner, const Vector3& targetPosition);
    void HomingAttack(HitEntity* owner, HitEntity* target);

    // What the last launch sent (tests, tools): none after a point-blank blast.
    game::Projectile* LastProjectile() const { return lastProjectile_.get(); }

private:
    Vector3 BaseVelocity() const;
    // A projectile from the pool at the muzzle, or none (logged).
    game::Projectile* TakeProjectile();
    void InitProjectile(game::Projectile* projectile);
    void Launch(const Vector3& direction);
    void PointBlank(HitEntity* owner, HitEntity* hit, const Vector3& aimPoint, const Vector3& shotDirection);

    Ref<game::Projectile> lastProjectile_;
};

} // namespace game
