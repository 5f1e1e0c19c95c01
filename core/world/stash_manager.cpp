/*
 * Ties the active state of listed objects to the grid sector they stand in at Start. Start files
 * each object in a map from sector number to objects, sets its initial state and subscribes to the
 * sector manager, whose announcements then reach ToggleSectorsObjects; OnDestroy takes the
 * subscriptions back. Start needs a sector manager whose Awake has run, since
 * SectorManager::Instance() throws otherwise. UpdateObjects belongs to the time before that: it
 * fills the list that Start files and empties.
 */
#include "core/world/stash_manager.h"

#include <algorithm>
#include <string>

#include "combat/effects/effect_area.h"
#include "combat/npc/npc_list_scriptable.h"
#include "core/world/pseudo_dynamic_object.h"
#include "core/world/sector_manager.h"
#include "progression/respawners/object_respawner.h"
#include "vehicles_traffic/lights/traffic_light.h"
#include "vehicles_traffic/vehicles/vehicle_list_scriptable.h"

namespace game {

METHODS(StashManager, {"UpdateObjects", &StashManager::UpdateObjects});
METHODS(StashHelper, {"UpdateObjects", &StashHelper::UpdateObjects});

StashManager* StashManager::Instance() {
    if (!instance_) instance_ = FindObjectOfType<StashManager>();
    return instance_.get();
}

// ---------------------------------------------------------------- lifecycle

void StashManager::Awake() {
    // Instance() may have stored a manager before this Awake; that one is kept.
    if (!instance_) instance_ = this;
    // Both lists are assets that outlive the scene: start them empty.
    if (SpawnedNPCsList) SpawnedNPCsList->Clear();
    if (SpawnedVehiclesList) SpawnedVehiclesList->Clear();
}

void StashManager::Start() {
    SectorManager* sectors = SectorManager::Instance();
    const std::vector<int> active = sectors->GetAllActiveSectors();
    for (const Ref<GameObject>& entry : ObjectsToManage) {
        GameObject* object = entry.get();
        if (!object) continue;
        const int sector = sectors->GetSector(object->transform()->position());
        // An object outside the grid is filed under -1, a number the sector manager's
        // announcements do not contain, so none of them switches it later.
        sectorMap_[sector].push_back(entry);
        if (std::find(active.begin(), active.end(), sector) != active.end())
            object->SetActive(true);
        else if (object->activeSelf())
            object->SetActive(false);
    }
    // The first active set is not announced, which is why the loop above sets the states itself.
    // Subscribing after it means that announcements find the map complete.
    sectors->AddOnActivateListener(SectorManager::SectorStatusChange(this, &StashManager::SectorsToUnstash));
    sectors->AddOnDeactivateListener(SectorManager::SectorStatusChange(this, &StashManager::SectorsToStash));
    subscribed_ = true;
    ObjectsToManage.clear();
}

void StashManager::OnDestroy() {
    // The sector manager may outlive this component (a stash removed on its own).
    if (!subscribed_) return;
    subscribed_ = false;
    try {
        SectorManager* sectors = SectorManager::Instance();
        // A delegate built anew from the same object and method stands for the one added in Start.
        // Without the removal the sector manager would keep an entry for a destroyed component.
        sectors->RemoveOnActivateListener(SectorManager::SectorStatusChange(this, &StashManager::SectorsToUnstash));
        sectors->RemoveOnDeactivateListener(SectorManager::SectorStatusChange(this, &StashManager::SectorsToStash));
    } catch (const Failure&) {
        // The sector manager is already gone, and its listeners with it.
    }
}

// ---------------------------------------------------------------- sectors

void StashManager::SectorsToUnstash(const std::vector<int>& sectors) { ToggleSectorsObjects(sectors, true); }

void StashManager::SectorsToStash(const std::vector<int>& sectors) { ToggleSectorsObjects(sectors, false); }

void StashManager::ToggleSectorsObjects(const std::vector<int>& sectors, bool toggle) {
    for (int sector : sectors) {
        // Uses find rather than the index operator, so sectors without objects gain no empty
        // entries and SectorObjects keeps returning null for them.
        auto it = sectorMap_.find(sector);
        if (it == sectorMap_.end()) continue;
        for (const Ref<GameObject>& entry : it->second)
            if (GameObject* object = entry.get()) object->SetActive(toggle);   // destroyed objects are skipped
    }
}

// The pointer leads into the map, so it must not be used after the manager is gone.
const std::vector<Ref<GameObject>>* StashManager::SectorObjects(int sector) const {
    auto it = sectorMap_.find(sector);
    return it == sectorMap_.end() ? nullptr : &it->second;
}

// ---------------------------------------------------------------- editor tool

void StashManager::UpdateObjects() {
    std::vector<GameObject*> found;
    // One object may carry several of the searched components but is to be listed once.
    auto gather = [&found](GameObject* object) {
        if (std::find(found.begin(), found.end(), object) == found.end()) found.push_back(object);
    };
    int propCount = 0;
    if (RootCity) {
        for (PseudoDynamicObject* prop : RootCity->GetComponentsInChildren<PseudoDynamicObject>()) {
            ++propCount;
            gather(prop->gameObject());
        }
    }
    for (auto* respawner : FindObjectsOfType<ObjectRespawner>()) gather(respawner->gameObject());
    for (auto* light : FindObjectsOfType<TrafficLight>()) gather(light->gameObject());
    for (auto* area : FindObjectsOfType<EffectArea>()) gather(area->gameObject());

    std::vector<Ref<GameObject>> managed;
    for (const Ref<GameObject>& entry : ObjectsToManage) {
        GameObject* object = entry.get();
        if (!object) continue;
        managed.push_back(entry);
        // Entries already listed keep their place and leave the found list, so only new objects
        // are appended. With A, B, C found and B, a destroyed entry and D listed, the result is B,
        // D, A, C.
        found.erase(std::remove(found.begin(), found.end(), object), found.end());
    }
    for (GameObject* object : found) managed.emplace_back(object);
    ObjectsToManage = std::move(managed);

    Debug::Log("Added " + std::to_string(found.size()) + "/" + std::to_string(propCount) +
               " Managing objects found. \nManaging objects: " + std::to_string(ObjectsToManage.size()));
}

void StashHelper::UpdateObjects() {
    if (auto* manager = GetComponent<StashManager>()) manager->UpdateObjects();
}

} // namespace game
