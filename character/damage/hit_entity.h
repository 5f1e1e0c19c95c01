#pragma once
// Everything that can be hit, lose health and die: people, NPC statuses and their body parts,
// ragdoll copies, vehicle statuses, explosive objects. All damage arrives through OnHit and
// every death goes through OnDie.
#include "character/damage/damage_types.h"
#include "character/damage/defence.h"
#include "core/game.h"
#include "progression/stats/character_stat.h"
#include "ui/shop/weapon_name_list.h"

namespace game {

class HitEntity : public Behaviour {
    COMPONENT(HitEntity)
public:
    // Raised on every damaging hit with the attacker (none for drowning, falls...).
    using HealthChagedEvent = Event<HitEntity*>;
    // Raised on death and on resurrection.
    using AliveStateChagedEvent = Event<>;
    // Raised after every damaging hit with the damage after defence and the attacker.
    using ApplyDamage = Event<float, HitEntity*>;

    HitEntity();
    HitEntity(const HitEntity& other);

    // editor values
    game::Faction Faction = game::Faction::NoneFaction;
    Ref<Collider> MainCollider;
    HitEffectType HitEffect = HitEffectType::Blood;
    bool Immortal = false;   // hits are recorded but change nothing

    // the last hit
    Vector3 LastHitVector;
    float LastDamage = 0.0f;
    Ref<HitEntity> LastHitOwner;
    game::DamageType LastDamageType = game::DamageType::Instant;

    bool IsInWater = false;
    CharacterStat Health;
    bool Dead = false;
    WeaponNameList KilledByAbillity = WeaponNameList::None;
    game::Defence Defence;
    float ExperienceForAKill = 100.0f;
    Vector3 NpcShootVectorOffset;   // in the entity's right, up and forward axes

    HealthChagedEvent OnHitEvent;
    AliveStateChagedEvent DiedEvent;
    AliveStateChagedEvent ResurrectedEvent;
    bool IsDebug = false;
    ApplyDamage DamageEvent;

    // lifecycle
    void Awake() override;

    bool IsDead() const { return Dead; }
    // The aim offset turned into a world vector along the entity's current axes.
    Vector3 NPCShootVectorOffset() const;
    void set_NPCShootVectorOffset(const Vector3& offset) { NpcShootVectorOffset = offset; }
    // Whether a hit of this size (before defence) would kill.
    bool DeadByDamage(float damage) const { return damage >= Health.Current; }

    // Alive again, died listeners dropped, health set up when asked, registered.
    virtual void Initialization(bool setUpHealth = true);
    virtual void Drowning(float waterHeight, float drowningDamageCounter);
    virtual void Resurrect();
    // An Instant hit of twice the current health (from nobody, or from the given attacker).
    virtual void Die();
    virtual void Die(HitEntity* lastHitOwner);
    // The one road of damage. `owner` may be none; damage that is not a finite number is
    // refused with a log line.
    virtual void OnHit(DamageType damageType, HitEntity* owner, float damage, const Vector3& hitPos,
                       const Vector3& hitVector, float defenceReduction = 0.0f);
    virtual void SpecifficEffect(const Vector3& hitPos);
    virtual bool OnHealthPickUp(float hp);
    virtual void OnDieEventCaller();
    // The one road of death.
    virtual void OnDie();

protected:
    // The base rule of OnHit (steps 2-5), for subclasses that add their own steps around it.
    void ApplyHit(DamageType damageType, HitEntity* owner, float damage, const Vector3& hitPos,
                  const Vector3& hitVector, float defenceReduction);
    // The base rule of OnDie.
    void BaseDie();
};

} // namespace game
