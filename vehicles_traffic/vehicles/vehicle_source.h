#pragma once
#include "core/game.h"

namespace game {

class DrivableVehicle;

// The trigger by which the hero's sensor and the garage find a vehicle: a box collider on a
// child of the vehicle.
class VehicleSource : public Behaviour {
    COMPONENT(VehicleSource)
public:
    // The box collider on this object, found on first use.
    BoxCollider* SourceCollider();
    // Set by the vehicle when it wakes; when unset, the vehicle among the parents.
    DrivableVehicle* RootVehicle();
    void set_RootVehicle(DrivableVehicle* vehicle);

private:
    Ref<BoxCollider> sourceCollider_;
    Ref<DrivableVehicle> rootVehicle_;
};

} // namespace game
