#include "content/city/traffic.h"

#include <cmath>
#include <string>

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
#include "vehicles_traffic/lights/traffic_light.h"
#include "vehicles_traffic/police/autopilot.h"
#include "vehicles_traffic/traffic/civilian_weight_object.h"
#include "vehicles_traffic/traffic/traffic_area_weight_point.h"
#include "vehicles_traffic/traffic/traffic_manager.h"
#include "vehicles_traffic/traffic/vehicle_drivers_weight.h"
#include "vehicles_traffic/vehicles/drivable_car.h"
#include "vehicles_traffic/vehicles/drivable_vehicle.h"
#include "vehicles_traffic/vehicles/vehicle_list_scriptable.h"

namespace content::city {

using namespace game;
using platform::FindObjectsOfType;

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

// The traffic's other kinds of car beside the saloon: a slow, heavy van and a light, fast
// sports car. Nobody has clips for getting into them: the hero is seated and put out at once.
std::vector<GameObject*> BuildTrafficCarKinds(Scene& scene) {
    CarKind van;
    van.Shape = CarShape{{2.0f, 1.3f, 5.0f}, 3.2f, 1.8f, 0.4f};
    van.Mass = 2200.0f;
    van.MaxSpeed = 70.0f;
    van.Health = 300.0f;
    van.WreckName = "VanWreck";
    CarKind sports;
    sports.Shape = CarShape{{1.8f, 0.55f, 4.2f}, 2.6f, 1.6f, 0.33f};
    sports.Mass = 1000.0f;
    sports.MaxSpeed = 160.0f;
    sports.Health = 150.0f;
    sports.WreckName = "SportsCarWreck";
    std::vector<GameObject*> made = {BuildCarTemplate(scene, "Van", "VanInterior", VehicleList::Van, van),
                                     BuildCarTemplate(scene, "SportsCar", "SportsCarInterior", VehicleList::Alpine, sports)};
    for (GameObject* kind : made)
        if (auto* car = kind->GetComponent<DrivableCar>()) {
            car->HasEnterAnim = false;
            car->HasExitAnim = false;
        }
    return made;
}

// A place that gives the pedestrian mix around it: each template with its weight.
void WeightObject(Transform* parent, const char* name, const Vector3& at,
                  std::initializer_list<std::pair<GameObject*, float>> mix) {
    GameObject* object = GameObject::Create(name, parent);
    object->transform()->set_position(at);
    auto* weight = object->AddComponent<CivilianWeightObject>();
    for (const auto& [person, percent] : mix)
        if (person) weight->Distribution.Chances.push_back({Ref<GameObject>(person), percent});
}

// The lights of the watched crossing log their colours and the cars waiting at them.
void WatchCrossingLights() {
    int watched = 0;
    for (TrafficLight* light : FindObjectsOfType<TrafficLight>(true)) {
        const Vector3 at = light->transform()->position() - WatchedCrossing;
        if (std::fabs(at.x) > AvenueWidth || std::fabs(at.z) > AvenueWidth) continue;
        light->ShowDebug = true;
        light->gameObject()->name = std::string("WatchedLight") + (at.z < 0 ? "S" : "N") + (at.x < 0 ? "W" : "E");
        ++watched;
    }
    if (watched != 4) Debug::LogWarning("The watched crossing has " + std::to_string(watched) + " traffic lights, not 4");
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
    for (GameObject* kind : BuildTrafficCarKinds(scene))
        if (auto* car = kind->GetComponent<DrivableVehicle>()) traffic->VehiclesPrefab.emplace_back(car);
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

    // Denser in the centre, thinner at the edge of the grid; busy around the watched crossing.
    Transform* areas = GameObject::Create("TrafficAreas", root->transform())->transform();
    DensityArea(areas, "WatchedCrossing", WatchedCrossing, 150, 5.0f, traffic->TrafficAreaWeightPointList, traffic);
    DensityArea(areas, "Centre", Vector3(0, 0, 0), 150, 1.5f, traffic->TrafficAreaWeightPointList, traffic);
    DensityArea(areas, "Outskirts", Vector3(0, 0, 0), 800, 0.7f, traffic->TrafficAreaWeightPointList, traffic);

    root->SetActive(true);
    WatchCrossingLights();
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
    for (const char* kind : {"Car", "Van", "SportsCar"})
        if (GameObject* car = scene.FindTemplate(kind)) weights->VehicleDistributions.push_back({car, mix(made.civilianDriver)});
    weights->VehicleDistributions.push_back({made.policeCar, mix(made.policeDriver)});
    traffic->VehicleDriversWeight = weights;

    // The pedestrian mixes: passers-by everywhere, more workers around the central crossing and
    // in the west; the sectors between take the nearest three places' mixes by distance.
    GameObject* civilian = scene.FindTemplate("Civilian");
    GameObject* worker = scene.FindTemplate("CivilianWorker");
    GameObject* weightPoints = GameObject::Create("CiviliansWeightPoints", root->transform());
    Transform* at = weightPoints->transform();
    WeightObject(at, "CentreWalkers", Vector3(0, 0, 0), {{civilian, 60.0f}, {worker, 40.0f}});
    WeightObject(at, "NorthEastWalkers", Vector3(200, 0, 200), {{civilian, 100.0f}});
    WeightObject(at, "WestWalkers", Vector3(-250, 0, 0), {{civilian, 30.0f}, {worker, 70.0f}});
    WeightObject(at, "SouthEastWalkers", Vector3(200, 0, -250), {{civilian, 80.0f}, {worker, 20.0f}});
    // Handed to the traffic, which fills each sidewalk sector's mix from them when it starts.
    traffic->CiviliansWeightPoints = weightPoints;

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
