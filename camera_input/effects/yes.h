#pragma once
#include "camera_input/effects/head_swing.h"

namespace game {

// A nod: the pitch swings while the camera is held where the effect began.
class Yes : public HeadSwing {
    COMPONENT(Yes)
protected:
    void Swing(Transform* camera, float previous, float next) override;
};

} // namespace game
