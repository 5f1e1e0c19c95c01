#pragma once
// The hero's surface sensor: besides the ground and water below him, it drowns the hero at
// the wheel of a vehicle in water and tells the underwater screen effect where the water's
// surface is, so the camera goes under water with him.
#include "character/sensors/surface_sensor.h"

namespace game {

class Player;
class UnderwaterEffect;

class PlayerSurfaceSensor : public SurfaceSensor {
    COMPONENT(PlayerSurfaceSensor)
public:
    // editor values
    Ref<game::Player> player;

    // run-time state: the scene's underwater effect, taken when the sensor wakes
    Ref<game::UnderwaterEffect> underwaterEffect;

    // lifecycle
    void Awake() override;
    void OnDestroy() override;
    // Every fixed step: the surface check; drowning while the hero is in a vehicle (the
    // hero's own step does not run there); the water's height to the underwater effect
    // while the sensor is over or in water.
    void FixedUpdate() override;

    // The surface check once; with a hero, the sensor's resurrection hook is added to the
    // death manager's resurrection event (once, next to the other listeners).
    void Init() override;
    void OnResurrect(float) {}

private:
    EventToken resurrectToken_ = 0;
};

} // namespace game
