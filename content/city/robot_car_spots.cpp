/*
 * Sets up two waiting vehicles: a spot holding the robot car's prefab and a respawner for a
 * bicycle. It also hands the traffic manager the robot car's driver, so the manager and the car's
 * template are looked up first. The bicycle's point is filed with the stash; the robot car's spot
 * is not.
 */
#include "content/city/robot_car_spots.h"

#include "content/city/city_places.h"
#include "content/templates/ground_vehicles.h"
#include "core/world/stash_manager.h"
#include "progression/respawners/controlable_object_respawner.h"
#include "vehicles_traffic/traffic/traffic_manager.h"
#include "vehicles_traffic/transformers/robot_car_spot.h"
#include "vehicles_traffic/vehicles/drivable_vehicle.h"

namespace content::city {

using namespace game;

void BuildRobotCarSpots(Scene& scene) {
    GameObject* trafficObject = GameObject::Find("TrafficManager", true);
    TrafficManager* traffic = trafficObject ? trafficObject->GetComponent<TrafficManager>() : nullptr;
    GameObject* robotCar = scene.FindTemplate("RobotCar");
    // Checked before anything is created, so a failure leaves out the bicycle as well as the spot.
    if (!traffic || !robotCar) {
        Debug::LogError("The robot-car spots need the traffic and the robot car's templates built first");
        return;
    }
    // The robot car's driver; no robot-car templates in the traffic's own list.
    traffic->TransformerAutopilotPrefab = scene.FindTemplate("TransformerAutopilot");

    GameObject* spotObject = GameObject::Create("RobotCarSpot");
    spotObject->transform()->set_position(robots::RobotCarSpot + Vector3(0, 0.5f, 0));
    spotObject->transform()->set_rotation(Quaternion::Euler(0, robots::RobotCarSpotHeading, 0));
    auto* spot = spotObject->AddComponent<RobotCarSpot>();
    spot->RobotCarPrefab = robotCar->GetComponent<DrivableVehicle>();
    spot->TriggerDistance = robots::RobotCarTriggerDistance;
    spot->RespawnTime = 60.0f;

    // The west side's bicycle, kept at its spot while its sector is active.
    GameObject* bikeSpot = GameObject::Create("WestBicycleRespawner");
    // The constant's height is 0, so the point ends up 0.35 above the sidewalk's level.
    bikeSpot->transform()->set_position(robots::Bicycle + Vector3(0, SidewalkHeight + 0.35f, 0));
    bikeSpot->transform()->set_rotation(Quaternion::Euler(0, robots::BicycleHeading, 0));
    // Off before the respawner is added, so its fields are set while the point is inactive;
    // nothing here switches it on again, which is left to the stash.
    bikeSpot->SetActive(false);
    auto* respawner = bikeSpot->AddComponent<ControlableObjectRespawner>();
    respawner->ObjectPrefab = BuildBicycleTemplates(scene);
    respawner->ObjectType = RespawnedObjectType::Entity;
    respawner->RespawnTime = 30.0f;
    if (GameObject* stashObject = GameObject::Find("StashManager", true))
        if (auto* stash = stashObject->GetComponent<StashManager>()) stash->ObjectsToManage.emplace_back(bikeSpot);
}

} // namespace content::city
