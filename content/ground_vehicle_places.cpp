#include "content/ground_vehicle_places.h"

#include "content/city/city_places.h"
#include "content/layers.h"
#include "content/templates/car.h"
#include "content/templates/ground_vehicles.h"
#include "core/world/stash_manager.h"
#include "progression/respawners/controlable_object_respawner.h"
#include "vehicles_traffic/vehicles/drivable_vehicle.h"

namespace content {

using namespace game;

namespace {

// A respawner keeping one vehicle of the template at the spot, `lift` above the ground: a
// vehicle swept back to the pool while its spot stands active is placed again a moment later.
void Keep(const char* name, GameObject* vehicleTemplate, const Vector3& at, float heading, float lift, float roll = 0.0f) {
    GameObject* spot = GameObject::Create(name);
    spot->transform()->set_position(at + Vector3(0, city::SidewalkHeight + lift, 0));
    spot->transform()->set_rotation(Quaternion::Euler(0, heading, roll));
    // Left inactive: the stash wakes it with its sector, so the yard's vehicles are placed (and
    // draw their colours from the shared random stream) only once the hero comes near.
    spot->SetActive(false);
    auto* respawner = spot->AddComponent<ControlableObjectRespawner>();
    respawner->ObjectPrefab = vehicleTemplate;
    respawner->ObjectType = RespawnedObjectType::Entity;
    respawner->RespawnTime = 30.0f;
    respawner->DebugVal = true;   // the log says when the vehicle is placed
    if (GameObject* stashObject = GameObject::Find("StashManager", true))
        if (auto* stash = stashObject->GetComponent<StashManager>()) stash->ObjectsToManage.emplace_back(spot);
}

} // namespace

void BuildGroundVehiclePlaces(Scene& scene) {
    Keep("MotorcycleRespawner", BuildMotorcycleTemplates(scene), yard::Motorcycle, yard::MotorcycleHeading, 0.35f);
    Keep("BicycleRespawner", BuildBicycleTemplates(scene), yard::Bicycle, yard::BicycleHeading, 0.35f);
    Keep("TankRespawner", BuildTankTemplates(scene), yard::Tank, yard::TankHeading, 0.4f);
    GameObject* car = scene.FindTemplate("Car");
    if (!car) car = BuildCarTemplates(scene);
    Keep("YardCarRespawner", car, yard::ParkedCar, yard::ParkedCarHeading, 0.5f);

    // A car lying on its roof on a sidewalk, in one colour (so placing it draws
    // nothing from the shared random stream).
    GameObject* roofCar = scene.FindTemplate("RoofCar");
    if (!roofCar) {
        roofCar = BuildCarTemplate(scene, "RoofCar", "RoofCarInterior", VehicleList::Pregunta);
        if (auto* vehicle = roofCar->GetComponent<DrivableVehicle>()) {
            vehicle->BodyMaterials.clear();
            vehicle->Tuning = false;
        }
    }
    Keep("RoofCarRespawner", roofCar, roof::RoofCar, roof::RoofCarHeading, 1.5f, 180.0f);

    // The barrier the motorcycle runs into: a concrete block across the lane.
    GameObject* barrier = GameObject::Create("CrashBarrier");
    barrier->layer = layers::ComplexStaticObject;
    barrier->transform()->set_position(yard::CrashBarrier + Vector3(0, city::SidewalkHeight + 1.0f, 0));
    barrier->AddComponent<BoxCollider>()->set_size({1.0f, 2.0f, 6.0f});
    barrier->AddComponent<MeshFilter>()->set_sharedMesh(Mesh::Primitive(PrimitiveType::Cube));
    barrier->AddComponent<MeshRenderer>();
    barrier->transform()->set_localScale({1.0f, 1.0f, 1.0f});
}

} // namespace content
