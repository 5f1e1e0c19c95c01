#include "combat/weapons/shooting_assistant.h"

#include "combat/weapons/weapon.h"
#include "combat/weapons/weapon_controller.h"

namespace game {

void ShootingAssistant::OnStateEnter(Animator& animator, const AnimatorStateInfo&, int) {
    if (!weaponController) {
        weaponController = animator.gameObject()->GetComponent<WeaponController>();
        if (!weaponController) Debug::LogError("Can't find WeaponController");
    }
    if (WeaponController* holder = weaponController.get()) {
        Weapon* weapon = holder->CurrentWeapon();
        // One loop of the state per shot; a weapon without a delay keeps the clip's own pace.
        if (weapon && weapon->AttackDelay > 0.0f) animator.SetFloat("ShootSpeed", 1.0f / weapon->AttackDelay);
    }
    shooted = false;
}

void ShootingAssistant::OnStateUpdate(Animator&, const AnimatorStateInfo& stateInfo, int) {
    if (!shooted) {
        if (WeaponController* holder = weaponController.get()) holder->AttackWithWeapon();
        shooted = true;
    }
    // Re-armed near the end of the clip; the weapon's own delay keeps one shot per delay.
    if (stateInfo.normalizedTime > 0.9f) shooted = false;
}

} // namespace game
