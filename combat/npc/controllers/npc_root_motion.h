#pragma once
// Hands the root motion of a person NPC's model (the walk) to the NPC's body: while the clips
// move the model, the body's horizontal velocity is theirs and its fall stays its own; the
// frame they stop, the body stops too. The model itself stays in place under the body. On the
// model's object, beside its animator (which leaves the motion to this component).
#include "core/game.h"

namespace game {

class NpcRootMotion : public Behaviour {
    COMPONENT(NpcRootMotion)
public:
    // editor values
    Ref<Animator> ModelAnimator;
    Ref<Rigidbody> Body;   // the NPC's body; none: the parent's transform is moved instead

    // animation
    void OnAnimatorMove() override;

private:
    bool moving_ = false;
};

} // namespace game
