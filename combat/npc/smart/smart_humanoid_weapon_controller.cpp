/*
 * Holds an NPC's weapons and carries out its attacks. Init takes a copy of the NPC's weapon case
 * from the pool and puts one weapon in hand; DeInit undoes this. An attack comes in steps:
 * UpdateAttackState tells what the weapon can do now, Attack records the victim, and InvokedAttack
 * or MeleeWeaponAttack later sets the weapon off. The weapon reports back through events, whose
 * handlers play sound and flash and deal the damage. Those events are bound only while the weapon
 * is in hand, so every change of weapon must go through ChangeWeapon or DeInitWeapon.
 */
#include "combat/npc/smart/smart_humanoid_weapon_controller.h"

#include <cmath>
#include <string>

#include "character/damage/hit_entity.h"
#include "character/hero/player.h"
#include "combat/npc/base_npc.h"
#include "combat/npc/base_status_npc.h"
#include "combat/npc/npc_links.h"
#include "combat/npc/smart/weapon_for_smart_humanoid_npc.h"
#include "combat/shot_effects/weapon_manager.h"
#include "combat/weapons/melee_weapon.h"
#include "combat/weapons/ranged_weapon.h"
#include "core/pool/pool_or_none.h"
#include "ui/shop/weapon_name_list.h"

namespace game {

WeaponArchetype SmartHumanoidWeaponController::CurrentArchetype() const {
    const Weapon* weapon = currentWeapon.get();
    // Empty hands count as ranged.
    return weapon ? weapon->Archetype : WeaponArchetype::Ranged;
}

// ---- taking up and giving up the weapons ----

void SmartHumanoidWeaponController::Init(BaseNPC* controlledNPC) {
    controllerOwner = controlledNPC ? static_cast<HitEntity*>(controlledNPC->StatusNpc.get()) : nullptr;
    SpecificNPCLinks* links = controlledNPC ? controlledNPC->SpecificNpcLinks.get() : nullptr;
    usingWeapons = links ? links->UsingWeapons.get() : nullptr;
    const std::string who = controlledNPC ? controlledNPC->gameObject()->name : gameObject()->name;
    // Each early return below leaves the holder without a weapon, a state the other methods
    // accept: they test currentWeapon or a cast of it before use.
    WeaponForSmartHumanoidNPC* weaponCase = usingWeapons.get();
    if (!weaponCase) {
        if (DebugLog) Debug::Log("NPC '" + who + "' has no weapon case: it holds nothing and does not attack");
        return;
    }
    PoolManager* pool = PoolOrNone();
    // The linked case serves as the template; the NPC works with its own pooled copy, which DeInit
    // gives back.
    currentInitedWeapons = pool ? pool->GetFromPool<WeaponForSmartHumanoidNPC>(weaponCase) : nullptr;
    WeaponForSmartHumanoidNPC* copy = currentInitedWeapons.get();
    if (!copy) {
        Debug::LogWarning("NPC '" + who + "' could not take its weapon case '" + weaponCase->gameObject()->name +
                          "' from the pool: it holds nothing and does not attack");
        return;
    }
    copy->transform()->SetParent(transform(), false);
    copy->transform()->set_localPosition(Vector3::zero);
    copy->transform()->set_localEulerAngles(Vector3::zero);
    // Has to run before Weapons is examined: the case is given this holder here, and the list is
    // read right after.
    copy->Init(controlledNPC, this);
    if (Weapons.empty()) {
        Debug::LogWarning("NPC '" + who + "' has an empty weapon case: it holds nothing and does not attack");
        return;
    }
    // A lone weapon is taken directly, because ActivateWeaponByType refuses to choose among fewer
    // than two. With more, a gun that has ammunition is preferred and a melee weapon is the
    // fallback.
    if (Weapons.size() == 1) {
        ChangeWeapon(Weapons.front().get());
    } else if (!ActivateWeaponByType(WeaponArchetype::Ranged)) {
        ActivateWeaponByType(WeaponArchetype::Melee);
    }
}

void SmartHumanoidWeaponController::DeInit() {
    controllerOwner = nullptr;
    // The weapon is put away first, while its case is still held by this object; after that the
    // case can go back.
    DeInitWeapon();
    if (WeaponForSmartHumanoidNPC* copy = currentInitedWeapons.get()) {
        copy->DeInit();
        PoolManager* pool = PoolOrNone();
        // If there is no pool, or it does not take the copy, the copy is destroyed so that it does
        // not stay attached to this holder.
        if (!pool || !pool->ReturnToPool(copy->gameObject())) Destroy(copy->gameObject());
    }
    currentInitedWeapons = nullptr;
    Weapons.clear();
    // Drops the recorded victim, so the next NPC served does not inherit a target.
    attackTargetParameters = AttackTargetParameters();
}

// ---- choosing a weapon ----

bool SmartHumanoidWeaponController::ActivateWeaponByType(WeaponArchetype newWeaponArchetype) {
    // True means a weapon of this kind is in hand. The ammunition of one already held is not
    // looked at here; CheckCurrentWeaponAmmoExist answers that.
    if (Weapon* inHand = currentWeapon.get(); inHand && inHand->Archetype == newWeaponArchetype) return true;
    if (Weapons.size() < 2) return false;
    for (const Ref<Weapon>& candidate : Weapons) {
        Weapon* weapon = candidate.get();
        if (!weapon || weapon->Archetype != newWeaponArchetype) continue;
        auto* ranged = dynamic_cast<RangedWeapon*>(weapon);
        // An empty gun is passed over and the search goes on, so of two guns with 0 and 12 rounds
        // the second is taken.
        if (ranged && ranged->AmmoCount() <= 0) continue;
        ChangeWeapon(weapon);
        return true;
    }
    return false;
}

bool SmartHumanoidWeaponController::CheckCurrentWeaponAmmoExist() const {
    const auto* ranged = dynamic_cast<const RangedWeapon*>(currentWeapon.get());
    // A melee weapon or an empty hand needs no ammunition and gives true.
    return !ranged || ranged->AmmoCount() > 0;
}

// ---- the weapon in hand ----

void SmartHumanoidWeaponController::ChangeWeapon(Weapon* weapon) {
    // Choosing the weapon already in hand must not restart it, since DeInitWeapon would unload a
    // gun. Null puts the current weapon away and leaves the hand empty.
    if (weapon == currentWeapon.get()) return;
    DeInitWeapon();
    InitWeapon(weapon);
}

void SmartHumanoidWeaponController::InitWeapon(Weapon* weapon) {
    currentWeapon = weapon;
    if (!weapon) return;
    // The object is switched on before Init, and the handlers are bound after it, so events raised
    // during Init do not reach this holder.
    weapon->gameObject()->SetActive(true);
    weapon->Init();
    // Assigned, not added: the weapon reports to this holder only.
    weapon->PerformAttackEvent.Clear();
    weapon->PerformAttackEvent.Subscribe(this, &SmartHumanoidWeaponController::PerformAttackEvent);
    weapon->InflictDamageEvent.Clear();
    weapon->InflictDamageEvent.Subscribe(this, &SmartHumanoidWeaponController::InflictDamageEvent);
    if (auto* ranged = dynamic_cast<RangedWeapon*>(weapon)) {
        ranged->RechargeStartedEvent.Clear();
        ranged->RechargeStartedEvent.Subscribe(this, &SmartHumanoidWeaponController::RechargeStartedEvent);
    }
}

void SmartHumanoidWeaponController::DeInitWeapon() {
    Weapon* weapon = currentWeapon.get();
    if (!weapon) {
        currentWeapon = nullptr;
        return;
    }
    // Unbound before DeInit, so that putting the weapon away cannot set off an attack sound or
    // deal damage.
    weapon->PerformAttackEvent.Clear();
    weapon->InflictDamageEvent.Clear();
    weapon->DeInit();   // a gun discharges its cartridge into its reserve
    if (auto* ranged = dynamic_cast<RangedWeapon*>(weapon)) ranged->RechargeStartedEvent.Clear();
    weapon->gameObject()->SetActive(false);
    currentWeapon = nullptr;
}

void SmartHumanoidWeaponController::HideWeapon() {
    // The weapon stays current and its events stay bound; only its object is switched off, and
    // ShowWeapon brings it back without a new Init.
    if (Weapon* weapon = currentWeapon.get()) weapon->gameObject()->SetActive(false);
}

void SmartHumanoidWeaponController::ShowWeapon() {
    if (Weapon* weapon = currentWeapon.get()) weapon->gameObject()->SetActive(true);
}

void SmartHumanoidWeaponController::OnEnable() { CheckReloadOnWakeUp(); }

void SmartHumanoidWeaponController::CheckReloadOnWakeUp() {
    auto* ranged = dynamic_cast<RangedWeapon*>(currentWeapon.get());
    // A gun that is empty when the holder is enabled has its reload completed at once. With no
    // weapon or a melee weapon the cast gives null and nothing happens.
    if (ranged && ranged->AmmoInCartridgeCount() == 0) ranged->RechargeFinish();
}

void SmartHumanoidWeaponController::Update() {
    if (!DebugLog) return;
    if (Weapon* weapon = currentWeapon.get())
        Debug::Log(gameObject()->name + " holds " + WeaponNameOf(weapon->WeaponNameInList));
}

// ---- the attack ----

const AttackState& SmartHumanoidWeaponController::UpdateAttackState(bool attack) {
    // Built afresh on each call, so nothing carries over from the last one. The caller gets a
    // reference to this member, and the next call overwrites it.
    attackState = AttackState();
    attackState.MeleeAttackState = MeleeAttackState::None;
    attackState.RangedAttackState = RangedAttackState::None;
    attackState.RangedWeaponType = RangedWeaponType::None;
    attackState.MeleeWeaponType = MeleeWeaponType::Hand;
    Weapon* weapon = currentWeapon.get();
    auto* ranged = dynamic_cast<RangedWeapon*>(weapon);
    // The gun's pose holds whether or not the NPC attacks.
    if (ranged) attackState.RangedWeaponType = ranged->RangedWeaponType;
    if (!attack) return attackState;
    if (ranged) {
        // The NPC keeps aiming while the gun cannot fire, for instance during a reload; CanAttack
        // is set only when the gun reports Shoot.
        attackState.Aim = true;
        attackState.RangedAttackState = ranged->GetRangedAttackState();
        attackState.CanAttack = attackState.RangedAttackState == RangedAttackState::Shoot;
    } else if (auto* melee = dynamic_cast<MeleeWeapon*>(weapon)) {
        attackState.MeleeWeaponType = melee->MeleeType;
        attackState.Aim = false;
        // During the cooldown the weapon is not asked for a swing, and CanAttack keeps its initial
        // value.
        if (melee->IsOnCooldown()) {
            attackState.MeleeAttackState = MeleeAttackState::Idle;
        } else {
            attackState.MeleeAttackState = melee->GetMeleeAttackState();
            attackState.CanAttack = attackState.MeleeAttackState != MeleeAttackState::None &&
                                    attackState.MeleeAttackState != MeleeAttackState::Idle;
        }
    }
    return attackState;
}

void SmartHumanoidWeaponController::Attack(HitEntity* entity) {
    // Only records the target. The shot follows when InvokedAttack is called, which checks the
    // victim again because time may have passed.
    attackTargetParameters.AttackMethod = AttackMethod::AttackEntity;
    attackTargetParameters.Victim = entity;
}

void SmartHumanoidWeaponController::InvokedAttack() {
    Weapon* weapon = currentWeapon.get();
    if (!weapon) return;
    HitEntity* victim = attackTargetParameters.Victim.get();
    // A target that died or went back to the pool since it was recorded is not shot at.
    if (!victim || !victim->isActiveAndEnabled() || victim->Dead) {
        // Forgotten for good: even if the same object comes back to life, Attack has to name it
        // again.
        attackTargetParameters.Victim = nullptr;
        return;
    }
    weapon->Attack(controllerOwner.get(), victim);
}

void SmartHumanoidWeaponController::MeleeWeaponAttack(int meleeState) {
    // The recorded victim plays no part here; the weapon gets just the number of the swing. A gun
    // or an empty hand ignores the call.
    if (auto* melee = dynamic_cast<MeleeWeapon*>(currentWeapon.get())) melee->MeleeAttack(meleeState);
}

// ---- the handlers of the weapon in hand ----

void SmartHumanoidWeaponController::PerformAttackEvent(Weapon* weapon) {
    if (!weapon) return;
    weapon->PlayAttackSound(WeaponAudio.get());
    // An NPC's shot flashes at the muzzle; it gives no camera kick.
    if (auto* ranged = dynamic_cast<RangedWeapon*>(weapon)) MakeShotFlash(ranged->Muzzle.get(), ranged->ShotSfx);
}

void SmartHumanoidWeaponController::MakeShotFlash(Transform* muzzle, ShotSFXType type) {
    WeaponManager* effects = WeaponManager::Instance();
    // A gun without a muzzle, or a scene without the effects manager, simply gives no flash.
    if (effects && muzzle) effects->StartShootSFX(muzzle, type);
}

void SmartHumanoidWeaponController::InflictDamageEvent(Weapon* weapon, HitEntity* owner, HitEntity* victim,
                                                       Vector3 hitPos, Vector3 hitVector, float defenceReduction) {
    if (!weapon || !victim) return;
    // The damage and its type come from the weapon, the rest from the event. A null owner still
    // lets the hit land, and only the log line is left out.
    victim->OnHit(weapon->WeaponDamageType, owner, weapon->Damage, hitPos, hitVector, defenceReduction);
    // What an NPC does to the hero shows in the log (the hero's own hits are logged by his holder).
    if (dynamic_cast<Player*>(victim) && owner)
        Debug::Log(owner->gameObject()->name + " hits the hero with the " + weapon->Name + ": health " +
                   std::to_string(static_cast<int>(std::ceil(victim->Health.Current))));
}

void SmartHumanoidWeaponController::RechargeStartedEvent(Weapon* weapon) {
    // The sound goes through the holder's own audio source, as the attack sound does.
    if (auto* ranged = dynamic_cast<RangedWeapon*>(weapon)) ranged->PlayRechargeSound(WeaponAudio.get());
}

} // namespace game
