/*
 * Works inside the animator's IK callback, and only while the flag is raised and the hero aims.
 * The hand target and elbow hint are handled apart, so either may be missing, and their weights
 * set how strongly each pulls.
 */
#include "character/ik/shootin_ik_handler.h"

#include "character/hero/animation_controller.h"

namespace game {

void ShootinIKHandler::Start() {
    anim = GetComponent<Animator>();
    animationController = GetComponent<AnimationController>();
}

void ShootinIKHandler::OnAnimatorIK(int) {
    if (!DoIKAnimation || !anim || !animationController || !animationController->IsAming()) return;
    if (leftIKHandTarget) {
        anim->SetIKPositionWeight(AvatarIKGoal::LeftHand, ikWeightHand);
        anim->SetIKPosition(AvatarIKGoal::LeftHand, leftIKHandTarget->position());
        anim->SetIKRotation(AvatarIKGoal::LeftHand, leftIKHandTarget->rotation());
    }
    if (leftIKHandHint) {
        anim->SetIKHintPositionWeight(AvatarIKHint::LeftElbow, ikWeightElbow);
        anim->SetIKHintPosition(AvatarIKHint::LeftElbow, leftIKHandHint->position());
    }
}

} // namespace game
