#include "content/city/city.h"

#include "core/world/pseudo_dynamic_object.h"
#include "core/world/stash_manager.h"
#include "vehicles_traffic/traffic_light.h"

namespace content::city {

using namespace platform;

GameObject* BuildCity(Scene&) {
    GameObject* city = GameObject::Create("City");
    Transform* root = city->transform();
    BuildGround(root);
    BuildRoads(root);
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
