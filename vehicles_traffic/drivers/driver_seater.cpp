/*
 * Fills the driver's seat of the car on its own object when the pool hands that car out. A car
 * whose seat already holds a driver is left as it is, and a failed seating costs just a logged
 * warning.
 */
#include "vehicles_traffic/drivers/driver_seater.h"

#include "vehicles_traffic/drivers/dummy_driver.h"
#include "vehicles_traffic/vehicles/drivable_vehicle.h"

namespace game {

void DriverSeater::Init() {
    DrivableVehicle* car = GetComponent<DrivableVehicle>();
    if (!DriverTemplate || !car) {
        Debug::LogWarning(gameObject()->name + ": no driver template or no car to seat him in");
        return;
    }
    if (DummyDriver* seated = car->DummyDriver.get(); seated && seated->HaveDriver()) return;
    if (DummyDriver* dummy = DummyDriver::SeatNew(DriverTemplate.get(), car))
        Debug::Log(gameObject()->name + " waits with " + dummy->gameObject()->name + " at the wheel");
    else
        Debug::LogWarning(gameObject()->name + ": the driver could not be seated");
}

} // namespace game
