// The volumes where traffic spawns faster while the hero is in them: downtown around the
// central crossing (the hero's home and spawn point) and the harbour front.
#include <vector>

#include "character/sensors/fast_spawn_area.h"
#include "content/city/city.h"
#include "content/city/city_places.h"
#include "content/layers.h"

namespace content::city {

using namespace platform;

namespace {
}

void BuildFastSpawnAreas(GameObject* hero) {
    struct Area {
        const char* name;
        Vector3 centre;   // on the ground
        Vector3 size;
    };
    const Area areas[] = {
        {"FastSpawnArea Downtown", Vector3(0, 0, 0), Vector3(100, 40, 100)},
        {"FastSpawnArea Harbour", Vector3(0, 0, ShoreZ + 30.0f), Vector3(600, 40, 60)},
    };
    // The hero's reach triggers (the kick's and the character sensor's) share the volumes'
    // layer: they never pair with the volumes (the kick would take a volume for its target).
    std::vector<Collider*> reach;
    if (hero)
        for (Collider* c : hero->GetComponentsInChildren<Collider>(true))
            if (c->isTrigger() && c->gameObject()->layer == layers::IgnoreRaycast) reach.push_back(c);
    GameObject* group = GameObject::Create("FastSpawnAreas");
    for (const Area& area : areas) {
        GameObject* volume = GameObject::Create(area.name, group->transform());
        volume->layer = layers::IgnoreRaycast;   // no cast sees it
        volume->transform()->set_position(area.centre);
        auto* box = volume->AddComponent<BoxCollider>();
        box->set_center(Vector3(0, area.size.y * 0.5f, 0));
        box->set_size(area.size);
        box->set_isTrigger(true);
        for (Collider* c : reach) Physics::IgnoreCollision(box, c, true);
        volume->AddComponent<game::FastSpawnArea>();
    }
}

} // namespace content::city
