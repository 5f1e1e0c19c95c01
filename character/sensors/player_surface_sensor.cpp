#include "character/sensors/player_surface_sensor.h"

namespace game {

void PlayerSurfaceSensor::Awake() { SurfaceSensor::Awake(); }

void PlayerSurfaceSensor::FixedUpdate() { CheckSurface(); }

void PlayerSurfaceSensor::Init() { CheckSurface(); }

} // namespace game
