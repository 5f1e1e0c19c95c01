#include "content/city/city.h"

#include "core/world/pseudo_dynamic_object.h"
#include "core/world/stash_manager.h"
#include "platform/navigation/nav_mesh_world.h"
#include "vehicles_traffic/lights/traffic_light.h"

namespace content::city {

using namespace platform;

GameObject* BuildCity(Scene& scene) {
    // The city's mesh is baked for a person of 0.5 m radius on 0.5 m cells: a square
    // kilometre bakes in about two seconds instead of twenty on the default 0.17 m cells, and
    // the sidewalks' kerbs, the car's doors and the doorways still lie on it.
    NavMeshBuildSettings navigation;
    navigation.agentRadius = 0.5f;
    navigation.agentHeight = 2.0f;
    navigation.agentClimb = 0.4f;
    navigation.voxelSize = 0.5f;
    navigation.cellHeight = 0.2f;
    scene.Service<NavMeshWorld>().SetBuildSettings(navigation);

    GameObject* city = GameObject::Create("City");
    Transform* root = city->transform();
    BuildGround(root);
    BuildRoads(root);
    PlaceTrafficLights(scene, root);
    BuildBlocks(root);
    BuildSea(root);
    BuildRiver(root);
    BuildPlaces(root);
    GuardBuildings(root);

    // The stash files the city's props and traffic lights by the sector they stand in: the
    // list its editor tool would have saved with the scene (the objects are not awake yet,
    // so the tool's own search would not see them here).
    auto* stash = GameObject::Create("StashManager")->AddComponent<game::StashManager>();
    stash->RootCity = city;
    for (auto* prop : city->GetComponentsInChildren<game::PseudoDynamicObject>(true))
        stash->ObjectsToManage.emplace_back(prop->gameObject());
    for (auto* light : city->GetComponentsInChildren<game::TrafficLight>(true))
        stash->ObjectsToManage.emplace_back(light->gameObject());
    return city;
}

} // namespace content::city
