/*
 * Ties a controller to the NPC it drives and puts its state machine on that NPC's animator; DeInit
 * drops the link but leaves the state machine in place.
 */
#include "combat/npc/base_controller_npc.h"

#include "combat/npc/base_npc.h"

namespace game {

void BaseControllerNPC::Init(BaseNPC* controlledNPC) {
    isInited_ = true;
    CurrentControlledNpc = controlledNPC;
    Animator* source = AnimatorWithController.get();
    if (source && controlledNPC && controlledNPC->NPCAnimator)
        controlledNPC->NPCAnimator->set_runtimeAnimatorController(source->runtimeAnimatorController());
}

void BaseControllerNPC::DeInit() {
    CurrentControlledNpc = nullptr;
    isInited_ = false;
}

} // namespace game
