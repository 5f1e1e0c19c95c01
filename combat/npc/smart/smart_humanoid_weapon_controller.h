#pragma once
// The weapon holder of a fighting NPC. It takes the NPC model's weapon case from the pool,
// keeps one of the case's weapons in hand (the same weapon classes the hero fights with),
// answers the controller's per-frame question of what the attack input may do now, records
// the target of an attack and performs it when the animation reaches its cue (the shooting
// and swing state behaviours). A weapon never applies damage itself: every hit it reports
// becomes the victim's OnHit here, with the NPC's status as the attacker.
#include <vector>

#include "character/damage/hit_entity.h"
#include "character/people/attack_state.h"
#include "combat/npc/smart/weapon_for_smart_humanoid_npc.h"
#include "combat/weapons/attack_target_parameters.h"
#include "combat/weapons/weapon_enums.h"
#include "core/game.h"

namespace game {

class BaseNPC;
class Weapon;

class SmartHumanoidWeaponController : public Behaviour {
    COMPONENT(SmartHumanoidWeaponController)
public:
    // editor values
    bool DebugLog = false;                 // log the weapon in hand every frame
    Ref<AudioSource> WeaponAudio;          // attack and reload sounds

    // run-time state
    std::vector<Ref<Weapon>> Weapons;      // the case's weapons, in its order

    Weapon* CurrentWeapon() const { return currentWeapon.get(); }
    // The archetype of the weapon in hand; Ranged (the enumeration's first) with none.
    WeaponArchetype CurrentArchetype() const;
    HitEntity* Owner() const { return controllerOwner.get(); }
    WeaponForSmartHumanoidNPC* CurrentCase() const { return currentInitedWeapons.get(); }
    const AttackTargetParameters& AttackTarget() const { return attackTargetParameters; }

    // lifecycle: a holder that comes back (an NPC up from its ragdoll) reloads at once
    void OnEnable() override;
    void Update() override;

    // Takes the NPC's weapon case from the pool and puts a weapon in hand: the only one, else
    // the first gun with ammunition, else the first melee weapon. An NPC without a case (or
    // with an empty one) holds nothing and never attacks; that is logged once.
    void Init(BaseNPC* controlledNPC);
    // Puts the weapon away and returns the case to the pool.
    void DeInit();

    // What the attack input may do now; the returned object is the holder's own and is
    // refilled on the next call.
    const AttackState& UpdateAttackState(bool attack);
    // Records the target; the animation's cue performs the attack.
    void Attack(HitEntity* entity);
    // Puts the first weapon of the archetype in hand (a gun only with ammunition left); true
    // when one of that archetype is in hand afterwards. A case of fewer than two weapons
    // never changes.
    bool ActivateWeaponByType(WeaponArchetype newWeaponArchetype);
    // False only for a gun in hand with no ammunition left at all.
    bool CheckCurrentWeaponAmmoExist() const;

    // the cues of the animation
    void InvokedAttack();
    void AttackWithWeapon() { InvokedAttack(); }
    void MeleeWeaponAttack(int attackState);

    // shown and hidden while a driver leaves a vehicle
    void HideWeapon();
    void ShowWeapon();
    void CheckReloadOnWakeUp();

    // the weapon in hand
    void ChangeWeapon(Weapon* weapon);
    void InitWeapon(Weapon* weapon);
    void DeInitWeapon();

    // the handlers of the weapon in hand
    void PerformAttackEvent(Weapon* weapon);
    void InflictDamageEvent(Weapon* weapon, HitEntity* owner, HitEntity* victim, Vector3 hitPos, Vector3 hitVector,
                            float defenceReduction);
    void RechargeStartedEvent(Weapon* weapon);
    void MakeShotFlash(Transform* muzzle, ShotSFXType type);

private:
    Ref<HitEntity> controllerOwner;
    Ref<WeaponForSmartHumanoidNPC> usingWeapons;
    Ref<WeaponForSmartHumanoidNPC> currentInitedWeapons;
    Ref<Weapon> currentWeapon;
    AttackTargetParameters attackTargetParameters;
    AttackState attackState;
};

} // namespace game
