#pragma once
#include "core/game.h"

namespace game {

// Keeps a visual wheel turned against its physical wheel, so that it stays upright under a
// leaning frame.
class MotorcycleFakeWheelController : public Behaviour {
    COMPONENT(MotorcycleFakeWheelController)
public:
    Ref<Transform> PhysWheel;

    // frame
    void Update() override;
};

} // namespace game
