#pragma once
#include "core/game.h"

namespace game {

// Drives the custom input preset from the mouse: the wheel zooms, a left click sets the
// waypoint under the pointer, dragging with the left button pans.
class TestCustomInput : public Behaviour {
    COMPONENT(TestCustomInput)
public:
    void Update() override;
};

} // namespace game
