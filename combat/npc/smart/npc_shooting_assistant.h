#pragma once
// The state behaviours of a fighting NPC's animator. A shooting state has the NPC's weapon
// holder perform the recorded attack once per loop, at the pace of the weapon in hand (the
// weapon's own cooldown decides whether a call fires); a swing state starts the swing the
// animator's integer "Melee" names, once per entry. Each finds its holder through the NPC on
// the animator's object (or above it) and forgets it when the controller copy goes back to
// the pool, since that copy may next serve another NPC.
#include <memory>

#include "core/game.h"

namespace game {

class SmartHumanoidWeaponController;

// A state behaviour's link to its NPC's weapon holder: found on first need through the NPC
// that owns the animator, and cleared when that NPC's controller copy returns to the pool.
// The link is shared with the pool's callback, which holds it weakly.
class NpcWeaponHolderLink {
public:
    SmartHumanoidWeaponController* Resolve(Animator& animator);
    SmartHumanoidWeaponController* get() const { return held_->get(); }

private:
    std::shared_ptr<Ref<SmartHumanoidWeaponController>> held_ = std::make_shared<Ref<SmartHumanoidWeaponController>>();
};

class NPCShootingAssistant : public StateMachineBehaviour {
public:
    NpcWeaponHolderLink weaponController;
    bool shooted = false;

    void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
    void OnStateUpdate(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
};

class NPCMeleeHitAssistant : public StateMachineBehaviour {
public:
    NpcWeaponHolderLink weaponController;
    int meleeAttackState = 0;
    bool hitted = false;

    void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
    void OnStateUpdate(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
};

} // namespace game
