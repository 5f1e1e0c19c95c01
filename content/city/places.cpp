// The places the game looks up, at the coordinates of city_places.h: the hero's garage and
// spawn point, the hospital, the police station and the shop (their buildings, with markers
// at the points in front of them; the resurrection points and ports themselves are the
// vehicle places' objects, at the same coordinates), the metro entrances, quest start points, collection
// items, and the ambient sound zones of the park, the harbour and the traffic.
#include <string>

#include "content/city/city.h"
#include "content/city/city_kit.h"
#include "content/city/city_places.h"

namespace content::city {

using namespace platform;

namespace {

GameObject* Building(const std::string& name, Transform* parent, const Vector3& footprint, const Vector3& size) {
    return Slab(name, parent, Rect::Around(footprint, size.x, size.z), SidewalkHeight, SidewalkHeight + size.y,
                layer::ComplexStaticObject, true);
}

} // namespace

void BuildPlaces(Transform* root) {
    Transform* places = Group("Places", root)->transform();

    Building("Garage", places, Garage, GarageSize);
    Marker("SpawnPoint", places, SpawnPoint, SpawnHeading);
    Building("Hospital", places, Hospital, HospitalSize);
    Marker("HospitalPoint", places, HospitalPoint, 180.0f);
    Building("PoliceStation", places, PoliceStation, PoliceStationSize);
    Marker("PoliceStationPoint", places, PoliceStationPoint, 180.0f);
    Building("Shop", places, Shop, ShopSize);
    Marker("ShopEntrance", places, ShopEntrance, 0.0f);

    for (int k = 0; k < MetroCount; ++k) {
        GameObject* metro = Marker("Metro_" + std::to_string(k + 1), places, MetroStations[k]);
        // The entrance's low walls on three sides; the stairs go down on the open side.
        Transform* m = metro->transform();
        const Vector3 p = MetroStations[k];
        Slab("WallLeft", m, Rect{p.x - 1.6f, p.z - 2.0f, p.x - 1.4f, p.z + 2.0f}, SidewalkHeight, SidewalkHeight + 1.0f,
             layer::SimpleStaticObject, false);
        Slab("WallRight", m, Rect{p.x + 1.4f, p.z - 2.0f, p.x + 1.6f, p.z + 2.0f}, SidewalkHeight,
             SidewalkHeight + 1.0f, layer::SimpleStaticObject, false);
        Slab("WallBack", m, Rect{p.x - 1.6f, p.z + 2.0f, p.x + 1.6f, p.z + 2.2f}, SidewalkHeight, SidewalkHeight + 1.0f,
             layer::SimpleStaticObject, false);
    }
    for (int k = 0; k < QuestStartCount; ++k) Marker("QuestStart_" + std::to_string(k + 1), places, QuestStarts[k]);
    for (int k = 0; k < CollectionItemCount; ++k)
        Marker("CollectionItem_" + std::to_string(k + 1), places, CollectionItems[k]);

    Transform* zones = Group("AmbientZones", root)->transform();
    for (const auto& [name, zone] : {std::pair{"Park", ParkZone}, std::pair{"Harbour", HarbourZone},
                                     std::pair{"Traffic", TrafficZone}})
        TriggerBox(name, zones, zone.center, Vector3::zero, zone.size, layer::AmbiantSound);
}

} // namespace content::city
