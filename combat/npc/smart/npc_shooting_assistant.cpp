/*
 * Lets animator states trigger the attacks of the NPC's weapon holder. Both behaviours reach the
 * holder through a link that is looked up when first needed and emptied when the controller
 * returns to the pool, and each uses a flag, reset on state entry, to hold back repeated calls.
 */
#include "combat/npc/smart/npc_shooting_assistant.h"

#include <memory>

#include "combat/npc/base_npc.h"
#include "combat/npc/controllers/smart_humanoid_controller.h"
#include "combat/npc/smart/smart_humanoid_weapon_controller.h"
#include "combat/weapons/weapon.h"
#include "core/pool/pool_or_none.h"

namespace game {

SmartHumanoidWeaponController* NpcWeaponHolderLink::Resolve(Animator& animator) {
    if (SmartHumanoidWeaponController* known = held_->get()) return known;
    BaseNPC* npc = animator.GetComponent<BaseNPC>();
    if (!npc) npc = animator.GetComponentInParent<BaseNPC>();
    auto* smart = npc ? dynamic_cast<SmartHumanoidController*>(npc->CurrentController()) : nullptr;
    if (!smart || !smart->WeaponController) return nullptr;
    *held_ = smart->WeaponController;
    // Reached only when the link was empty, so the callback is registered once per holder found.
    // It keeps a weak pointer because the state behaviour may be gone before the controller
    // returns; lock then gives null and nothing is touched.
    if (PoolManager* pool = PoolOrNone()) {
        std::weak_ptr<Ref<SmartHumanoidWeaponController>> link = held_;
        pool->AddBeforeReturnEvent(smart->gameObject(), PoolEventProcessor::PoolEvent([link](GameObject*) {
                                       if (auto held = link.lock()) *held = nullptr;
                                   }));
    }
    return held_->get();
}

void NPCShootingAssistant::OnStateEnter(Animator& animator, const AnimatorStateInfo&, int) {
    if (SmartHumanoidWeaponController* holder = weaponController.Resolve(animator)) {
        Weapon* weapon = holder->CurrentWeapon();
        // One loop of the state per shot; a weapon without a delay keeps the clip's own pace.
        if (weapon && weapon->AttackDelay > 0.0f) animator.SetFloat("ShootSpeed", 1.0f / weapon->AttackDelay);
    }
    shooted = false;
}

void NPCShootingAssistant::OnStateUpdate(Animator& animator, const AnimatorStateInfo& stateInfo, int) {
    if (!shooted) {
        if (SmartHumanoidWeaponController* holder = weaponController.Resolve(animator))
            holder->InvokedAttack();
        shooted = true;
    }
    if (stateInfo.normalizedTime > 0.9f) shooted = false;
}

void NPCMeleeHitAssistant::OnStateEnter(Animator& animator, const AnimatorStateInfo&, int) {
    weaponController.Resolve(animator);
    // Read once on entry, so a later change of the parameter does not alter the swing under way.
    meleeAttackState = animator.GetInteger("Melee");
    hitted = false;
}

void NPCMeleeHitAssistant::OnStateUpdate(Animator& animator, const AnimatorStateInfo&, int) {
    if (hitted) return;
    if (SmartHumanoidWeaponController* holder = weaponController.Resolve(animator))
        holder->MeleeWeaponAttack(meleeAttackState);
    hitted = true;
}

} // namespace game
