// The people of the scripted quests on the shared person body: the boss of "Kill the boss"
// (template "Boss", of the Boss faction, tougher than a gang member and better armed, who keeps
// himself out of the city unless his quest is at its collect task) and the smugglers' pirates
// (template "Pirate", of the gang, armed like its members).
#include "character/damage/damage_types.h"
#include "combat/npc/npc_links.h"
#include "combat/npc/smart/weapon_for_smart_humanoid_npc.h"
#include "content/templates/npc_body.h"
#include "content/templates/npc_smart_controller.h"
#include "content/templates/npc_templates.h"
#include "progression/quests/scripted_quests.h"

namespace content {

platform::GameObject* BuildBossTemplate(platform::Scene& scene, const NpcBodyTemplates& body) {
    platform::GameObject* boss = BuildPersonNpc(scene, body, "Boss", game::Faction::Boss, 400.0f, 2);
    // Twelve rounds a shot of 8, reloaded three times: he shoots from 20 m in.
    game::WeaponForSmartHumanoidNPC* weapons = BuildNpcWeaponCase(scene, "BossWeaponCase", 8.0f, 20.0f, 12, 36);
    boss->GetComponent<game::SpecificNPCLinks>()->UsingWeapons = weapons;
    boss->AddComponent<game::BossNpcSwithcOff>();
    return boss;
}

platform::GameObject* BuildPirateTemplate(platform::Scene& scene, const NpcBodyTemplates& body) {
    platform::GameObject* pirate = BuildPersonNpc(scene, body, "Pirate", game::Faction::Gang, 120.0f, 2);
    game::WeaponForSmartHumanoidNPC* weapons = BuildNpcWeaponCase(scene, "PirateWeaponCase", 5.0f, 25.0f, 8, 16);
    pirate->GetComponent<game::SpecificNPCLinks>()->UsingWeapons = weapons;
    return pirate;
}

} // namespace content
