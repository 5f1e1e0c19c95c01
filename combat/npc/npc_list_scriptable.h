#pragma once
#include "combat/npc/base_npc.h"
#include "core/utils/base_list_scriptable.h"

namespace game {

// A list asset of NPCs (the NPCs spawned in the current scene, NPC templates).
class NPCListScriptable : public BaseListScriptable<BaseNPC> {};

} // namespace game
