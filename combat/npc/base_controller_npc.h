#pragma once
// The base of an NPC's behaviour controllers (standing, walking the sidewalks, fighting):
// a pooled copy is parented under the NPC while it drives it.
#include "core/game.h"
#include "core/pool/i_initable.h"

namespace game {

class BaseNPC;

class BaseControllerNPC : public Behaviour {
    COMPONENT(BaseControllerNPC)
public:
    // editor values: an animator whose state machine the controller installs on the NPC
    Ref<Animator> AnimatorWithController;

    // run-time state
    Ref<BaseNPC> CurrentControlledNpc;
    bool IsInited() const { return isInited_; }

    virtual void Init(BaseNPC* controlledNPC);
    virtual void DeInit();
    // The frame step; the base has none.
    void Update() override {}

protected:
    bool isInited_ = false;
};

} // namespace game
