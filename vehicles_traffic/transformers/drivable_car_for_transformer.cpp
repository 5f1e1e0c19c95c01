/*
 * Sets up the car form of a robot and, on each fixed step, hurts a player-faction driver while the
 * car is deep under water, before the ordinary car step runs.
 */
#include "vehicles_traffic/transformers/drivable_car_for_transformer.h"

#include "character/sensors/water_sensor.h"
#include "vehicles_traffic/drivers/driver_status.h"
#include "vehicles_traffic/status/vehicle_status.h"
#include "vehicles_traffic/vehicles/vehicle_details.h"

namespace game {

void DrivableCarForTransformer::Init() {
    if (!VehicleControllerPrefab) throw Failure(gameObject()->name + " DrivableVehicle is missing VehicleControllerPrefab");
    if (!vehStatus) vehStatus = GetComponentInChildren<VehicleStatus>(true);
    // The health is the robot's, filled in when it turns into this car.
    if (VehicleStatus* status = vehStatus.get()) status->Initialization(false);
    ApplyCenterOfMass(VehiclePoints.CenterOfMass.get());
    ChangeBodyColor(BodyRenderers);   // with the colour index the car already has
    if (WaterSensor) WaterSensor->Init();
}

void DrivableCarForTransformer::FixedUpdate() {
    DriverStatus* driver = CurrentDriver.get();
    if (driver && driver->Faction == Faction::Player) {
        // Half the height lifts the tested point above the origin: MaxHeight 2 at y -15.5 gives
        // -14.5, below -14, so it hurts. Without vehicle details the origin itself is tested.
        const float maxHeight = VehicleSpecificPrefab ? VehicleSpecificPrefab->MaxHeight : 0.0f;
        const float centre = transform()->position().y + maxHeight / 2.0f;
        if (centre < waterDepth) {
            const Vector3 at = transform()->position();
            // Scaled by the step length: a 0.02 s step deals 0.2, which adds up to 10 per second.
            driver->OnHit(DamageType::Water, nullptr, Time::deltaTime * DamagePerDrow, at, Vector3::zero);
        }
    }
    DrivableCar::FixedUpdate();
}

} // namespace game
