#pragma once
#include <unordered_map>
#include <vector>

#include "core/game.h"

namespace game {

class NPCListScriptable;
class VehicleListScriptable;

// Switches static city objects (props, respawn points, traffic lights, effect areas) off
// while their sector is inactive and on again when it becomes active. Objects are filed
// once, by the sector they stand in when the scene starts, and stay filed there wherever
// they move later.
class StashManager : public Behaviour {
    COMPONENT(StashManager)
public:
    // editor values
    Ref<GameObject> RootCity;                     // searched by UpdateObjects
    std::vector<Ref<GameObject>> ObjectsToManage; // released once filed
    Ref<NPCListScriptable> SpawnedNPCsList;       // the NPCs out of the pool
    Ref<VehicleListScriptable> SpawnedVehiclesList;

    // The stored manager, else the first one in the scene (which is then stored).
    static StashManager* Instance();

    // lifecycle
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // sector announcements
    void SectorsToUnstash(const std::vector<int>& sectors);
    void SectorsToStash(const std::vector<int>& sectors);
    void ToggleSectorsObjects(const std::vector<int>& sectors, bool toggle);

    // Editor tool: gathers the pseudo-dynamic props under RootCity and the active
    // respawners, traffic lights and effect areas into ObjectsToManage.
    void UpdateObjects();

    // The objects filed under a sector (none for an unknown sector).
    const std::vector<Ref<GameObject>>* SectorObjects(int sector) const;

private:
    static inline Ref<StashManager> instance_;
    std::unordered_map<int, std::vector<Ref<GameObject>>> sectorMap_;
    bool subscribed_ = false;
};

// Sits beside a StashManager and runs its editor tool.
class StashHelper : public Behaviour {
    COMPONENT(StashHelper)
public:
    void UpdateObjects();
};

} // namespace game
