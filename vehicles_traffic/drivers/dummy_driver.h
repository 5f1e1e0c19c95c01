#pragma once
#include "core/game.h"

namespace game {

class DriverStatus;

// The visible AI driver seated in a vehicle.
class DummyDriver : public Behaviour {
    COMPONENT(DummyDriver)
public:
    bool DriverDead = false;
    // The damageable status seated with the model.
    Ref<game::DriverStatus> DriverStatus;

    // A driver model is seated.
    bool HaveDriver() const { return !DriverDead && gameObject()->activeInHierarchy(); }
};

} // namespace game
