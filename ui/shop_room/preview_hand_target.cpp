/*
 * Feeds PreviewIKHandler: enabling finds the handler and keeps its two transforms, and each Update
 * copies the grip and hint positions into them, where the handler's OnAnimatorIK reads them.
 */
#include "ui/shop_room/preview_hand_target.h"

#include "ui/shop_room/preview_ik_handler.h"

namespace game::IKanimations {

void PreviewHandTarget::OnEnable() {
    handler = FindObjectOfType<PreviewIKHandler>();
    if (!handler) return;
    handler->DoIKAnimation = true;
    handTarget = handler->leftIKHandTarget;
    handHint = handler->leftIKHandHint;
}

void PreviewHandTarget::OnDisable() {
    if (handler) handler->DoIKAnimation = false;
}

void PreviewHandTarget::Update() {
    if (handTarget) handTarget->set_position(transform()->position());
    if (LeftHandHintOnWeapon && handHint) handHint->set_position(LeftHandHintOnWeapon->position());
}

} // namespace game::IKanimations
