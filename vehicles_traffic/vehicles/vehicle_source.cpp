/*
 * Caches two lookups, the trigger's own box collider and its owning vehicle, retrying while either
 * is missing.
 */
#include "vehicles_traffic/vehicles/vehicle_source.h"

#include "vehicles_traffic/vehicles/drivable_vehicle.h"

namespace game {

BoxCollider* VehicleSource::SourceCollider() {
    if (!sourceCollider_) sourceCollider_ = GetComponent<BoxCollider>();
    return sourceCollider_.get();
}

DrivableVehicle* VehicleSource::RootVehicle() {
    if (!rootVehicle_) rootVehicle_ = GetComponentInParent<DrivableVehicle>();
    return rootVehicle_.get();
}

// Passing null makes the next RootVehicle call search the parents again.
void VehicleSource::set_RootVehicle(DrivableVehicle* vehicle) { rootVehicle_ = vehicle; }

} // namespace game
