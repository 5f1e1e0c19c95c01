#pragma once
// The base of every weapon: the hero's fists, melee weapons and firearms, the NPCs' weapons
// and the guns mounted on vehicles. A weapon never applies damage itself: it hands its
// attacks and hits to whoever holds it through PerformAttackEvent and InflictDamageEvent.
#include <memory>
#include <string>
#include <vector>

#include "character/damage/damage_types.h"
#include "combat/weapons/weapon_enums.h"
#include "core/game.h"
#include "ui/shop/weapon_name_list.h"

namespace platform {
class AudioClip;
class AudioSource;
class Sprite;
} // namespace platform

namespace game {

class HitEntity;

class Weapon : public Behaviour {
    COMPONENT(Weapon)
public:
    // Raised when the weapon performs an attack; ranged weapons also use it for their
    // ammunition, reload and after-attack events.
    using AttackEvent = Event<Weapon*>;
    // Raised once for every victim hit: (weapon, owner, victim, hitPos, hitVector, defenceReduction).
    using DamageEvent = Event<Weapon*, HitEntity*, HitEntity*, Vector3, Vector3, float>;

    Weapon();
    Weapon(const Weapon& other) = default;
    ~Weapon() override = default;

    // editor values
    bool DebugLog = false;
    WeaponArchetype Archetype = WeaponArchetype::Ranged;  // overwritten at start by the kind
    WeaponTypes Type = WeaponTypes::None;
    AmmoTypes AmmoType = AmmoTypes::None;
    WeaponNameList WeaponNameInList = WeaponNameList::None;
    std::string Name;
    float AttackDistance = 0.0f;
    float Damage = 0.0f;
    DamageType WeaponDamageType;                           // Bullet unless the template says otherwise
    float DefenceIgnorence = 0.0f;
    float AttackDelay = 0.0f;
    std::shared_ptr<AudioClip> SoundAttack;
    std::shared_ptr<AudioClip> SoundHit;
    std::shared_ptr<Sprite> image;
    bool Unique = false;
    std::vector<Ref<GameObject>> WeaponObjects;
    Vector2 AimOffset;

    // run-time state
    // Game time of the last attack. A weapon that never attacked counts its last attack far in
    // the past, so that its first attack is allowed in the first moment of play.
    static constexpr float NeverAttacked = -1.0e6f;
    float lastAttackTime = NeverAttacked;
    AttackEvent PerformAttackEvent;
    DamageEvent InflictDamageEvent;

    HitEntity* WeaponOwner() const;
    void set_WeaponOwner(HitEntity* owner);
    void SetWeaponOwner(HitEntity* owner) { set_WeaponOwner(owner); }

    // lifecycle: fills the defaults of a template left at 0
    void Start() override;

    // Put in hand: resolves the owner. Put away: nothing here.
    virtual void Init();
    virtual void DeInit() {}

    // One attack; the holder chooses the overload.
    virtual void Attack(HitEntity* owner) = 0;
    virtual void Attack(HitEntity* owner, const Vector3& direction) = 0;
    virtual void Attack(HitEntity* owner, HitEntity* victim) = 0;

    // Less than AttackDelay seconds of game time have passed since the last attack.
    bool IsOnCooldown() const;

    void PlayHitSound(const Vector3& hitPosition) const;
    void PlaySound(AudioSource* source, const std::shared_ptr<AudioClip>& clip) const;
    void PlayAttackSound(AudioSource* source) const { PlaySound(source, SoundAttack); }

protected:
    // The owner of a weapon put in hand: the nearest entity on the weapon or above it; a body
    // part stands for its entity; a weapon with none belongs to the hero when it sits under a
    // motorcycle or the hero's body is switched off.
    HitEntity* ResolveOwner();

    Ref<HitEntity> weaponOwner_;
};

} // namespace game
