// At the city's fixed places: the garage north-east of the central crossing with the hero's
// car parked in the kerbside lane ahead of the spawn point, the hospital and the police
// station with their points on the sidewalks in front of them, and the far ends of the two
// piers as the ports.
#include "content/vehicle_places.h"

#include "character/death/player_die_manager.h"
#include "character/hero/player.h"
#include "character/sensors/character_sensor.h"
#include "character/vehicles/player_interactions_manager.h"
#include "content/city/city_places.h"
#include "content/templates/car.h"
#include "content/templates/gas_bottle.h"
#include "content/ui_kit.h"
#include "vehicles_traffic/drivers/driver_status.h"
#include "content/layers.h"
#include "core/world/stash_manager.h"
#include "progression/respawners/controlable_object_respawner.h"
#include "vehicles_traffic/garage/garage_manager.h"
#include "vehicles_traffic/garage/garage_sensor.h"
#include "vehicles_traffic/vehicles/drivable_car.h"

namespace content {

using namespace game;

namespace {

GameObject* Point(const char* name, Transform* parent, const Vector3& position, float yaw) {
    GameObject* point = GameObject::Create(name, parent);
    point->transform()->set_position(position);
    point->transform()->set_rotation(Quaternion::Euler(0, yaw, 0));
    return point;
}

// The hero's garage: its manager, and on the forecourt the parking spot's respawner, which keeps
// the hero's car there, with the sensor volume around it. Both go in and out with their sector
// like the city's other respawners: a car lost away from home is parked again when the hero
// comes back, once the respawn time is over.
void BuildGarage(GameObject* carTemplate) {
    GameObject* garage = GameObject::Create("GarageManager");
    garage->transform()->set_position(city::Garage);
    auto* manager = garage->AddComponent<GarageManager>();

    GameObject* spot =
        Point("GarageRespawner", nullptr, city::ParkedCar + Vector3(0, 0.5f, 0), city::ParkedCarHeading);
    spot->SetActive(false);   // set up before it wakes and places the car
    auto* respawner = spot->AddComponent<ControlableObjectRespawner>();
    respawner->ObjectPrefab = carTemplate;
    respawner->ObjectType = RespawnedObjectType::Entity;
    respawner->RespawnTime = GarageRespawnTime;
    respawner->DebugVal = true;   // the log says when the car is parked
    manager->MainRespawner = respawner;
    spot->SetActive(true);

    // The volume over the parking place, clear of the forecourt's ground: the parked car's
    // sensor box reaches into it, and so does anyone standing beside the car.
    GameObject* sensorObject = Point("GarageSensor", nullptr, city::ParkedCar + Vector3(0, 1.4f, 0), 0.0f);
    sensorObject->layer = layers::CollisionSensor;
    auto* box = sensorObject->AddComponent<BoxCollider>();
    box->set_isTrigger(true);
    box->set_size({7.0f, 2.0f, 4.0f});   // the car lies along x, facing east
    auto* sensor = sensorObject->AddComponent<GarageSensor>();
    sensor->GarageRespawner = respawner;
    manager->GarageSensor = sensor;

    if (GameObject* stashObject = GameObject::Find("StashManager", true))
        if (auto* stash = stashObject->GetComponent<StashManager>()) {
            stash->ObjectsToManage.emplace_back(spot);
            stash->ObjectsToManage.emplace_back(sensorObject);
        }
}

} // namespace

void BuildVehiclePlaces(Scene& scene) {
    GameObject* carTemplate = BuildCarTemplates(scene);
    // The hero's animator has no clips for getting into and out of this car: he is seated at
    // once and put beside it at once.
    if (auto* car = carTemplate->GetComponent<DrivableCar>()) {
        car->HasEnterAnim = false;
        car->HasExitAnim = false;
    }

    auto* interactions = GameObject::Create("PlayerInteractionsManager")->AddComponent<PlayerInteractionsManager>();

    // The HUD's vehicle buttons, bottom right, hidden until a vehicle is within reach.
    GameObject* canvas = GameObject::Find("UI/Canvas", true);
    if (!canvas) canvas = ui_kit::MakeCanvas();
    GameObject* buttons = ui_kit::Element("VehicleButtons", canvas->transform(), Vector2(1, 0), Vector2(-160, 260),
                                          Vector2(200, 300));
    auto button = [&](const char* name, const char* text, float y, const char* method) {
        GameObject* b = ui_kit::MakeButton(name, buttons->transform(), text, Vector2(0.5f, 0), Vector2(0, y), interactions,
                                           method)
                            ->gameObject();
        b->SetActive(false);
        return b;
    };
    interactions->GetInVehicleButton = button("GetIn", "GET IN", 40, "GetIntoVehicle");
    interactions->GetOutVehicleButton = button("GetOut", "GET OUT", 120, "GetOutFromVehicle");
    interactions->GetInMetroButton = button("GetInMetro", "METRO", 200, "");

    // The status the hero's seat carries while he drives.
    GameObject* driverStatus = scene.CreateTemplate("PlayerDriverStatus");
    driverStatus->AddComponent<DriverStatus>()->Faction = Faction::Player;
    if (GameObject* heroObject = GameObject::Find("Hero", true)) {
        if (auto* hero = heroObject->GetComponent<Player>()) hero->DriverStatusPrefab = driverStatus;
        // The hero's reach offers the vehicles and metro entrances it touches.
        if (Transform* reach = heroObject->transform()->Find("CharacterSensor"))
            if (!reach->GetComponent<CharacterSensor>()) reach->gameObject()->AddComponent<CharacterSensor>();
    }

    // A gas bottle on the sidewalk south of the spawn point, by the garage's forecourt.
    BuildGasBottle("GasBottle", city::GasBottle);

    BuildGarage(carTemplate);

    // The hero comes back facing the avenue: west out of the hospital, east out of the station.
    GameObject* places = GameObject::Create("RessurectPoints");
    auto* deaths = places->AddComponent<PlayerDieManager>();
    deaths->HospitalRessurectPoint = Point("HospitalRessurectPoint", places->transform(), city::HospitalPoint, -90.0f);
    deaths->PoliceRessurectPoint = Point("PoliceRessurectPoint", places->transform(), city::PoliceStationPoint, 90.0f);
    deaths->Ports = {Point("PortWest", places->transform(), city::PortWest, 0.0f),
                     Point("PortEast", places->transform(), city::PortEast, 0.0f)};
    deaths->BlackScreenLevel = 1.0f;
    deaths->FadeSpeed = 0.1f;
    // The death screen: a black image over the whole HUD and the message in its middle.
    GameObject* black = ui_kit::Panel("DeathScreen", canvas->transform());
    auto* blackImage = black->AddComponent<Image>();
    blackImage->color = Color(0, 0, 0, 0);
    blackImage->raycastTarget = false;
    deaths->Links.BlackScreen = blackImage;
    deaths->Links.DeadMessageText =
        ui_kit::Label("DeathMessage", black->transform(), "", Vector2(0.5f, 0.5f), Vector2(0, 0), Vector2(600, 120), 64);
    deaths->Links.DeadMessageText->raycastTarget = false;   // the empty message never takes the HUD's taps
}

} // namespace content
