/*
 * Fills each unset link by searching the hero's own object and its children, then initialises
 * whichever parts were found, so a hero lacking one of them still starts with the rest.
 */
#include "character/hero/player_initializer.h"

#include "character/hero/animation_controller.h"
#include "character/hero/player.h"
#include "character/sensors/surface_sensor.h"
#include "combat/weapons/weapon_controller.h"

namespace game {

void PlayerInitializer::Initialaize() {
    if (!PlayerAm) PlayerAm = GetComponent<AnimationController>();
    if (!PlayerWc) PlayerWc = GetComponent<WeaponController>();
    if (!PlayerStatus) PlayerStatus = GetComponent<Player>();
    // The search takes in inactive children too, so a sensor whose object is switched off is still
    // linked.
    if (!WaterSensor) WaterSensor = GetComponentInChildren<SurfaceSensor>(true);
    // The hero's start-up order: movement, weapons, the hero itself, the surface sensor.
    if (PlayerAm) PlayerAm->Initialization();
    if (PlayerWc) PlayerWc->Initialization();
    if (PlayerStatus) PlayerStatus->Initialization(true);
    if (WaterSensor) WaterSensor->Init();
}

} // namespace game
