#pragma once
// Everything that can be hit, lose health and die. Here: the least of it that the hero needs
// (faction, dead flag, water flag, aim offset and the virtual roads of hits and deaths).
#include "core/game.h"
#include "progression/stats/character_stat.h"

namespace game {

enum class DamageType { Instant = 0, MeleeHit = 1, Bullet = 2, Explosion = 3, Water = 4, Collision = 5, Energy = 6 };
enum class Faction {
    NoneFaction = 0, Player = 1, Civilian = 2, Gang = 3, Police = 4, Military = 5,
    Rednecks = 6, Mafia = 7, Yakuza = 8, Transformer = 9, Boss = 10,
};
enum class Relations { Friendly = 0, Neutral = 1, Hostile = 2 };

class HitEntity : public Behaviour {
    COMPONENT(HitEntity)
public:
    using HealthChagedEvent = Event<HitEntity*>;
    using AliveStateChagedEvent = Event<>;

    // editor values
    game::Faction Faction = game::Faction::NoneFaction;
    bool Immortal = false;
    Vector3 NpcShootVectorOffset;

    // run-time state
    bool IsInWater = false;
    CharacterStat Health;
    bool Dead = false;
    HealthChagedEvent OnHitEvent;
    AliveStateChagedEvent DiedEvent;
    AliveStateChagedEvent ResurrectedEvent;
    float LastDamage = 0.0f;
    Ref<HitEntity> LastHitOwner;
    DamageType LastDamageType = DamageType::Instant;

    bool IsDead() const { return Dead; }
    // The aim offset as a world vector along the entity's own axes.
    Vector3 NPCShootVectorOffset() const;
    void set_NPCShootVectorOffset(const Vector3& offset) { NpcShootVectorOffset = offset; }

    virtual void Initialization(bool setUpHealth = true);
    virtual void Drowning(float waterHeight, float drowningDamageCounter);
    virtual void Resurrect();
    virtual void Die();
    virtual void Die(HitEntity* lastHitOwner);
    virtual void OnHit(DamageType damageType, HitEntity* owner, float damage, const Vector3& hitPos,
                       const Vector3& hitVector, float defenceReduction = 0.0f);
    virtual void OnDie();
};

} // namespace game
