#include "content/city/demo_people.h"

#include <string>

#include "content/city/city_places.h"
#include "core/world/stash_manager.h"
#include "progression/respawners/object_respawner.h"

namespace content::city {

using namespace game;

namespace {

// A respawner that puts a copy of the template back at its place a minute after it is gone.
void PlacePerson(GameObject* person, const char* name, const Vector3& position, float heading) {
    GameObject* point = GameObject::Create(name);
    point->transform()->set_position(position);
    point->transform()->set_rotation(Quaternion::Euler(0, heading, 0));
    auto* respawner = point->AddComponent<ObjectRespawner>();
    respawner->ObjectPrefab = person;
    respawner->ObjectType = RespawnedObjectType::Entity;
    respawner->RespawnTime = 60.0f;
    // Filed with the stash like the city's other respawners: switched off with its sector and
    // on again when the hero comes back, which puts its person back if he had gone.
    if (GameObject* stashObject = GameObject::Find("StashManager", true))
        if (auto* stash = stashObject->GetComponent<StashManager>()) stash->ObjectsToManage.emplace_back(point);
}

} // namespace

void BuildDemoPeople(Scene& scene) {
    GameObject* civilian = scene.FindTemplate("Civilian");
    if (!civilian) {
        Debug::LogWarning("The demo city has no \"Civilian\" template; nobody stands on the sidewalk");
        return;
    }
    // A passer-by on the hero's sidewalk, looking up the avenue, his back to the spawn point,
    // and a bystander farther up it, looking back down.
    PlacePerson(civilian, "PasserByRespawner", PasserBy, PasserByHeading);
    PlacePerson(civilian, "BystanderRespawner", Bystander, BystanderHeading);
    // A group at the far end of the forecourt.
    int index = 0;
    for (const Vector3& at : ForecourtGroup) {
        const std::string name = "ForecourtRespawner" + std::to_string(++index);
        PlacePerson(civilian, name.c_str(), at, ForecourtGroupHeading);
    }
}

} // namespace content::city
