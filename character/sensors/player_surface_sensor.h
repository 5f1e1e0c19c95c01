#pragma once
// The hero's surface sensor: it also checks drowning at the wheel and drives the underwater
// screen effect.
#include "character/sensors/surface_sensor.h"

namespace game {

class Player;
class UnderwaterEffect;

class PlayerSurfaceSensor : public SurfaceSensor {
    COMPONENT(PlayerSurfaceSensor)
public:
    Ref<game::Player> player;
    Ref<game::UnderwaterEffect> underwaterEffect;

    void Awake() override;
    void FixedUpdate() override;
    void Init() override;
    void OnResurrect() {}
};

} // namespace game
