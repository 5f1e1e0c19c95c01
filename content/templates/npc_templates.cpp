/*
 * Makes the scene's NPC templates in one pass. The shared body comes first, because the builders
 * for the people and the robot car all take it as an argument.
 */
#include "content/templates/npc_templates.h"

#include "content/templates/robot_car.h"

namespace content {

void BuildNpcTemplates(platform::Scene& scene) {
    const NpcBodyTemplates body = BuildNpcBodyTemplates(scene);
    BuildCivilianTemplate(scene, body);
    BuildCivilianWorkerTemplate(scene, body);
    BuildGangMemberTemplate(scene, body);
    BuildPoliceOfficerTemplate(scene, body);
    BuildBossTemplate(scene, body);
    BuildPirateTemplate(scene, body);
    BuildRobotCarTemplates(scene, body);
}

} // namespace content
