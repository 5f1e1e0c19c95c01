// The city's a police officer: template "PoliceOfficer" on the shared person body.
#include "character/damage/damage_types.h"
#include "content/templates/npc_body.h"
#include "content/templates/npc_templates.h"

namespace content {

platform::GameObject* BuildPoliceOfficerTemplate(platform::Scene& scene, const NpcBodyTemplates& body) {
    return BuildPersonNpc(scene, body, "PoliceOfficer", game::Faction::Police, 150.0f, 1);
}

} // namespace content
