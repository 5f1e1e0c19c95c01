#pragma once
// The fighting NPCs' shared parts: the smart controller's templates (decisions, weapon
// holder, animation, sight trigger, three side sensors, navigation agent),
// the state machine it installs on the NPC's model, and the weapon cases of the factions
// that fight.
#include <memory>

#include "core/game.h"

namespace game {
class BaseControllerNPC;
class WeaponForSmartHumanoidNPC;
} // namespace game

namespace content {

// The fighter's speeds on foot, as its clips carry them (metres per second).
constexpr float NpcFighterWalkSpeed = 1.6f;
constexpr float NpcFighterRunSpeed = 3.6f;
constexpr float NpcFighterSprintSpeed = 5.5f;
// The radius of the fighter's sight trigger.
constexpr float NpcSightRadius = 18.0f;

std::shared_ptr<platform::AnimatorController> BuildNpcSmartAnimator();
// `walkSpeed` and `runSpeed` scale the clips' speeds (the forward amount).
game::BaseControllerNPC* BuildNpcSmartControllerTemplate(platform::Scene& scene, const char* name, float walkSpeed,
                                                         float runSpeed);
// "NpcPanicController": the passer-by's reaction to a fight. It keeps the targets and makes
// the decisions but has no body to move and no weapons: the passer-by freezes where he is.
game::BaseControllerNPC* BuildNpcPanicControllerTemplate(platform::Scene& scene);

// A case "<name>" with a pistol in the right hand and the fists: `damage` per shot, the gun
// used from `fireDistance` in, `reserve` rounds beside a cartridge of `cartridge`.
game::WeaponForSmartHumanoidNPC* BuildNpcWeaponCase(platform::Scene& scene, const char* name, float damage,
                                                    float fireDistance, int cartridge, int reserve);

} // namespace content
