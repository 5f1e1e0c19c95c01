#pragma once
// The fighting controller of a person NPC. Here: its targets (the decisions, movement and
// weapons are built on them).
#include <vector>

#include "combat/npc/base_controller_npc.h"

namespace game {

class HitEntity;
class SmartHumanoidAnimationController;

class SmartHumanoidController : public BaseControllerNPC {
    COMPONENT(SmartHumanoidController)
public:
    Ref<HitEntity> PersonalTarget;
    std::vector<Ref<HitEntity>> PrimaryTargets;
    std::vector<Ref<HitEntity>> SecondaryTargets;
    bool BackToDummyLogicArmed = false;
    // links
    Ref<SmartHumanoidAnimationController> AnimationController;

    void Init(BaseNPC* controlledNPC) override;
    void DeInit() override;

    // Takes the entity as a target (primary unless toSecondary).
    void AddTarget(HitEntity* newTarget, bool toSecondary);
    // Takes the entity as its own target: the one who disturbed it.
    void AddPersonalTarget(HitEntity* newTarget);
    // Arms the return to the quiet controller once the target is lost.
    void InitBackToDummyLogic();
};

} // namespace game
