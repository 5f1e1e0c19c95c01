#include "content/city/air_vehicles.h"

#include "content/city/city_kit.h"
#include "content/city/city_places.h"
#include "content/templates/helicopter.h"
#include "content/templates/mech.h"
#include "progression/respawners/object_respawner.h"
#include "core/world/stash_manager.h"

namespace content::city {

using namespace game;

namespace {

// A parked vehicle kept at its place by a respawner, which goes in and out with its sector
// like the city's other respawners: a vehicle flown or walked away is parked there again
// once the hero has left and come back.
void Park(GameObject* vehicleTemplate, Transform* parent, const Vector3& at, float heading) {
    GameObject* spot = Marker(vehicleTemplate->name + "Respawner", parent, at, heading);
    spot->SetActive(false);   // set up before it wakes and places the vehicle
    auto* respawner = spot->AddComponent<ObjectRespawner>();
    respawner->ObjectPrefab = vehicleTemplate;
    respawner->ObjectType = RespawnedObjectType::Entity;
    respawner->RespawnTime = 30.0f;
    spot->SetActive(true);
    if (GameObject* stashObject = GameObject::Find("StashManager", true))
        if (auto* stash = stashObject->GetComponent<StashManager>()) stash->ObjectsToManage.emplace_back(spot);
}

} // namespace

void BuildAirVehicles(Scene& scene) {
    GameObject* root = Group("AirVehicles", nullptr);
    const float roof = SidewalkHeight + HelipadTowerSize.y;
    Slab("HelipadTower", root->transform(), Rect::Around(HelipadTower, HelipadTowerSize.x, HelipadTowerSize.z),
         SidewalkHeight, roof, layer::ComplexStaticObject, true);
    // The pad: a slab a little above the roof.
    const float padTop = roof + 0.2f;
    Slab("Helipad", root->transform(), Rect::Around(HelipadTower, 14.0f, 14.0f), roof, padTop, layer::Terrain, true);
    Park(BuildHelicopterTemplates(scene), root->transform(), Vector3(HelipadTower.x, padTop + 0.02f, HelipadTower.z), 0.0f);

    const MechTemplates machines = BuildMechTemplates(scene);
    Park(machines.Bigfoot, root->transform(), Vector3(BigfootPlace.x, SidewalkHeight + 0.02f, BigfootPlace.z), 0.0f);
    Park(machines.Spider, root->transform(), Vector3(SpiderPlace.x, SidewalkHeight + 0.02f, SpiderPlace.z), 0.0f);
}

} // namespace content::city
