#pragma once
// Puts the hero's left hand on the aimed weapon's grip: while aiming, the animator's IK pass
// takes the left-hand goal and the left-elbow hint from two transforms the shown weapon moves.
#include "core/game.h"

namespace game {

class AnimationController;

class ShootinIKHandler : public Behaviour {
    COMPONENT(ShootinIKHandler)
public:
    Ref<Animator> anim;
    float ikWeightHand = 1.0f;
    float ikWeightElbow = 1.0f;
    bool DoIKAnimation = false;
    Ref<Transform> leftIKHandTarget;
    Ref<Transform> leftIKHandHint;
    Ref<AnimationController> animationController;

    void Start() override;
    void OnAnimatorIK(int layer) override;
};

} // namespace game
