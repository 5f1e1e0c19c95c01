#pragma once
// The state behaviour of every swing state: on the first update of each entry of the state it
// tells the holder which swing started (the animator's integer "Melee").
#include "core/game.h"

namespace game {

class WeaponController;

class MeleeHitAssistant : public StateMachineBehaviour {
public:
    Ref<WeaponController> weaponController;
    int previousInteger = 0;
    int meleeAttackState = 0;

    void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
    void OnStateUpdate(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
    void WeaponControllerInitialize(Animator& animator);
};

} // namespace game
