#include "character/hero/animation_controller.h"

namespace game {

METHODS(AnimationController, {"Smash", &AnimationController::Smash}, {"StartTweak", &AnimationController::StartTweak},
        {"ClimbStart", &AnimationController::ClimbStart}, {"ClimbEnd", &AnimationController::ClimbEnd},
        {"ExitAnimStart", &AnimationController::ExitAnimStart}, {"ExitAnimEnd", &AnimationController::ExitAnimEnd});

void AnimationController::Initialization() { ComponentInitialize(); }
void AnimationController::ComponentInitialize() {}
void AnimationController::SetUpAnimator() {}
void AnimationController::SetPlayerStats() {}
void AnimationController::UpdatePlayerStats() {}
void AnimationController::LockJumpPower(float p) { jumpPower = p == 0.0f ? OriginJumpPower : p; }
void AnimationController::Move(const Input& input) { input_ = input; }
void AnimationController::Reset() {}
bool AnimationController::NeedSpeedCheckInCurrentState() const { return false; }
bool AnimationController::NeedCollisionCheckInCurrentState() const { return true; }
bool AnimationController::CanRotate() const { return true; }
void AnimationController::PreventStandingInLowHeadroom() {}
void AnimationController::Smash() {}
void AnimationController::ClimbStart() {}
void AnimationController::ClimbEnd() {}
void AnimationController::SetCollisionInvulStatus(bool) {}
void AnimationController::SetExplosionInvulStatus(bool) {}
void AnimationController::ResetCollisionNormal() {}
void AnimationController::GetInOutVehicle(VehicleType, bool, bool, bool, bool, bool) {}
void AnimationController::StartInCar(VehicleType, bool, bool) {}
void AnimationController::SetGetInTrigger(DrivableVehicle*) {}
void AnimationController::ResetGettingInOutTriggers() {}
void AnimationController::ExitAnimStart() {}
void AnimationController::ExitAnimEnd() {}
void AnimationController::ExitAnimEndDelay(float) {}
void AnimationController::NotAnimatedGetInOutVehicle(bool on, GameObject* hidden) {
    if (hidden) hidden->SetActive(!on);
}
void AnimationController::FixedUpdate() { FUCounts += 1.0f; }
void AnimationController::OnAnimatorMove() {}
void AnimationController::OnAnimatorIK(int) {}

} // namespace game
