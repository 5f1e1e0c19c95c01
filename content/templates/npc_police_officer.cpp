// The city's police officer: template "PoliceOfficer" on the shared person body, of neutral
// temper (he fights while he is fit and runs when badly hurt), with a service pistol and his
// fists ("PoliceWeaponCase").
#include "character/damage/damage_types.h"
#include "combat/npc/npc_links.h"
#include "combat/npc/smart/weapon_for_smart_humanoid_npc.h"
#include "content/templates/npc_body.h"
#include "content/templates/npc_smart_controller.h"
#include "content/templates/npc_templates.h"

namespace content {

platform::GameObject* BuildPoliceOfficerTemplate(platform::Scene& scene, const NpcBodyTemplates& body) {
    platform::GameObject* officer = BuildPersonNpc(scene, body, "PoliceOfficer", game::Faction::Police, 150.0f, 1);
    // A twelve-round service pistol of 8 a shot with three reloads, used from 20 m in.
    game::WeaponForSmartHumanoidNPC* weapons = BuildNpcWeaponCase(scene, "PoliceWeaponCase", 8.0f, 20.0f, 12, 36);
    officer->GetComponent<game::SpecificNPCLinks>()->UsingWeapons = weapons;
    return officer;
}

} // namespace content
