#include "content/city/gang_hangout.h"

#include <string>

#include "core/world/stash_manager.h"
#include "progression/respawners/object_respawner.h"

namespace content::city {

using namespace game;

void BuildGangHangout(Scene& scene) {
    GameObject* gangster = scene.FindTemplate("GangMember");
    if (!gangster) {
        Debug::LogWarning("The demo city has no \"GangMember\" template; the park has no gang");
        return;
    }
    auto* stash = [] {
        GameObject* object = GameObject::Find("StashManager", true);
        return object ? object->GetComponent<StashManager>() : nullptr;
    }();
    for (int i = 0; i < GangHangoutCount; ++i) {
        GameObject* point = GameObject::Create("GangRespawner" + std::to_string(i + 1));
        point->transform()->set_position(GangHangout[i]);
        point->transform()->set_rotation(Quaternion::Euler(0, GangHangoutHeading, 0));
        auto* respawner = point->AddComponent<ObjectRespawner>();
        respawner->ObjectPrefab = gangster;
        respawner->ObjectType = RespawnedObjectType::Entity;
        respawner->RespawnTime = 60.0f;
        // On guard: a fighter from the start, who stays one.
        respawner->SpawnGuardNpc = true;
        // Switched off with its sector (its gangster goes back to the pool) and on again when
        // the hero comes back.
        if (stash) stash->ObjectsToManage.emplace_back(point);
    }
}

} // namespace content::city
