#include "content/city/demo_people.h"

#include "content/city/city_places.h"
#include "progression/respawners/object_respawner.h"

namespace content::city {

using namespace game;

void BuildDemoPeople(Scene& scene) {
    GameObject* civilian = scene.FindTemplate("Civilian");
    if (!civilian) {
        Debug::LogWarning("The demo city has no \"Civilian\" template; nobody stands on the sidewalk");
        return;
    }
    // A passer-by on the hero's sidewalk, looking up the avenue, his back to the spawn point.
    GameObject* point = GameObject::Create("PasserByRespawner");
    point->transform()->set_position(PasserBy);
    point->transform()->set_rotation(Quaternion::Euler(0, PasserByHeading, 0));
    auto* respawner = point->AddComponent<ObjectRespawner>();
    respawner->ObjectPrefab = civilian;
    respawner->ObjectType = RespawnedObjectType::Entity;
    respawner->RespawnTime = 60.0f;
}

} // namespace content::city
