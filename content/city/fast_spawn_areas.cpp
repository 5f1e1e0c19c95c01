// The volumes where traffic spawns faster while the hero is in them: downtown around the
// central crossing (the hero's home and spawn point) and the harbour front.
#include "character/sensors/fast_spawn_area.h"
#include "content/city/city.h"
#include "content/city/city_places.h"

namespace content::city {

using namespace platform;

namespace {
constexpr int IgnoreRaycastLayer = 2;
}

void BuildFastSpawnAreas(Transform* root) {
    struct Area {
        const char* name;
        Vector3 centre;   // on the ground
        Vector3 size;
    };
    const Area areas[] = {
        {"FastSpawnArea Downtown", Vector3(0, 0, 0), Vector3(100, 40, 100)},
        {"FastSpawnArea Harbour", Vector3(0, 0, ShoreZ + 30.0f), Vector3(600, 40, 60)},
    };
    // The volumes sit on "Ignore Raycast", which no cast sees. The hero's reach triggers (the
    // kick's and the character sensor) are on it too: the volumes are for his body only, so
    // that layer's triggers never meet each other (the kick would take a volume for a target).
    Physics::IgnoreLayerCollision(IgnoreRaycastLayer, IgnoreRaycastLayer, true);
    GameObject* group = GameObject::Create("FastSpawnAreas", root);
    for (const Area& area : areas) {
        GameObject* volume = GameObject::Create(area.name, group->transform());
        volume->layer = IgnoreRaycastLayer;
        volume->transform()->set_position(area.centre);
        auto* box = volume->AddComponent<BoxCollider>();
        box->set_center(Vector3(0, area.size.y * 0.5f, 0));
        box->set_size(area.size);
        box->set_isTrigger(true);
        volume->AddComponent<game::FastSpawnArea>();
    }
}

} // namespace content::city
