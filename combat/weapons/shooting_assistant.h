#pragma once
// The state behaviour of the hero's shooting states: once per loop of the state it has the
// hero's weapon holder perform the recorded attack, at the speed of the weapon in hand.
#include "core/game.h"

namespace game {

class WeaponController;

class ShootingAssistant : public StateMachineBehaviour {
public:
    Ref<WeaponController> weaponController;
    bool shooted = false;

    void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
    void OnStateUpdate(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
};

} // namespace game
