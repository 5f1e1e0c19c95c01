#pragma once
// Initialises a hero's parts in the hero's start-up order.
#include "core/game.h"

namespace game {

class AnimationController;
class WeaponController;
class Player;
class SurfaceSensor;

class PlayerInitializer : public Behaviour {
    COMPONENT(PlayerInitializer)
public:
    Ref<AnimationController> PlayerAm;
    Ref<WeaponController> PlayerWc;
    Ref<Player> PlayerStatus;
    Ref<SurfaceSensor> WaterSensor;

    // Links what is unset from the own object, then: the movement state machine, the weapon
    // holder, the hero, the surface sensor.
    void Initialaize();
};

} // namespace game
