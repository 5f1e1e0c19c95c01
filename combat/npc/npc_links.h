#pragma once
// The parts of an NPC's body and its fighting temper, as the controllers find them.
#include <vector>

#include "combat/npc/action_type.h"
#include "core/game.h"

namespace game {

class WeaponForSmartHumanoidNPC;

class SpecificNPCLinks : public Behaviour {
    COMPONENT(SpecificNPCLinks)
public:
    Ref<GameObject> Hips;
    Ref<GameObject> Head;
    Ref<GameObject> LeftHand;
    Ref<GameObject> RightHand;
    std::vector<Ref<Collider>> ModelColliders;
    Ref<WeaponForSmartHumanoidNPC> UsingWeapons;
    ActionType SmartActionType = ActionType::Neutral;
    float SmartSprintTime = 2.0f;
};

} // namespace game
