#include "character/people/human.h"

#include "character/people/attack_state.h"

namespace game {

Rigidbody* Human::MainRigidbody() {
    if (!mainRigidbody_) mainRigidbody_ = GetComponent<Rigidbody>();
    return mainRigidbody_.get();
}

void Human::ClearCurrentRagdoll() {
    if (currentRagdoll) currentRagdoll->SetActive(false);
    currentRagdoll = nullptr;
}

void Human::set_RDCollInvul(bool on) { rdCollInvulCount_ = on ? rdCollInvulCount_ + 1 : (rdCollInvulCount_ > 0 ? rdCollInvulCount_ - 1 : 0); }
void Human::set_RDExpInvul(bool on) { rdExpInvulCount_ = on ? rdExpInvulCount_ + 1 : (rdExpInvulCount_ > 0 ? rdExpInvulCount_ - 1 : 0); }

game::AttackState& Human::UpdateAttackState(bool attack) {
    if (!attackState) attackState = std::make_shared<game::AttackState>();
    attackState->CanAttack = attack;
    return *attackState;
}
void Human::Aim(bool) {}
void Human::CheckReloadOnWakeUp() {}

void Human::Footsteps() {}
void Human::Swim() {}
void Human::OnDieSpecific() {}
void Human::ReplaceOnRagdoll(bool canWakeUp, bool isDrowning) {
    GameObject* ragdoll = nullptr;
    ReplaceOnRagdoll(canWakeUp, ragdoll, isDrowning);
}
void Human::ReplaceOnRagdoll(bool, GameObject*& initRagdoll, bool) { initRagdoll = nullptr; }
void Human::DropPickup() {}
void Human::OnCollisionSpecific(const Collision*) {}
void Human::VelocityCheck() {}
void Human::OnCollisionEnter(const Collision& col) { OnCollisionSpecific(&col); }

} // namespace game
