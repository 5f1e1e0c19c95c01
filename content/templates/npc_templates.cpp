#include "content/templates/npc_templates.h"

namespace content {

void BuildNpcTemplates(platform::Scene& scene) {
    const NpcBodyTemplates body = BuildNpcBodyTemplates(scene);
    BuildCivilianTemplate(scene, body);
    BuildGangMemberTemplate(scene, body);
    BuildPoliceOfficerTemplate(scene, body);
}

} // namespace content
