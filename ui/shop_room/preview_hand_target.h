#pragma once
// The left-hand grip on a weapon model of the preview room: while the model is shown it
// switches the dummy's hand IK on and moves its hand target (and elbow hint) to itself each
// frame; hidden or gone, it switches the IK off.
#include "core/game.h"

namespace game {
class PreviewIKHandler;
}

namespace game::IKanimations {

class PreviewHandTarget : public Behaviour {
    COMPONENT(PreviewHandTarget)
public:
    Ref<Transform> LeftHandHintOnWeapon;   // editor: where the elbow bends toward

    // taken from the room's handler when shown
    Ref<PreviewIKHandler> handler;
    Ref<Transform> handTarget;
    Ref<Transform> handHint;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};

} // namespace game::IKanimations
