/*
 * Gives a robot car the combat values of its robot template once, at start, unless the car already
 * stands for a robot.
 */
#include "vehicles_traffic/transformers/car_transformer.h"

#include "character/damage/hit_entity.h"
#include "vehicles_traffic/status/vehicle_status.h"

namespace game {

void CarTransformer::Start() {
    if (standsForRobot) return;
    GameObject* robot = NPCRobotPrefab.get();
    HitEntity* robotStatus = robot ? robot->GetComponentInChildren<HitEntity>(true) : nullptr;
    VehicleStatus* status = GetComponentInChildren<VehicleStatus>(true);
    if (!robotStatus || !status) {
        Debug::LogWarning(gameObject()->name + ": a robot car without its robot's status keeps its own");
        return;
    }
    status->Health = robotStatus->Health;
    // The copy above brings the template's current value along, so it is raised to the maximum: 0
    // of 500 becomes 500 of 500.
    status->Health.Current = status->Health.Max;   // a template's meter is filled when it is taken
    status->Defence = robotStatus->Defence;
    status->ExperienceForAKill = robotStatus->ExperienceForAKill;
}

} // namespace game
