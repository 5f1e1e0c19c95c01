// The city's gang member who fights back: template "GangMember" on the shared person body,
// aggressive, with a pistol and his fists ("GangWeaponCase").
#include "character/damage/damage_types.h"
#include "combat/npc/npc_links.h"
#include "combat/npc/smart/weapon_for_smart_humanoid_npc.h"
#include "content/templates/npc_body.h"
#include "content/templates/npc_smart_controller.h"
#include "content/templates/npc_templates.h"

namespace content {

platform::GameObject* BuildGangMemberTemplate(platform::Scene& scene, const NpcBodyTemplates& body) {
    platform::GameObject* gangster = BuildPersonNpc(scene, body, "GangMember", game::Faction::Gang, 120.0f, 2);
    // Eight rounds a shot of 5, reloaded twice: he shoots from 15 m in.
    game::WeaponForSmartHumanoidNPC* weapons = BuildNpcWeaponCase(scene, "GangWeaponCase", 5.0f, 15.0f, 8, 16);
    gangster->GetComponent<game::SpecificNPCLinks>()->UsingWeapons = weapons;
    return gangster;
}

} // namespace content
