// Which triggers the city's sensors act on. A crowd of fighters carries five sensor triggers
// each (the sight, three side sensors, the water sensor) on the one sensor layer; without
// these declarations every one of them would pair with every other in reach of a sight,
// thousands of pairs a step that no one acts on. The sights, 18 m spheres, are found by a
// query each step: in the broadphase each one's box would be tracked against every other box
// in it.
#include "content/sensor_hearing.h"

#include "character/sensors/character_water_sensor.h"
#include "character/sensors/fast_spawn_area.h"
#include "character/sensors/water_sensor.h"
#include "combat/npc/controllers/dummy_npc_sensor.h"
#include "combat/npc/smart/npc_sensor.h"
#include "content/layers.h"
#include "platform/physics/trigger_hearing.h"
#include "vehicles_traffic/controllers/vehicle_controller.h"
#include "vehicles_traffic/motorcycle/bike_trigger.h"

namespace content {

using namespace game;

void DeclareSensorHearing() {
    using platform::TriggerHearing::Declare;
    // A fighter's sight takes bodies for targets: people, the hero, vehicles, all solid.
    // Another fighter's sensors are no target (met, they make it take targets from twice its
    // sight's reach, and drop one still in sight when a sensor of it leaves).
    Declare<NPCSensor>(0);
    // The sight is a sphere of 18 m among the crowd: the world finds what lies in it by a
    // query each step rather than tracking its box against every other box in the broadphase.
    // Of the solid colliders it acts on those that can be or belong to a target: people and
    // the hero, vehicles, loose props and ragdolls (and anything left on the default layer),
    // not the ground, the props and the buildings around it.
    platform::TriggerHearing::DeclareFoundByQuery<NPCSensor>(static_cast<uint32_t>(
        layers::Mask(layers::Default, layers::Character, layers::SmallDynamic, layers::BigDynamic)));
    // The side sensors and the walkers' obstacle sensor stop for solid colliders only.
    Declare<SmartHumanoidCollisionTrigger>(0);
    Declare<DummyNPCSensor>(0);
    // The water sensors look for the water volumes.
    Declare<WaterSensor>(layers::Mask(layers::Water));
    Declare<CharacterWaterSensor>(layers::Mask(layers::Water));
    // The fast-spawn areas look for the hero, whose body is solid: the crowd's sensors in
    // them are nothing to them.
    Declare<FastSpawnArea>(~static_cast<uint32_t>(layers::Mask(layers::CollisionSensor)));
    // The rider's trigger ignores the sensor layer.
    Declare<BikeTrigger>(~static_cast<uint32_t>(layers::Mask(layers::CollisionSensor)));
}

} // namespace content
