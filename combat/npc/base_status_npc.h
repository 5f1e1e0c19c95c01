#pragma once
// The damageable entity of an NPC: the alarm when hit, knock-down by collision and by speed,
// death with its drops and the return to the pool.
#include <memory>

#include "character/damage/hit_entity.h"
#include "core/pool/i_initable.h"
#include "core/updates/slow_update_proc.h"

namespace game {

class BaseNPC;

class BaseStatusNPC : public HitEntity, public IInitable {
    COMPONENT(BaseStatusNPC)
public:
    static constexpr float AlarmShoutRange = 20.0f;
    static constexpr float OnBackCollisionRelativeForceCouter = 2.0f;
    static constexpr float OnBigDynamicCollisionForceCounter = 3.0f;
    static constexpr float OnCollisionKnockingTreshold = 10.0f;
    static constexpr float OnCollisionDamageCounter = 1.0f;
    static constexpr float MinVelocityToFall = 8.0f;
    static constexpr float CheckSpeedTime = 2.0f;
    static constexpr float MinPlayerHealthProcentForHealthPack = 0.25f;
    static inline int bigDynamicLayerNumber = -1;

    BaseStatusNPC() = default;
    BaseStatusNPC(const BaseStatusNPC& other);

    // editor values and links
    Ref<game::BaseNPC> BaseNPC;
    bool canDropEnergy = false;
    bool isTransformer = false;

    // lifecycle
    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& col) override;

    // the pool's hooks
    void Init() override;
    void DeInit() override;

    // HitEntity
    void OnHit(DamageType damageType, HitEntity* owner, float damage, const Vector3& hitPos,
               const Vector3& hitVector, float defenceReduction = 0.0f) override;
    void OnDie() override;

    virtual void OnStatusAlarm(HitEntity* disturber);
    // Knock-down after a hurting collision (none: knocked down by speed); the base does nothing.
    virtual void OnCollisionSpecific(const Collision* col);
    virtual void DropPickup();
    // The speed knock-down check of the 1 s slow update.
    virtual void VelocityCheck();

    // The collision value after the big-dynamic and from-behind factors (public for tests).
    float CollisionValue(const Collision& col) const;

protected:
    // The driver of the vehicle on the other collider, or none.
    HitEntity* CollisionDriver(const Collision& col) const;
    // The base death: the HitEntity death, the drops and the return to the pool.
    void StatusDie();
    // The base hit: the alarm, then the HitEntity damage rule.
    void StatusHit(DamageType damageType, HitEntity* owner, float damage, const Vector3& hitPos,
                   const Vector3& hitVector, float defenceReduction);

    std::unique_ptr<SlowUpdateProc> slowUpdateProc;
    Vector3 lastPosition;
    float checkSpeedTimer = 0.0f;
};

} // namespace game
