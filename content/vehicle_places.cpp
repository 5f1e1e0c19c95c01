// At the city's fixed places: the garage north-east of the central crossing with the hero's
// car parked in the kerbside lane ahead of the spawn point, the hospital and the police
// station with their points on the sidewalks in front of them, and the far ends of the two
// piers as the ports.
#include "content/vehicle_places.h"

#include "character/death/player_die_manager.h"
#include "character/vehicles/player_interactions_manager.h"
#include "content/city/city_places.h"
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

void BuildVehiclePlaces(Scene& scene) {
    GameObject* carTemplate = BuildCarTemplates(scene);

    GameObject::Create("PlayerInteractionsManager")->AddComponent<PlayerInteractionsManager>();

    GameObject* garage = GameObject::Create("GarageManager");
    garage->transform()->set_position(city::Garage);
    auto* manager = garage->AddComponent<GarageManager>();
    manager->MainVehiclePrefab = carTemplate;
    manager->SpawnPoint =
        Point("ParkingSpot", garage->transform(), city::ParkedCar + Vector3(0, 0.5f, 0), city::ParkedCarHeading)->transform();

    // The hero comes back facing the avenue: west out of the hospital, east out of the station.
    GameObject* places = GameObject::Create("RessurectPoints");
    auto* deaths = places->AddComponent<PlayerDieManager>();
    deaths->HospitalRessurectPoint = Point("HospitalRessurectPoint", places->transform(), city::HospitalPoint, -90.0f);
    deaths->PoliceRessurectPoint = Point("PoliceRessurectPoint", places->transform(), city::PoliceStationPoint, 90.0f);
    deaths->Ports = {Point("PortWest", places->transform(), city::PortWest, 0.0f),
                     Point("PortEast", places->transform(), city::PortEast, 0.0f)};
    deaths->BlackScreenLevel = 1.0f;
    deaths->FadeSpeed = 0.1f;
}

} // namespace content
