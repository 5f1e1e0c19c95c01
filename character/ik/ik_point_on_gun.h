#pragma once
// The left-hand grip point on a weapon model: while the weapon is shown it drives the hero's
// left-hand target (and elbow hint), and holstering it releases the hand.
#include "core/game.h"

namespace game {
class ShootinIKHandler;
}

namespace game::IKAnimation {

class IKPointOnGun : public Behaviour {
    COMPONENT(IKPointOnGun)
public:
    Ref<ShootinIKHandler> IKHandler;
    Ref<Transform> LeftHandTargetOnPlayer;
    Ref<Transform> LeftHandHintOnWeapon;
    Ref<Transform> LeftHandHintOnPlayer;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};

} // namespace game::IKAnimation
