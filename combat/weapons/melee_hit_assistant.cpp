/*
 * Passes each swing state on to the weapon controller once: entry stores the swing number and
 * rearms the flag, and the first update sends the number stored at entry, even if the animator's
 * integer has changed since.
 */
#include "combat/weapons/melee_hit_assistant.h"

#include "combat/weapons/weapon_controller.h"

namespace game {

void MeleeHitAssistant::OnStateEnter(Animator& animator, const AnimatorStateInfo&, int) {
    previousInteger = 0;
    meleeAttackState = animator.GetInteger("Melee");
    if (!weaponController) WeaponControllerInitialize(animator);
}
void MeleeHitAssistant::OnStateUpdate(Animator&, const AnimatorStateInfo&, int) {
    if (previousInteger != 0) return;
    previousInteger = 1;
    if (weaponController) weaponController->MeleeWeaponAttack(meleeAttackState);
}
void MeleeHitAssistant::WeaponControllerInitialize(Animator& animator) {
    weaponController = animator.gameObject()->GetComponent<WeaponController>();
}

} // namespace game
