/*
 * Fires pooled projectiles where the base class casts shots. Each attack first goes through
 * PrepareAttack, which checks the state and spends the round, so the round is gone even when
 * nothing flies. A projectile is then taken at the muzzle, pushed or given its homing target, and
 * initialised with owner and damage. The crosshair attack casts only to find its aim point, and
 * hits and explodes at once when that point is too near.
 */
#include "combat/weapons/range_weapon_projectile.h"

#include <cmath>

#include "character/damage/hit_entity.h"
#include "character/hero/cast_result.h"
#include "character/hero/target_manager.h"
#include "combat/explosions/explosion.h"
#include "combat/projectiles/homing_projectile.h"
#include "combat/projectiles/projectile.h"
#include "core/pool/pool_or_none.h"

namespace game {

namespace {

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

} // namespace

Vector3 RangeWeaponProjectile::BaseVelocity() const {
    return BaseRigidbody ? BaseRigidbody->velocity() : Vector3::zero;
}

// Forgets the last projectile first, so LastProjectile is empty after a failed launch. The caller
// must handle null, which is returned for a missing template, a missing pool or an unusable copy.
game::Projectile* RangeWeaponProjectile::TakeProjectile() {
    lastProjectile_ = nullptr;
    if (!Projectile) {
        Debug::LogWarning("Launcher " + gameObject()->name + " has no projectile to fire");
        return nullptr;
    }
    PoolManager* pool = PoolOrNone();
    Transform* from = Muzzle ? Muzzle.get() : transform();
    GameObject* copy = nullptr;
    // A failure of the pool becomes a warning, so the attack still goes on to its alarm.
    try {
        copy = pool ? pool->GetFromPool(Projectile.get(), from->position(), from->rotation()) : nullptr;
    } catch (const Failure& failure) {
        Debug::LogWarning("Launcher " + gameObject()->name + ": " + failure.what());
    }
    game::Projectile* projectile = copy ? copy->GetComponent<game::Projectile>() : nullptr;
    if (!projectile) {
        Debug::LogWarning("Launcher " + gameObject()->name + ": no projectile could be taken from the pool");
        // A copy without a Projectile component goes back, or the pool would lose it.
        if (copy && pool) pool->ReturnToPool(copy);
        return nullptr;
    }
    lastProjectile_ = projectile;
    return projectile;
}

void RangeWeaponProjectile::InitProjectile(game::Projectile* projectile) {
    projectile->Init(WeaponOwner(), -1.0f, Damage, WeaponDamageType, DefenceIgnorence);
}

void RangeWeaponProjectile::Launch(const Vector3& direction) {
    game::Projectile* projectile = TakeProjectile();
    if (!projectile) return;
    // VelocityChange ignores the mass, so the sum is the speed gained. Direction (0, 0, 1) with a
    // CurveRate of 0.1 and a rate of 50 gives (0, 5, 50), plus the carrier's velocity.
    if (Rigidbody* body = projectile->GetComponent<Rigidbody>())
        body->AddForce((direction.normalized() + Vector3::up * CurveRate) * ProjectileSpeedRate + BaseVelocity(),
                       ForceMode::VelocityChange);
    InitProjectile(projectile);
}

// Stands in for a launch when the target is too near for a flight. Damage, damage type and blast
// values are read from the projectile's template, not from the weapon, and no projectile is taken
// from the pool. A null hit still gets the explosion at the aim point.
void RangeWeaponProjectile::PointBlank(HitEntity* owner, HitEntity* hit, const Vector3& aimPoint,
                                       const Vector3& shotDirection) {
    lastProjectile_ = nullptr;
    game::Projectile* values = Projectile ? Projectile->GetComponent<game::Projectile>() : nullptr;
    if (!values) {
        Debug::LogWarning("Launcher " + gameObject()->name + " has no projectile to fire");
        return;
    }
    Debug::Log("Launcher " + gameObject()->name + " fired point-blank at " +
               (hit ? hit->gameObject()->name : std::string("nothing")));
    if (hit) hit->OnHit(values->HitDamageType, owner, values->ProjectileDamage, aimPoint, shotDirection, 0.0f);
    PoolManager* pool = PoolOrNone();
    GameObject* blastObject = nullptr;
    try {
        if (pool && values->ExplosionPrefab)
            blastObject = pool->GetFromPool(values->ExplosionPrefab.get(), aimPoint, Quaternion::identity);
    } catch (const Failure& failure) {
        Debug::LogWarning("Launcher " + gameObject()->name + ": " + failure.what());
    }
    if (Explosion* blast = blastObject ? blastObject->GetComponent<Explosion>() : nullptr)
        blast->Init(owner, values->ExplosionDamage, values->ExplosionRange, values->ExplosionForce);
    else
        Debug::LogWarning("Launcher " + gameObject()->name + ": no explosion for the point-blank shot");
}

void RangeWeaponProjectile::Attack(HitEntity* owner) {
    if (!PrepareAttack()) return;
    TargetManager* targets = TargetManager::Instance();
    if (!targets) return;
    Vector3 shotDirection;
    CastResult& result = targets->ShootFromCamera(owner, GetScatterVector(), shotDirection, AttackDistance, this, true);
    // The result is shared: read it before anything else casts.
    HitEntity* hit = result.HitEntity.get();
    const bool hitObject = result.TargetObject != nullptr;
    const float rayLength = result.RayLength;
    Vector3 aimPoint = result.HitPosition;
    // With nothing hit there is no point to aim at, so one is set 100 units from the eye along the
    // scattered shot, which keeps the flight close to the crosshair line.
    if (!hitObject) {
        platform::Camera* camera = targets->Camera.get();
        const Vector3 eye = camera ? camera->transform()->position() : transform()->position();
        aimPoint = eye + shotDirection * 100.0f;
    }
    if (rayLength < MinDistanceForShoot) {
        PointBlank(owner, hit, aimPoint, shotDirection);
    } else {
        Transform* muzzle = Muzzle ? Muzzle.get() : transform();
        Vector3 launch = aimPoint - muzzle->position();
        // The eye and the muzzle are apart, so the aim point can lie behind the muzzle: an offset
        // of (0, 0, -0.5) with forward (0, 0, 1) gives a dot product of -0.5. The camera's
        // direction is used then, or the projectile would fly backwards.
        if (Vector3::Dot(launch, muzzle->forward()) < 0.0f) launch = shotDirection;
        if (!Finite(launch) || launch.sqrMagnitude() <= 0.0f) {
            Debug::LogWarning("Launcher " + gameObject()->name + ": the launch direction is not a finite direction; nothing flies");
        } else {
            Launch(launch);
        }
    }
    ShotAlarm(owner, nullptr);
}

// The given direction is used as it is, with no scatter and no point-blank case. Its length
// doesn't matter, since Launch normalises it.
void RangeWeaponProjectile::Attack(HitEntity* owner, const Vector3& direction) {
    if (!PrepareAttack()) return;
    if (!Finite(direction) || direction.sqrMagnitude() <= 0.0f) {
        Debug::LogWarning("Launcher " + gameObject()->name + ": the launch direction is not a finite direction; nothing flies");
    } else {
        Launch(direction);
    }
    ShotAlarm(owner, nullptr);
}

void RangeWeaponProjectile::HomingAttack(HitEntity* owner, const Vector3& targetPosition) {
    if (!PrepareAttack()) return;
    if (!Finite(targetPosition)) {
        Debug::LogWarning("Launcher " + gameObject()->name + ": the homing target is not a finite position; nothing flies");
    } else if (game::Projectile* projectile = TakeProjectile()) {
        // The target is set before the common initialisation. A projectile of another kind gets
        // only owner and damage, and no push is given here.
        if (auto* homing = dynamic_cast<HomingProjectile*>(projectile)) homing->Init(targetPosition);
        InitProjectile(projectile);
    }
    ShotAlarm(owner, nullptr);
}

void RangeWeaponProjectile::HomingAttack(HitEntity* owner, HitEntity* target) {
    if (!PrepareAttack()) return;
    if (!target) {
        Debug::LogWarning("Launcher " + gameObject()->name + ": a homing attack with no target; nothing flies");
        return;
    }
    // The shooter can't be its own target; the attack ends with no projectile and no alarm.
    if (target == owner) return;
    if (game::Projectile* projectile = TakeProjectile()) {
        if (auto* homing = dynamic_cast<HomingProjectile*>(projectile)) homing->Init(target);
        InitProjectile(projectile);
    }
    ShotAlarm(owner, target);
}

} // namespace game
