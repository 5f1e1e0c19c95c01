/*
 * Sets up respawners under one root object: one for each collection place whose template is found,
 * and one for a bundle of cash. A shared helper makes each point and lists it with the stash
 * manager. The collection respawners also go into the list of the manager on the root; the cash
 * one stays out of it.
 */
#include "content/collections.h"

#include <string>

#include "content/city/city_places.h"
#include "content/templates/cash_pickup.h"
#include "core/world/stash_manager.h"
#include "progression/collections/collection_pick_ups_manager.h"
#include "progression/respawners/object_respawner.h"

namespace content {

using namespace game;

namespace {

// Null when either the object or its component is absent; Respawner then still makes its point but
// leaves it unlisted.
StashManager* Stash() {
    GameObject* object = GameObject::Find("StashManager", true);
    return object ? object->GetComponent<StashManager>() : nullptr;
}

ObjectRespawner* Respawner(const std::string& name, Transform* parent, const Vector3& at, GameObject* prefab,
                           RespawnedObjectType type, float respawnTime) {
    GameObject* point = GameObject::Create(name, parent);
    point->transform()->set_position(at);
    auto* respawner = point->AddComponent<ObjectRespawner>();
    respawner->ObjectPrefab = prefab;
    respawner->ObjectType = type;
    respawner->RespawnTime = respawnTime;
    if (StashManager* stash = Stash()) stash->ObjectsToManage.emplace_back(point);
    return respawner;
}

} // namespace

void BuildCollections(Scene& scene) {
    GameObject* root = GameObject::Create("Collections");
    auto* manager = root->AddComponent<CollectionPickUpsManager>();
    // The kind at each of the city's collection places, in their order.
    const char* kinds[city::CollectionItemCount] = {"PickupPicture", "PickupMask",    "PickupMask",
                                                    "PickupPicture", "PickupBalloon", "PickupPicture"};
    // The index ties a kind to its place, and the name counts from one: k = 5 puts a PickupPicture
    // at CollectionItems[5] as CollectionRespawner_6. A skipped place leaves a gap in the numbers
    // instead of shifting later names. Six kinds are listed, so raising CollectionItemCount
    // without adding kinds would leave null names here.
    for (int k = 0; k < city::CollectionItemCount; ++k) {
        GameObject* prefab = scene.FindTemplate(kinds[k]);
        if (!prefab) {
            Debug::LogError(std::string("BuildCollections: no template ") + kinds[k]);
            continue;
        }
        manager->collectionRespauners.emplace_back(Respawner("CollectionRespawner_" + std::to_string(k + 1),
                                                             root->transform(), city::CollectionItems[k], prefab,
                                                             RespawnedObjectType::CollectionItem, 60.0f));
    }

    GameObject* cash = BuildCashTemplate(scene, "RespawnedCash", 250);
    Respawner("RespawnedCashPoint", root->transform(), RespawnedCashPoint, cash, RespawnedObjectType::Pickup,
              RespawnedCashTime);
}

} // namespace content
