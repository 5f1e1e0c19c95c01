/*
 * Keeps a person NPC on the stash's list of spawned NPCs from Init to DeInit, doing its own list
 * work before the BaseNPC step each time, and forwards a smash request to the animation
 * controller.
 */
#include "combat/npc/humanoid_npc.h"

#include "combat/npc/controllers/smart_humanoid_animation_controller.h"
#include "combat/npc/controllers/smart_humanoid_controller.h"
#include "combat/npc/base_status_npc.h"
#include "combat/npc/npc_list_scriptable.h"
#include "core/world/stash_manager.h"

namespace game {

METHODS(HumanoidNPC, {"Smash", &HumanoidNPC::Smash});

void HumanoidNPC::Init() {
    if (StashManager* stash = StashManager::Instance())
        if (NPCListScriptable* list = stash->SpawnedNPCsList.get()) list->Add(Ref<BaseNPC>(this));
    BaseNPC::Init();
}

void HumanoidNPC::DeInit() {
    if (StashManager* stash = StashManager::Instance())
        if (NPCListScriptable* list = stash->SpawnedNPCsList.get()) list->Remove(Ref<BaseNPC>(this));
    BaseNPC::DeInit();
}

void HumanoidNPC::Smash() {
    // Under any other kind of controller the cast gives null and the request is dropped without
    // effect.
    auto* smart = dynamic_cast<SmartHumanoidController*>(CurrentController());
    SmartHumanoidAnimationController* animation = smart ? smart->AnimationController.get() : nullptr;
    // The NPC's own body never takes its own blast.
    if (animation) animation->Smash(StatusNpc.get(), {gameObject()});
}

} // namespace game
