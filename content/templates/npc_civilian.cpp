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

platform::GameObject* BuildCivilianWorkerTemplate(platform::Scene& scene, const NpcBodyTemplates& body) {
    // A sturdier passer-by of the same temper, for the pedestrian mixes of the busier blocks.
    platform::GameObject* worker = BuildPersonNpc(scene, body, "CivilianWorker", game::Faction::Civilian, 120.0f, 0);
    for (game::BaseNPC::NPCControllerLink& link : worker->GetComponent<game::BaseNPC>()->Controllers)
        if (link.ControllerType == game::BaseNPC::NPCControllerType::Smart) link.Controller = body.panicController;
    return worker;
}

} // namespace content
