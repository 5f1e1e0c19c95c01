#pragma once
// A rocket that first climbs to a point set in its launch axes, then flies straight at a
// position or follows an entity, moved step by step at Speed along each leg; it explodes on
// contact, and on arrival when it was sent at a position. Launched by a plain attack it flies
// by physics like a ballistic projectile (the simple flight).
#include "combat/projectiles/projectile.h"

namespace game {

class HomingProjectile : public Projectile {
    COMPONENT(HomingProjectile)
public:
    static constexpr float SimpleColliderDistance = 1.2f;  // collider on this far from the start
    static constexpr float FirstPointReach = 0.1f;
    static constexpr float EndPositionReach = 0.01f;

    // editor values
    Vector3 FirstPoint = Vector3(0, 5, 5);   // in the launch axes: right, up, forward
    float Speed = 10.0f;                     // units a second along each leg

    // run-time state
    float homingStep = 0.0f;
    Vector3 currentTargetPos;
    Vector3 endPosition;
    Vector3 startPosition;
    Ref<HitEntity> currentTarget;
    bool homingToFirstPos = false;
    bool homingToTarget = false;
    bool haveTarget = false;
    bool havePosition = false;
    bool isSimple = false;

    using Projectile::Init;
    // The simple flight: by physics from the launch velocity.
    void Init(HitEntity* projectileOwner, float explosionMaxDamage, float projectileDamage, DamageType damageType,
              float damageReduction) override;
    // The guided flights; the owner and values are given by the full Init that follows.
    void Init(const Vector3& targetPosition);
    void Init(HitEntity* target);
    void onHit() override;
    void DeInit() override;

    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;

private:
    void Prepare();
    void SetCollider(bool on);
    void StartFirstLeg();
    // Moves homingStep along the leg from startPosition toward `aim`; true when it is there.
    bool MoveAlongLeg(const Vector3& aim, float reach);
    void FaceTowards(const Vector3& point);
};

} // namespace game
