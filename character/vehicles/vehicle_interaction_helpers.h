#pragma once
// Small helpers shared by the hero's getting into and out of vehicles.
#include <string>

#include "core/game.h"

namespace game {

class DrivableVehicle;

namespace vehicle_interaction {

// The vehicle's name as the HUD shows it ("None" when it has no specifics).
const char* VehicleName(DrivableVehicle* vehicle);
bool HasRadio(DrivableVehicle* vehicle);
void Radio(bool on);
void RefreshQwestArrow();
void Parent(Transform* child, Transform* parent);
// The first object of that name under root, depth first.
Transform* FindDeep(Transform* root, const std::string& name);
// Keeps only the heading of t's rotation.
void KeepHeading(Transform* t);

} // namespace vehicle_interaction
} // namespace game
