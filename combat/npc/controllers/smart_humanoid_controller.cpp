#include "combat/npc/controllers/smart_humanoid_controller.h"

#include <algorithm>

#include "character/damage/hit_entity.h"
#include "combat/npc/controllers/smart_humanoid_animation_controller.h"

namespace game {

void SmartHumanoidController::Init(BaseNPC* controlledNPC) {
    BaseControllerNPC::Init(controlledNPC);
    if (!AnimationController) AnimationController = GetComponent<SmartHumanoidAnimationController>();
    if (SmartHumanoidAnimationController* animation = AnimationController.get()) animation->Init(controlledNPC);
}

void SmartHumanoidController::DeInit() {
    PersonalTarget = nullptr;
    PrimaryTargets.clear();
    SecondaryTargets.clear();
    BackToDummyLogicArmed = false;
    BaseControllerNPC::DeInit();
}

void SmartHumanoidController::AddTarget(HitEntity* newTarget, bool toSecondary) {
    if (!newTarget) return;
    auto& list = toSecondary ? SecondaryTargets : PrimaryTargets;
    if (std::find(list.begin(), list.end(), Ref<HitEntity>(newTarget)) == list.end()) list.emplace_back(newTarget);
}

void SmartHumanoidController::AddPersonalTarget(HitEntity* newTarget) {
    if (!newTarget) return;
    PersonalTarget = newTarget;
    AddTarget(newTarget, false);
}

void SmartHumanoidController::InitBackToDummyLogic() { BackToDummyLogicArmed = true; }

} // namespace game
