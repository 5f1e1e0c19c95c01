#pragma once
#include "vehicles_traffic/vehicles/drivable_vehicle.h"

namespace game {

// Sits on a collider with a body of its own (a trailer, a turret) and hands every collision
// it receives to its vehicle's collision handler, so that those hits sound and damage as the
// vehicle's own.
class OnCollisionEnterRerouting : public Behaviour {
    COMPONENT(OnCollisionEnterRerouting)
public:
    Ref<DrivableVehicle> Reciever;

    void OnCollisionEnter(const Collision& c) override {
        if (DrivableVehicle* vehicle = Reciever.get()) vehicle->OnCollisionEnter(c);
    }
};

} // namespace game
