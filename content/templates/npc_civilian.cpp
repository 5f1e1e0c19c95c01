// The city's a passer-by, a coward who runs from trouble: template "Civilian" on the shared person body.
#include "character/damage/damage_types.h"
#include "content/templates/npc_body.h"
#include "content/templates/npc_templates.h"

namespace content {

platform::GameObject* BuildCivilianTemplate(platform::Scene& scene, const NpcBodyTemplates& body) {
    return BuildPersonNpc(scene, body, "Civilian", game::Faction::Civilian, 100.0f, 0);
}

} // namespace content
