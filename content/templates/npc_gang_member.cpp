// The city's a gang member who fights back: template "GangMember" on the shared person body.
#include "character/damage/damage_types.h"
#include "content/templates/npc_body.h"
#include "content/templates/npc_templates.h"

namespace content {

platform::GameObject* BuildGangMemberTemplate(platform::Scene& scene, const NpcBodyTemplates& body) {
    return BuildPersonNpc(scene, body, "GangMember", game::Faction::Gang, 120.0f, 2);
}

} // namespace content
