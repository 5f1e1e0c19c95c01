#pragma once
// A person with an animated body: the base of the hero. Here: the least of it that the hero
// builds on (water and swimming flags, the ragdoll links, the per-step attack state and the
// virtual steps the hero overrides).
#include <memory>

#include "character/damage/hit_entity.h"

namespace game {

class AnimationController;
class WeaponController;
struct AttackState;

class Human : public HitEntity {
    COMPONENT(Human)
public:
    // editor values
    Ref<platform::AudioSource> AudioSource;
    float SwimOffset = -1.6f;
    float SwimLerpMult = 5.0f;
    float DamagePerDrow = 10.0f;
    Ref<ParticleSystem> WaterEffect;
    Ref<GameObject> Ragdoll;
    Ref<GameObject> rootModel;
    bool IsTransformer = false;
    float OnCollisionKnockingTreshold = 10.0f;

    // run-time state
    bool IsSwiming = false;
    bool IsDrowning = false;
    Ref<GameObject> currentRagdoll;
    Ref<AnimationController> animController;
    Ref<game::WeaponController> weaponController;
    std::shared_ptr<game::AttackState> attackState;   // reused and overwritten every step

    bool Remote() const { return remote_; }
    void set_Remote(bool value) { remote_ = value; }
    virtual Rigidbody* MainRigidbody();
    GameObject* GetCurrentRagdoll() const { return currentRagdoll.get(); }
    void ClearCurrentRagdoll();
    bool RDCollInvul() const { return rdCollInvulCount_ > 0; }
    void set_RDCollInvul(bool on);
    bool RDExpInvul() const { return rdExpInvulCount_ > 0; }
    void set_RDExpInvul(bool on);

    // The attack of this step from the weapon in hand.
    game::AttackState& UpdateAttackState(bool attack);
    void Aim(bool aim);
    void CheckReloadOnWakeUp();

    virtual void Footsteps();
    virtual void Swim();
    virtual void OnDieSpecific();
    virtual void ReplaceOnRagdoll(bool canWakeUp, bool isDrowning = false);
    virtual void ReplaceOnRagdoll(bool canWakeUp, GameObject*& initRagdoll, bool isDrowning = false);
    virtual void DropPickup();
    virtual void OnCollisionSpecific(const Collision* col);
    virtual void VelocityCheck();

    void OnCollisionEnter(const Collision& col) override;

private:
    Ref<Rigidbody> mainRigidbody_;
    int rdCollInvulCount_ = 0;
    int rdExpInvulCount_ = 0;
    bool remote_ = false;
};

} // namespace game
