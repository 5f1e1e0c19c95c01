#include "character/hero/player.h"

namespace game {

bool Player::ToHighToFly() const { return false; }
Vector3 Player::LookVector() const { return transform()->forward(); }
game::WeaponController* Player::WeaponController() { return nullptr; }
AnimationController* Player::AnimController() { return animController.get(); }
void Player::UpdateStats(bool) {}
void Player::AddHealth(float) {}
void Player::AddAmmoForCurrentWeapon() {}
bool Player::CheckIsPlayerWeapon(Weapon*) { return false; }
void Player::ShowWeapon() {}
void Player::LostCurrentWeapon() {}
void Player::ResetMoveState() { defMoveState = MoveState::Default; }
void Player::ResetRotation() {}
void Player::ResetRagdoll() {}
void Player::ChangeStaminaForJump() {}
void Player::OnDieAction(bool notDie) {
    if (!notDie) Dead = true;
}
void Player::BakeRootModelOnPose(GameObject*) {}
void Player::MoveToCarFunction(const Vector2&) {}
bool Player::IsInVehicle() const { return false; }
void Player::UpdateOnFallImpact() {}
void Player::OnFallImpact(Vector3) {}
void Player::OnFallImpactSuperhero(Vector3) {}
void Player::LandingExplosion() {}
void Player::Initialization(bool) {}
void Player::Resurrect() { Dead = false; }
void Player::OnDie() {
    if (!Dead) OnDieAction(false);
}
void Player::Footsteps() {}
void Player::Swim() { IsSwiming = CheckSwiming(); }
void Player::OnDieSpecific() {}
void Player::ReplaceOnRagdoll(bool canWakeUp, GameObject*& initRagdoll, bool isDrowning) {
    Human::ReplaceOnRagdoll(canWakeUp, initRagdoll, isDrowning);
}
void Player::OnCollisionSpecific(const Collision&) {}
void Player::VelocityCheck() {}
void Player::Start() {}
void Player::FixedUpdate() {}
void Player::OnEnable() { PlayerEnableEvent.Invoke(); }
void Player::OnDisable() { PlayerDisableEvent.Invoke(); }
void Player::OnCollisionEnter(const Collision&) {}
void Player::ProceedStamina() {}
bool Player::CheckSwiming() { return false; }
bool Player::CheckDrowning() { return false; }
void Player::ChooseMoveState(bool) {}
void Player::SwitchCameraSet(MoveState) {}
float Player::StaminaCurrent() const { return 0.0f; }
void Player::SetStamina(float) {}

} // namespace game
