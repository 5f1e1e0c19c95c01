#pragma once
// A person with an animated body, the base of the hero: the attack state of each step,
// footsteps and swim splashes, swimming and drowning, knock-down by collision and by speed,
// replacement by a ragdoll copy, the alarm on hit, and death with its game event and drops.
#include <memory>
#include <vector>

#include "character/damage/hit_entity.h"
#include "core/pool/i_initable.h"
#include "core/updates/slow_update_proc.h"

namespace game {

class AnimationController;
class WeaponController;
class RagdollDrowning;
class SurfaceSensor;
class Transformer;
struct AttackState;
enum class WeaponArchetype;
enum class RangedWeaponType;

class Human : public HitEntity, public IInitable {
    COMPONENT(Human)
public:
    static constexpr float OnBackCollisionRelativeForceCouter = 2.0f;
    static constexpr float OnBigDynamicCollisionForceCounter = 3.0f;
    static constexpr float OnCollisionDamageCounter = 1.0f;
    static constexpr float VelocityReduction = 5.0f;
    static constexpr float VelocityTreshold = 35.0f;
    static constexpr float AlarmShoutRange = 20.0f;
    static constexpr float MinVelocityToFall = 22.0f;
    static constexpr float CheckSpeedTime = 2.0f;
    static constexpr float lowInputMultiplier = 4.0f;
    static constexpr float MinPlayerHealthToHealthPack = 50.0f;
    static inline int chatacterLayerNumber = -1;
    static inline int bigDynamicLayerNumber = -1;

    Human();
    Human(const Human& other);

    // editor values
    Ref<platform::AudioSource> AudioSource;
    std::vector<std::shared_ptr<AudioClip>> footsteps;
    std::vector<std::shared_ptr<AudioClip>> SwimSplashes;
    float SwimOffset = -1.6f;
    float SwimLerpMult = 5.0f;
    float DamagePerDrow = 10.0f;
    Ref<ParticleSystem> WaterEffect;
    Ref<GameObject> Ragdoll;
    Ref<GameObject> RagdollWakeUper;
    float DestroyTime = 0.0f;
    int LayerNumber = 12;
    Ref<GameObject> PickupPrefab;
    Ref<GameObject> rootModel;
    bool IsTransformer = false;
    Ref<game::Transformer> Transformer;
    float OnCollisionKnockingTreshold = 10.0f;

    // run-time state
    bool IsSwiming = false;    // written by the hero's loop
    bool IsDrowning = false;
    Ref<GameObject> currentRagdoll;
    Ref<RagdollDrowning> ragdollDrowning;
    float DestroyRagdollTime = 0.0f;
    Ref<AnimationController> animController;
    Ref<game::WeaponController> weaponController;
    float timeToClipEnd = 0.0f;
    int footstepIndex = 0;
    int SplashIndex = 0;
    Vector3 lastPosition;
    Vector3 velocityDamage;
    float checkSpeedTimer = 0.0f;
    std::shared_ptr<game::AttackState> attackState;   // reused and overwritten every step

    // the pool's hooks
    void Init() override;
    void DeInit() override;

    // lifecycle
    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& col) override;

    // HitEntity
    void Initialization(bool setUpHealth = true) override;
    void Drowning(float waterHight, float drowningDamageMult) override;
    void OnHit(DamageType damageType, HitEntity* owner, float damage, const Vector3& hitPos,
               const Vector3& hitVector, float defenceReduction = 0.0f) override;
    void OnDie() override;

    virtual Rigidbody* MainRigidbody();
    virtual void Footsteps();
    virtual void Swim();
    virtual void OnDieSpecific();
    virtual void ReplaceOnRagdoll(bool canWakeUp, bool isDrowning = false);
    virtual void ReplaceOnRagdoll(bool canWakeUp, const Vector3& forceVector, bool isDrowning = false);
    // The replacement itself; initRagdoll gets the ragdoll's object (none when nothing replaced).
    virtual void ReplaceOnRagdoll(bool canWakeUp, GameObject*& initRagdoll, bool isDrowning = false);
    virtual void DropPickup();
    virtual void OnCollisionSpecific(const Collision& col);
    virtual void VelocityCheck();

    // links
    GameObject* CurrentRagdoll() const { return currentRagdoll.get(); }
    GameObject* GetCurrentRagdoll() const { return currentRagdoll.get(); }
    Transform* GetRagdollHips() const;
    Transform* GetHips();
    Transform* GetMetarig();
    static Transform* GetHipsTransform(GameObject* model);
    void SetRootModel(GameObject* model);
    void InitializationWithoutHPAndAnimator();
    void ClearCurrentRagdoll();
    // The special ragdoll template of the current death, or none.
    GameObject* specificRagdoll() const { return specificRagdoll_.get(); }
    bool Remote() const { return remote_; }
    void set_Remote(bool value) { remote_ = value; }

    // counted invulnerabilities to ragdoll knock-downs: each "on" needs its own "off"
    bool RDCollInvul() const { return rdCollInvulCount > 0; }
    void set_RDCollInvul(bool on);
    bool RDExpInvul() const { return rdExpInvulCount > 0; }
    void set_RDExpInvul(bool on);
    bool RDFullInvul() const { return RDCollInvul() && RDExpInvul(); }
    void set_RDFullInvul(bool on);

    // weapon shortcuts
    WeaponArchetype GetWeaponType() const;
    RangedWeaponType GetRangedWeaponType() const;
    bool ChangeTypeOfWeapon(WeaponArchetype type);
    bool CheckWeaponAmmoExist() const;
    void Aim(bool aim);
    void Attack();
    void Attack(HitEntity* victim);
    void Attack(const Vector3& direction);
    void CheckReloadOnWakeUp();
    // The attack of this step from the weapon in hand (the same object every step).
    game::AttackState& UpdateAttackState(bool attack);
    // The driver of the vehicle whose status is on the other collider, or none.
    HitEntity* FindCollisionDriver(const Collision& col) const;

    // Standing again after lying as a ragdoll: for the hero, the camera follows him again with
    // its "Default" set, he stands upright, his component and collision normal are reset.
    void OnGetUp();
    // Moves the standing person out of the walls his capsule overlaps, sideways.
    void StandClearOfWalls();

    // The pose copy of a ragdoll replacement, public for the ragdoll side.
    void CopyTransformRecurse(Transform* model, Transform* ragdoll);

    // counted invulnerabilities (read by tools)
    int rdCollInvulCount = 0;
    int rdExpInvulCount = 0;

protected:
    // The surface sensor of the animation controller, or none.
    SurfaceSensor* SurfaceSensorOf() const;
    // Whether this person is the hero the registry knows.
    bool IsHero() const;
    // Whether this person is the current hero of the player manager.
    bool IsCurrentHero() const;
    // The NPC-killed game event for this death.
    void RaiseNpcKilled();
    // For the hero: the camera follows the ragdoll's hips, with the "Ragdoll" set when he can
    // get up, in the Dead mode when he cannot.
    void CameraOnRagdoll(GameObject* ragdoll, bool canWakeUp);
    // Whether a transforming hero is in its car form.
    virtual bool IsInCarForm() const;
    // The special ragdoll template for a kind of death (the hero-death manager's), or none.
    virtual GameObject* SpecificRagdollFor(DamageType type) const;

    std::unique_ptr<SlowUpdateProc> slowUpdateProc;
    Ref<Rigidbody> mainRigidbody;
    Ref<Transform> metarig;
    Ref<Transform> hips;
    Ref<GameObject> specificRagdoll_;
    bool remote_ = false;
};

} // namespace game
