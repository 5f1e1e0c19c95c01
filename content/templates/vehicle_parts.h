#pragma once
// The parts every drivable vehicle template of the city shares: the status body with its
// smoke, fire and wreck, the substrate, the sensor and water boxes, the simple model and the
// markers (centre of mass, seats, the five entry points and the jump-out point).
#include <string>

#include "core/game.h"

namespace game {
class DrivableVehicle;
class VehicleStatus;
} // namespace game

namespace content::vehicle_parts {

platform::Transform* Marker(const char* name, platform::Transform* parent, const platform::Vector3& local);

// The body box on the vehicles' layer with the status (health `health`), its smoke point,
// fire and a wreck of the body's size named `wreckName`.
game::VehicleStatus* StatusBody(platform::Scene& scene, game::DrivableVehicle& vehicle, const platform::Vector3& center,
                                const platform::Vector3& size, float health, const std::string& wreckName);

// The substrate under the body, the traffic sensor box and the water sensor.
void Sensors(game::DrivableVehicle& vehicle, const platform::Vector3& size);

// A box model coloured like the body.
void SimpleModel(game::DrivableVehicle& vehicle, const platform::Vector3& center, const platform::Vector3& size,
                 const char* material);

// The markers: centre of mass, the driver's seat, and the entry points the getting in and out
// index: [0] the right side, [1] the left side (as the car's), [2] where a driver is thrown, [3] the entry
// that pulls a driver out, [4] behind the vehicle; the jump-out point on the left.
void Points(game::DrivableVehicle& vehicle, float halfWidth, float seatHeight, float halfLength);

} // namespace content::vehicle_parts
