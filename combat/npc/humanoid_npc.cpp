#include "combat/npc/humanoid_npc.h"

#include "combat/npc_list_scriptable.h"
#include "core/world/stash_manager.h"

namespace game {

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

void HumanoidNPC::Smash() {}

} // namespace game
