#include "content/city/demo_people.h"

#include "content/city/city_places.h"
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
}

} // namespace content::city
