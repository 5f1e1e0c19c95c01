/*
 * Enabling looks up the hand-IK handler in the scene, raises its flag and takes its two left-hand
 * transforms; each frame then moves those to this weapon's points, and disabling lowers the flag.
 */
#include "character/ik/ik_point_on_gun.h"

#include "character/ik/shootin_ik_handler.h"

namespace game::IKAnimation {

void IKPointOnGun::OnEnable() {
    IKHandler = FindObjectOfType<ShootinIKHandler>();
    if (!IKHandler) return;
    IKHandler->DoIKAnimation = true;
    LeftHandTargetOnPlayer = IKHandler->leftIKHandTarget;
    LeftHandHintOnPlayer = IKHandler->leftIKHandHint;
}

void IKPointOnGun::OnDisable() {
    if (IKHandler) IKHandler->DoIKAnimation = false;
}

void IKPointOnGun::Update() {
    // The grip point is this component's own transform.
    if (LeftHandTargetOnPlayer) LeftHandTargetOnPlayer->set_position(transform()->position());
    if (LeftHandHintOnWeapon && LeftHandHintOnPlayer) LeftHandHintOnPlayer->set_position(LeftHandHintOnWeapon->position());
}

} // namespace game::IKAnimation
