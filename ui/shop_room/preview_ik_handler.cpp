#include "ui/shop_room/preview_ik_handler.h"

namespace game {

METHODS(PreviewIKHandler, {"EnableIK", &PreviewIKHandler::EnableIK}, {"DisableIK", &PreviewIKHandler::DisableIK});

void PreviewIKHandler::Awake() {
    if (!animator) animator = GetComponent<Animator>();
}

void PreviewIKHandler::OnAnimatorIK(int) {
    Animator* anim = animator.get();
    if (!anim) return;
    // The goals stay as last set: switched off, their weights go to 0 so the pose is the
    // animation's own.
    const bool on = DoIKAnimation && leftIKHandTarget;
    const float hand = on ? ikWeightHand : 0.0f;
    anim->SetIKPositionWeight(AvatarIKGoal::LeftHand, hand);
    anim->SetIKRotationWeight(AvatarIKGoal::LeftHand, hand);
    if (on) {
        anim->SetIKPosition(AvatarIKGoal::LeftHand, leftIKHandTarget->position());
        anim->SetIKRotation(AvatarIKGoal::LeftHand, leftIKHandTarget->rotation());
    }
    const bool hint = on && leftIKHandHint;
    anim->SetIKHintPositionWeight(AvatarIKHint::LeftElbow, hint ? ikWeightElbow : 0.0f);
    if (hint) anim->SetIKHintPosition(AvatarIKHint::LeftElbow, leftIKHandHint->position());
}

} // namespace game
