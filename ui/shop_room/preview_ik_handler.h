#pragma once
// Puts the preview dummy's left hand on the grip of the weapon it holds: in the animator's IK
// pass, while switched on, the left hand goes to one transform and the left elbow bends
// toward another; the weapon model on show moves both (PreviewHandTarget). Switched off, the
// hand is the animation's again.
#include "core/game.h"

namespace game {

class PreviewIKHandler : public Behaviour {
    COMPONENT(PreviewIKHandler)
public:
    Ref<Animator> animator;
    float ikWeightHand = 1.0f;
    float ikWeightElbow = 1.0f;
    bool DoIKAnimation = false;
    Ref<Transform> leftIKHandTarget;
    Ref<Transform> leftIKHandHint;

    void Awake() override;
    void OnAnimatorIK(int layer) override;

    // called by name (animation events)
    void EnableIK() { DoIKAnimation = true; }
    void DisableIK() { DoIKAnimation = false; }
};

} // namespace game
