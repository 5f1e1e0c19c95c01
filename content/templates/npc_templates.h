#pragma once
// The person NPC templates of the city's factions, on the shared body of npc_body.h.
#include "content/templates/npc_body.h"

namespace content {

platform::GameObject* BuildCivilianTemplate(platform::Scene& scene, const NpcBodyTemplates& body);
platform::GameObject* BuildCivilianWorkerTemplate(platform::Scene& scene, const NpcBodyTemplates& body);
platform::GameObject* BuildGangMemberTemplate(platform::Scene& scene, const NpcBodyTemplates& body);
platform::GameObject* BuildPoliceOfficerTemplate(platform::Scene& scene, const NpcBodyTemplates& body);
platform::GameObject* BuildBossTemplate(platform::Scene& scene, const NpcBodyTemplates& body);
platform::GameObject* BuildPirateTemplate(platform::Scene& scene, const NpcBodyTemplates& body);

// All of them with their shared templates; the pool makes their copies on first use.
void BuildNpcTemplates(platform::Scene& scene);

} // namespace content
