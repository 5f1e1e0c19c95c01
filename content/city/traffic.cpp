#include "content/city/traffic.h"

#include "combat/npc/npc_list_scriptable.h"
#include "content/city/city_places.h"
#include "content/city/road_nets.h"
#include "content/layers.h"
#include "content/templates/car.h"
#include "content/templates/police_car.h"
#include "core/world/stash_manager.h"
#include "progression/respawners/object_respawner.h"
#include "vehicles_traffic/drivers/driver_seater.h"
#include "vehicles_traffic/drivers/dummy_driver.h"
#include "vehicles_traffic/drivers/traffic_driver.h"
#include "vehicles_traffic/police/autopilot.h"
#include "vehicles_traffic/traffic/traffic_area_weight_point.h"
#include "vehicles_traffic/traffic/traffic_manager.h"
#include "vehicles_traffic/traffic/vehicle_drivers_weight.h"
#include "vehicles_traffic/vehicles/drivable_car.h"
#include "vehicles_traffic/vehicles/drivable_vehicle.h"
#include "vehicles_traffic/vehicles/vehicle_list_scriptable.h"

namespace content::city {

using namespace game;

namespace {

// The invisible driver: a look-ahead trigger in front of the car on the sensors' layer.
TrafficDriver* BuildTrafficDriver(Scene& scene) {
    GameObject* driver = scene.CreateTemplate("TrafficDriver");
    driver->layer = layers::CollisionSensor;
    auto* trigger = driver->AddComponent<BoxCollider>();
    trigger->set_isTrigger(true);
    trigger->set_size({1.8f, 1.0f, 2.0f});
    return driver->AddComponent<TrafficDriver>();
}

// A round area of the given car density around a point of the city.
void DensityArea(Transform* parent, const char* name, const Vector3& at, int radius, float multiplier,
                 std::vector<Ref<TrafficAreaWeightPoint>>& list, TrafficManager* traffic) {
    GameObject* object = GameObject::Create(name, parent);
    object->transform()->set_position(at);
    auto* area = object->AddComponent<TrafficAreaWeightPoint>();
    area->Radius = radius;
    area->Multiplyer = multiplier;
    area->tm = traffic;
    list.emplace_back(area);
}

} // namespace

void BuildTraffic(Scene& scene) {
    GameObject* carTemplate = scene.FindTemplate("Car");
    TrafficDriver* driverTemplate = BuildTrafficDriver(scene);
    GameObject* autopilot = BuildAutopilotTemplate(scene);

    GameObject* root = GameObject::Create("TrafficManager");
    root->SetActive(false);
    auto* traffic = root->AddComponent<TrafficManager>();
    traffic->CollisionDetectionLayes = layers::Mask(layers::Character, layers::BigDynamic);
    traffic->RoadLineSize = RoadLaneWidth;
    traffic->SideWalkLineSize = SidewalkLaneWidth;
    traffic->TrafficDriverPrefab = driverTemplate;
    traffic->AutopilotPrefab = autopilot;
    if (auto* car = carTemplate ? carTemplate->GetComponent<DrivableVehicle>() : nullptr)
        traffic->VehiclesPrefab.emplace_back(car);
    traffic->SerializedMapForVehicle = Resources::Load<TextAsset>(VehicleRoadMapAsset);
    traffic->SerializedMapForPedestrian = Resources::Load<TextAsset>(PedestrianRoadMapAsset);
    traffic->CopsSpawnCooldown = 1.0f;
    traffic->CopsPerStar = 1;
    traffic->TransformerSpawnCooldown = 30.0f;
    // Vehicles sink below the sea's surface.
    GameObject* sea = GameObject::Create("SeaLevel", root->transform());
    sea->transform()->set_position(Vector3(0, SeaLevel, 0));
    traffic->SeaLevel = sea->transform();

    // The lists shared with the stash, which empties them when the scene starts.
    auto* vehicles = ScriptableObject::CreateInstance<VehicleListScriptable>("SpawnedVehicles");
    auto* npcs = ScriptableObject::CreateInstance<NPCListScriptable>("SpawnedNPCs");
    traffic->SpawnedVehiclesList = vehicles;
    traffic->SpawnedNPCsList = npcs;
    if (StashManager* stash = StashManager::Instance()) {
        if (!stash->SpawnedVehiclesList) stash->SpawnedVehiclesList = vehicles;
        if (!stash->SpawnedNPCsList) stash->SpawnedNPCsList = npcs;
    }

    // Denser in the centre, thinner at the edge of the grid.
    Transform* areas = GameObject::Create("TrafficAreas", root->transform())->transform();
    DensityArea(areas, "Centre", Vector3(0, 0, 0), 150, 1.5f, traffic->TrafficAreaWeightPointList, traffic);
    DensityArea(areas, "Outskirts", Vector3(0, 0, 0), 800, 0.7f, traffic->TrafficAreaWeightPointList, traffic);

    root->SetActive(true);
}

void BuildTrafficDrivers(Scene& scene) {
    GameObject* root = GameObject::Find("TrafficManager", true);
    TrafficManager* traffic = root ? root->GetComponent<TrafficManager>() : nullptr;
    if (!traffic) {
        Debug::LogError("The traffic's drivers need the traffic manager built first");
        return;
    }
    const PoliceCarTemplates made = BuildPoliceCarTemplates(scene);
    if (auto* police = made.policeCar->GetComponent<DrivableVehicle>()) traffic->CopVehiclesPrefab = {Ref<DrivableVehicle>(police)};
    // A civilian at the wheel of every traffic car, an officer in every police car.
    auto* weights = traffic->gameObject()->AddComponent<VehicleDriversWeight>();
    weights->DefaultDriver = made.civilianDriver->GetComponent<DummyDriver>();
    auto mix = [](GameObject* driver) {
        PrefabDistribution distribution;
        distribution.Chances = {{Ref<GameObject>(driver), 100.0f}};
        return distribution;
    };
    if (GameObject* car = scene.FindTemplate("Car")) weights->VehicleDistributions.push_back({car, mix(made.civilianDriver)});
    weights->VehicleDistributions.push_back({made.policeCar, mix(made.policeDriver)});
    traffic->VehicleDriversWeight = weights;

    // The cars waiting with a driver at the wheel: copies of "Cab" put back by their respawners
    // (filed with the stash) whenever the hero comes back after they went.
    GameObject* cab = BuildCarTemplate(scene, "Cab", "CabInterior", VehicleList::Universal);
    if (auto* car = cab->GetComponent<DrivableCar>()) {
        car->HasEnterAnim = false;   // no clips for this car: seated and put out at once
        car->HasExitAnim = false;
    }
    // Its own colour: a waiting car draws nothing from the shared random stream when placed.
    if (auto* car = cab->GetComponent<DrivableVehicle>()) {
        car->BodyMaterials.clear();
        car->Tuning = false;
    }
    cab->AddComponent<DriverSeater>()->DriverTemplate = made.civilianDriver->GetComponent<DummyDriver>();
    StashManager* stash = nullptr;
    if (GameObject* stashObject = GameObject::Find("StashManager", true)) stash = stashObject->GetComponent<StashManager>();
    for (int i = 0; i < WaitingCarCount; ++i) {
        GameObject* point = GameObject::Create("WaitingCarRespawner" + std::to_string(i + 1));
        point->transform()->set_position(WaitingCars[i] + Vector3(0, 0.5f, 0));
        point->transform()->set_rotation(Quaternion::Euler(0, WaitingCarsHeading, 0));
        auto* respawner = point->AddComponent<ObjectRespawner>();
        respawner->ObjectPrefab = cab;
        respawner->ObjectType = RespawnedObjectType::Entity;
        respawner->RespawnTime = 60.0f;
        if (stash) stash->ObjectsToManage.emplace_back(point);
    }
}

} // namespace content::city
