#pragma once
#include "core/game.h"

namespace game {

// The damageable status on a vehicle's seat that takes the damage meant for its driver.
class DriverStatus : public Behaviour {
    COMPONENT(DriverStatus)
public:
    bool Vulnerable = true;
};

} // namespace game
