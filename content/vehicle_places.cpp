// In the city's terms: the garage and its parked car stand on the block north-east of the
// central crossing, beside the avenue along x; the hospital and the police station face the
// avenue along z = 100; the two ports are the piers reaching into the sea south of z = -450.
#include "content/vehicle_places.h"

#include "character/vehicles/player_interactions_manager.h"
#include "content/templates/car.h"
#include "vehicles_traffic/garage/garage_manager.h"

namespace content {

using namespace game;

namespace {

GameObject* Point(const char* name, Transform* parent, const Vector3& position, float yaw) {
    GameObject* point = GameObject::Create(name, parent);
    point->transform()->set_position(position);
    point->transform()->set_rotation(Quaternion::Euler(0, yaw, 0));
    return point;
}

} // namespace

static const Vector3 kGarageSpawn(24.0f, 0.5f, 12.0f);

void BuildVehiclePlaces(Scene& scene) {
    GameObject* carTemplate = BuildCarTemplates(scene);

    GameObject::Create("PlayerInteractionsManager")->AddComponent<PlayerInteractionsManager>();

    GameObject* garage = GameObject::Create("Garage");
    garage->transform()->set_position({24.0f, 0.0f, 16.0f});
    auto* manager = garage->AddComponent<GarageManager>();
    manager->MainVehiclePrefab = carTemplate;
    manager->SpawnPoint = Point("ParkingSpot", garage->transform(), kGarageSpawn, 90.0f)->transform();

    GameObject* places = GameObject::Create("RessurectPoints");
    Point("HospitalRessurectPoint", places->transform(), {150.0f, 0.0f, 108.0f}, 180.0f);
    Point("PoliceRessurectPoint", places->transform(), {-150.0f, 0.0f, 108.0f}, 180.0f);
    Point("PortWest", places->transform(), {-250.0f, 0.0f, -462.0f}, 0.0f);
    Point("PortEast", places->transform(), {250.0f, 0.0f, -462.0f}, 0.0f);
}

} // namespace content
