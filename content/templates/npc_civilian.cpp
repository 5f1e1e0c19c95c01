// The city's passer-by, a coward who freezes when trouble starts (he turns to face what he
// would flee from and stays where he is): template "Civilian" on the shared person body.
#include "character/damage/damage_types.h"
#include "combat/npc/base_npc.h"
#include "content/templates/npc_body.h"
#include "content/templates/npc_templates.h"

namespace content {

platform::GameObject* BuildCivilianTemplate(platform::Scene& scene, const NpcBodyTemplates& body) {
    platform::GameObject* civilian = BuildPersonNpc(scene, body, "Civilian", game::Faction::Civilian, 100.0f, 0);
    for (game::BaseNPC::NPCControllerLink& link : civilian->GetComponent<game::BaseNPC>()->Controllers)
        if (link.ControllerType == game::BaseNPC::NPCControllerType::Smart) link.Controller = body.panicController;
    return civilian;
}

} // namespace content
