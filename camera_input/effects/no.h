#pragma once
#include "camera_input/effects/head_swing.h"

namespace game {

// A head-shake: as the nod, on the local yaw.
class No : public HeadSwing {
    COMPONENT(No)
protected:
    void Swing(Transform* camera, float previous, float next) override;
};

} // namespace game
