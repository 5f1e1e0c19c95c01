#include "vehicles_traffic/status/vehicle_status.h"

#include "vehicles_traffic/drivers/driver_status.h"
#include "vehicles_traffic/vehicles/drivable_vehicle.h"

namespace game {

// A vehicle placed in the scene without the pool stands at full health.
VehicleStatus::VehicleStatus() {
    HitEffect = HitEffectType::Sparks;
    Health.Current = Health.Max;
}

void VehicleStatus::Start() { Initialization(false); }

void VehicleStatus::Initialization(bool setUpHealth) {
    if (!MainCollider) MainCollider = GetComponent<Collider>();
    HitEntity::Initialization(setUpHealth);
}

HitEntity* VehicleStatus::GetVehicleDriver() const {
    DrivableVehicle* vehicle = RootVehicle();
    return vehicle ? vehicle->CurrentDriver.get() : nullptr;
}

DrivableVehicle* VehicleStatus::RootVehicle() const { return GetComponentInParent<DrivableVehicle>(); }

Collider* VehicleStatus::GetMainCollider() const {
    if (MainCollider) return MainCollider.get();
    return GetComponent<Collider>();
}

} // namespace game
