#pragma once
// The game scene's traffic: the two road graphs, the cars, police cars and pedestrians spawned
// around the viewer and the counts that keep their numbers at the targets.
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "core/game.h"
#include "core/updates/slow_update_proc.h"
#include "vehicles_traffic/roads/road_graph.h"
#include "vehicles_traffic/roads/road_map.h"
#include "vehicles_traffic/traffic/prefab_distribution.h"

namespace game {

class BaseNPC;
class CivilianWeightObject;
class DrivableVehicle;
class NPCListScriptable;
class PoolManager;
class TrafficAreaWeightPoint;
class TrafficDriver;
class VehicleDriversWeight;
class VehicleListScriptable;

// Ten seconds after the scene wakes it reads both road maps, files their points by sector and
// starts: every half second it spawns at most one car and one pedestrian at a graph point of the
// active sectors beyond the dynamic sector radius, on a free lane, while the counts are below the
// targets; every five seconds the density area around the hero sets the car target's multiplier.
// Every spawned object frees its count through the pool's before-return callbacks, whoever
// returns it. Police cars join while the hero's police relation is -2 or below, one star per two
// points, CopsPerStar cars per star. Cars near the hero run on full physics, NPC bodies far from
// him are kinematic.
class TrafficManager : public Behaviour {
    COMPONENT(TrafficManager)
public:
    static constexpr float NodesMaxDistance = 50.0f;
    static constexpr float AwakeDeferredDelay = 10.0f;
    static constexpr float SlowUpdateTime = 0.5f;
    static constexpr float SuperSlowUpdateTime = 5.0f;
    static constexpr float NearNonPhysicsDistance = 10.0f;
    static constexpr float FarNonPhysicsDistance = 250.0f;
    static constexpr float PedestrianFreeRadius = 5.0f;

    // Spawns at a graph point; the number spawned (0 or 1).
    using SpawnAtPoint = std::function<int(const std::shared_ptr<RoadPoint>&)>;

    // editor values
    int CollisionDetectionLayes = 0;          // layers that block a spawn position
    float RoadLineSize = 3.0f;                // car lane width
    float SideWalkLineSize = 0.3f;            // sidewalk lane width
    Ref<TrafficDriver> TrafficDriverPrefab;
    Ref<GameObject> AutopilotPrefab;
    Ref<GameObject> TransformerAutopilotPrefab;
    std::vector<Ref<DrivableVehicle>> VehiclesPrefab;
    std::vector<Ref<DrivableVehicle>> CopVehiclesPrefab;
    std::vector<Ref<DrivableVehicle>> TransformerVehiclesPrefab;   // robot cars of the traffic
    std::vector<Ref<DrivableVehicle>> OnlyPlayerVehicles;          // only prepared in pools
    Ref<game::VehicleDriversWeight> VehicleDriversWeight;
    int MaxCountVehicles = 5;                 // overwritten from the quality settings
    int MaxCountPedestrians = 5;
    float MaxCountVehiclesMultiplyer = 1.0f;
    bool DebugShowLines = false;
    std::shared_ptr<TextAsset> SerializedMapForVehicle;
    std::shared_ptr<TextAsset> SerializedMapForPedestrian;
    Ref<GameObject> CiviliansWeightPoints;    // parent of the CivilianWeightObjects
    float CopsSpawnCooldown = 1.0f;
    int CopsPerStar = 1;
    float TransformerSpawnCooldown = 0.0f;
    Ref<GameObject> MotorcycleGunController;
    float MinNonPhysicsDistance = NearNonPhysicsDistance;
    Ref<platform::Image> Image;
    Ref<NPCListScriptable> SpawnedNPCsList;
    Ref<VehicleListScriptable> SpawnedVehiclesList;
    Ref<Transform> SeaLevel;
    std::vector<Ref<TrafficAreaWeightPoint>> TrafficAreaWeightPointList;

    TrafficManager() = default;
    // A copy has the editor values only.
    TrafficManager(const TrafficManager& other);

    // The manager; fails with "TrafficManager is not initialized" when none has woken.
    static TrafficManager& Instance();
    // The manager, or none (for callers that go on without traffic).
    static TrafficManager* TryInstance() { return instance_.get(); }
    // The sea level's marker for vehicles that sink; none without a manager or a marker, so
    // that code running every step in a scene without traffic reads a default instead of
    // failing.
    static Transform* SeaLevelOrNone() {
        TrafficManager* manager = instance_.get();
        return manager ? manager->SeaLevel.get() : nullptr;
    }

    // Whether start-up finished (the road maps are read).
    bool Awaked() const { return awaked; }

    // The robot-car maximum by the player's level: a third of the high-level value up to level 8,
    // two thirds up to 16, all of it above; stored rounded down to a multiple of 3.
    int TransformersMaxCount() const;
    int TransformersMaxCountOnHighLevel() const { return transformersMaxCountOnHighLevel_; }
    void set_TransformersMaxCountOnHighLevel(int value) { transformersMaxCountOnHighLevel_ = value / 3 * 3; }

    // Toggles the full-physics distance between 10 and 250 (the debug image red at 250).
    void SwitchMinNonPhysicsDistance();
    // Both targets become the value, truncated.
    void ChangeTrafficDensity(float value);
    // Asks every traffic car with a driver to switch to physics when the camera is near or sees
    // it; called on every fixed step by the hero and by the driven vehicle's controller.
    void SetVehiclesPhysicsActive();
    // Returns a traffic car to the pool (its callbacks free its counts and its drivers); a car
    // someone drives stays.
    void TrafficVehicleOutOfRange(DrivableVehicle* vehicle, TrafficDriver* trafficDriver);

    // Adopts an NPC (a driver who left his car) as a pedestrian: it counts and is listed until it
    // returns to the pool; the adopting code frees the count then.
    void TakePedestrianSlot(BaseNPC* npc);
    void FreePedestrianSlot() { --currentPedestrianCount_; }
    void TakeCopVehicleSlot() { ++currentCopsVehicleCount_; }
    void FreeCopVehicleSlot() { --currentCopsVehicleCount_; }
    void TakeTransformerVehicleSlot() { ++currentTransformersCount_; }
    void FreeTransformerVehicleSlot() { --currentTransformersCount_; }

    // Every listed police NPC turns quiet and every police car returns to the pool.
    void CalmDownCops();
    // The robot-car timer starts again now (the hero resurrected).
    void ResetTransformersSpawnTime() { lastTransformerSpawnTime_ = Time::time; }
    // The robot-car cooldown: 1 s while the hero is in a fast-spawn area, else the editor value.
    void UpdateTransformerSpawnRate();
    // Prepares the pools of every template traffic uses.
    void PreInitPrefabs();

    // ---- the road graphs ----
    void AddPoints(const RoadPointArray& points, RoadGraph::SectorPoints& sectorToPoint,
                   std::vector<std::shared_ptr<RoadPoint>>& listPoints);
    void CalcTargetPoint(const RoadPoint& from, const RoadPoint& to, int line, Vector3& startLine, Vector3& endLine) const {
        RoadGraph::CalcTargetPoint(from, to, line, RoadLineSize, startLine, endLine);
    }
    void CalcTargetSidewalkPoint(const RoadPoint& from, const RoadPoint& to, int line, Vector3& startLine,
                                 Vector3& endLine) const {
        RoadGraph::CalcTargetSidewalkPoint(from, to, line, SideWalkLineSize, startLine, endLine);
    }
    static void GetNextRoute(std::shared_ptr<RoadPoint>& from, std::shared_ptr<RoadPoint>& to, int& line) {
        RoadGraph::GetNextRoute(from, to, line);
    }
    static std::shared_ptr<RoadPoint> BestDestinationPoint(const RoadPoint& point) {
        return RoadGraph::BestDestinationPoint(point);
    }
    // The sidewalk point nearest to pos in pos's own sector; none when it has none.
    std::shared_ptr<RoadPoint> FindClosestPedestrianPoint(const Vector3& pos) const;

    // ---- the state, for tools and tests ----
    int currentVehicleCount() const { return currentVehicleCount_; }
    int currentCopsVehicleCount() const { return currentCopsVehicleCount_; }
    int maxCopsVehicle() const { return maxCopsVehicle_; }
    int currStarsCount() const { return currStarsCount_; }
    int currentPedestrianCount() const { return currentPedestrianCount_; }
    int currentTransformersCount() const { return currentTransformersCount_; }
    float lastCopsSpawnTime() const { return lastCopsSpawnTime_; }
    float lastTransformerSpawnTime() const { return lastTransformerSpawnTime_; }
    const std::vector<std::shared_ptr<RoadPoint>>& listRoadPoints() const { return listRoadPoints_; }
    const std::vector<std::shared_ptr<RoadPoint>>& listPointsSidewalk() const { return listPointsSidewalk_; }
    const RoadGraph::SectorPoints& sectorToRoadPoints() const { return sectorToRoadPoints_; }
    const RoadGraph::SectorPoints& sectorToSidewalkPoints() const { return sectorToSidewalkPoints_; }
    // The pedestrian mix of a sector; none for a sector without one.
    const PrefabDistribution* PedestrianDistribution(int sector) const;
    const std::vector<Ref<DrivableVehicle>>& spawnedVehicle() const { return spawnedVehicle_; }
    const std::vector<Ref<BaseNPC>>& spawnedNpcs() const { return spawnedNpcs_; }

    // lifecycle
    void Awake() override;
    void FixedUpdate() override;

    // called by name, AwakeDeferredDelay after waking
    void AwakeDeferred();

    // ---- the steps, public for tools and tests ----
    void SlowUpdate();
    void SuperSlowUpdate();
    int SpawnTraffic(int count, const RoadGraph::SectorPoints& sectorToPoints, const SpawnAtPoint& spawnAtPoint);
    int SpawnVehicleAtPoint(const std::shared_ptr<RoadPoint>& point);
    int SpawnPedestrtianAtPoint(const std::shared_ptr<RoadPoint>& point);
    // Reads the hero's police relation into the stars and the police maximum; whether the next
    // car is a police car.
    bool CheckCopsSpawn();
    // Whether a robot car may come now: its driver template is set, fewer robot cars and robots
    // are out than TransformersMaxCount allows, and TransformerSpawnCooldown has passed since the
    // maximum was last reached (or since the hero last resurrected).
    bool TransformerSlotFree() const;
    // Whether the next traffic car is a robot car: TransformerVehiclesPrefab has templates and a
    // robot car may come. A scene that keeps robot cars out of its traffic leaves the list empty
    // and puts them at RobotCarSpots instead.
    bool CheckTransformerSpawn() const;
    // Puts a robot car of `prefab` on the road at `at`, facing `heading`, as a traffic spawn
    // would (a RobotCarSpot calls it): its robot-car slot is taken while it drives, its status
    // takes the Transformer faction and its driver starts the chase. None when no robot car may
    // come now (TransformerSlotFree) or something blocks the place.
    DrivableVehicle* SpawnTransformerVehicle(DrivableVehicle* prefab, const Vector3& at, const Quaternion& heading);
    // Builds the pedestrian mix of every sidewalk sector from the weight objects.
    void InitDistribution();

private:
    void SpawnedNpcsRemove(GameObject* npc);
    // Steps 5 to 11 of a spawn for a robot car: the car at `laneStart` facing `laneEnd`, its
    // robot-car driver at the driver's seat (no visible driver), the counts and the chase.
    DrivableVehicle* PutTransformerCar(DrivableVehicle* prefab, const Vector3& laneStart, const Vector3& laneEnd);
    // A spawned car leaves the list and the count of traffic cars when it goes back to the pool.
    void UncountOnReturn(PoolManager& pool, GameObject* carObject, const Ref<DrivableVehicle>& car);
    // Frees the counts of spawned cars and pedestrians that were destroyed instead of returned
    // to the pool (their callbacks never ran).
    void ForgetDestroyed();

    static inline Ref<TrafficManager> instance_;

    int transformersMaxCountOnHighLevel_ = 3;
    int currentVehicleCount_ = 0;
    int currentCopsVehicleCount_ = 0;
    int maxCopsVehicle_ = 0;
    int currStarsCount_ = 0;
    int currentPedestrianCount_ = 0;
    int currentTransformersCount_ = 0;
    float lastCopsSpawnTime_ = 0.0f;
    float lastTransformerSpawnTime_ = 0.0f;
    float deffTransformerSpawnTime_ = 0.0f;
    std::unique_ptr<SlowUpdateProc> slowUpdateProc;
    std::unique_ptr<SlowUpdateProc> superSlowUpdateProc;
    RoadMap vehicleMap_;
    RoadMap pedestrianMap_;
    RoadGraph::SectorPoints sectorToRoadPoints_;
    RoadGraph::SectorPoints sectorToSidewalkPoints_;
    std::vector<std::shared_ptr<RoadPoint>> listRoadPoints_;
    std::vector<std::shared_ptr<RoadPoint>> listPointsSidewalk_;
    std::unordered_map<int, PrefabDistribution> sectorToPedestrianDestribution;
    std::vector<Ref<CivilianWeightObject>> civilianWeightObjects;
    std::vector<int> currentActiveSectors;
    std::vector<Ref<BaseNPC>> spawnedNpcs_;
    std::vector<Ref<BaseNPC>> countedPedestrians_;   // the pedestrians spawned here
    std::vector<Ref<DrivableVehicle>> spawnedVehicle_;
    bool awaked = false;
};

} // namespace game
