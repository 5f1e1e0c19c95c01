/*
 * Keeps cars, police cars, robot cars and pedestrians on the map points of the active sectors, up
 * to set targets. Awake delays the start; AwakeDeferred reads the two maps, builds the pedestrian
 * mixes and then sets awaked, without which FixedUpdate does nothing. FixedUpdate drives the slow
 * steps, and each SlowUpdate adds at most one car and one pedestrian through SpawnTraffic. Objects
 * come from PoolManager, and hooks placed on them take back counts and list entries when they
 * return. ForgetDestroyed does the same for those destroyed without a return.
 */
#include "vehicles_traffic/traffic/traffic_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "character/factions/factions_manager.h"
#include "character/hero/player.h"
#include "character/hero/player_manager.h"
#include "character/sensors/fast_spawn_area.h"
#include "character/sensors/water_sensor.h"
#include "combat/npc/base_npc.h"
#include "combat/npc/base_status_npc.h"
#include "combat/npc/controllers/pedestrian_humanoid_controller.h"
#include "combat/npc/controllers/smart_humanoid_controller.h"
#include "combat/npc/npc_list_scriptable.h"
#include "core/pool/pool_manager.h"
#include "core/world/sector_manager.h"
#include "progression/player_info/player_info_manager.h"
#include "vehicles_traffic/drivers/driver_status.h"
#include "vehicles_traffic/drivers/dummy_driver.h"
#include "vehicles_traffic/drivers/traffic_driver.h"
#include "vehicles_traffic/police/autopilot.h"
#include "vehicles_traffic/status/vehicle_status.h"
#include "vehicles_traffic/traffic/civilian_weight_object.h"
#include "vehicles_traffic/traffic/traffic_area_weight_point.h"
#include "vehicles_traffic/traffic/vehicle_drivers_weight.h"
#include "vehicles_traffic/controllers/vehicle_controller.h"
#include "vehicles_traffic/vehicles/drivable_vehicle.h"
#include "vehicles_traffic/vehicles/vehicle_details.h"
#include "vehicles_traffic/vehicles/vehicle_list_scriptable.h"

namespace game {

// Awake schedules AwakeDeferred through Invoke by this name, so the text must be the same in both
// places.
METHODS(TrafficManager, {"AwakeDeferred", &TrafficManager::AwakeDeferred});

namespace {

// A template slot of a list, drawn uniformly; none for an empty list.
DrivableVehicle* DrawTemplate(const std::vector<Ref<DrivableVehicle>>& templates) {
    // The drawn number is used as an index, so an empty list has to be caught first. The drawn
    // slot may itself be empty, which is why callers still check for null.
    if (templates.empty()) return nullptr;
    return templates[static_cast<std::size_t>(Random::Range(0, static_cast<int>(templates.size())))].get();
}

// The position of the hero, with found telling a missing hero apart from one who really stands at
// the origin. Callers must test found before they use the result.
Vector3 HeroPosition(bool& found) {
    PlayerManager* players = PlayerManager::Instance();
    Player* hero = players ? players->Player.get() : nullptr;
    found = hero != nullptr;
    return hero ? hero->transform()->position() : Vector3::zero;
}

} // namespace

// Copies the settings but not the running state: maps, sector tables, counters, spawned lists and
// the slow-update callbacks start fresh, since the callbacks capture the manager they were made
// for. A new editor field has to be added to this list by hand, or copies get its default.
TrafficManager::TrafficManager(const TrafficManager& other)
    : Behaviour(other),
      CollisionDetectionLayes(other.CollisionDetectionLayes),
      RoadLineSize(other.RoadLineSize),
      SideWalkLineSize(other.SideWalkLineSize),
      TrafficDriverPrefab(other.TrafficDriverPrefab),
      AutopilotPrefab(other.AutopilotPrefab),
      TransformerAutopilotPrefab(other.TransformerAutopilotPrefab),
      VehiclesPrefab(other.VehiclesPrefab),
      CopVehiclesPrefab(other.CopVehiclesPrefab),
      TransformerVehiclesPrefab(other.TransformerVehiclesPrefab),
      OnlyPlayerVehicles(other.OnlyPlayerVehicles),
      VehicleDriversWeight(other.VehicleDriversWeight),
      MaxCountVehicles(other.MaxCountVehicles),
      MaxCountPedestrians(other.MaxCountPedestrians),
      MaxCountVehiclesMultiplyer(other.MaxCountVehiclesMultiplyer),
      DebugShowLines(other.DebugShowLines),
      SerializedMapForVehicle(other.SerializedMapForVehicle),
      SerializedMapForPedestrian(other.SerializedMapForPedestrian),
      CiviliansWeightPoints(other.CiviliansWeightPoints),
      CopsSpawnCooldown(other.CopsSpawnCooldown),
      CopsPerStar(other.CopsPerStar),
      TransformerSpawnCooldown(other.TransformerSpawnCooldown),
      MotorcycleGunController(other.MotorcycleGunController),
      MinNonPhysicsDistance(other.MinNonPhysicsDistance),
      Image(other.Image),
      SpawnedNPCsList(other.SpawnedNPCsList),
      SpawnedVehiclesList(other.SpawnedVehiclesList),
      SeaLevel(other.SeaLevel),
      TrafficAreaWeightPointList(other.TrafficAreaWeightPointList),
      transformersMaxCountOnHighLevel_(other.transformersMaxCountOnHighLevel_) {}

// Gives a reference or throws Failure, so callers need no null check. An instance is registered
// from Awake on, before the maps are read, so having one does not mean that traffic has started.
TrafficManager& TrafficManager::Instance() {
    TrafficManager* manager = instance_.get();
    if (!manager) throw Failure("TrafficManager is not initialized");
    return *manager;
}

// ---- start-up ----

void TrafficManager::Awake() {
    // The first manager to wake keeps the place; a later one does not replace it while it is
    // there.
    if (!instance_) instance_ = this;
    Invoke("AwakeDeferred", AwakeDeferredDelay);
}

void TrafficManager::AwakeDeferred() {
    if (!instance_) instance_ = this;
    // Once is enough: a second start would file every point again and undo the links of the
    // points the cars on the road still follow.
    if (awaked) return;
    // A map that cannot be read fails here: the failure is logged and traffic never starts.
    if (SerializedMapForVehicle) {
        // RoadMap::Read comes before anything is filed, so a failure here leaves awaked false and
        // FixedUpdate idle.
        vehicleMap_ = RoadMap::Read(SerializedMapForVehicle->text, SerializedMapForVehicle->name);
        AddPoints(vehicleMap_.Points(), sectorToRoadPoints_, listRoadPoints_);
    } else {
        // A missing map is only logged. Its sector table stays empty, SpawnTraffic finds no points
        // in it, and the other kind of traffic still runs.
        Debug::LogError("Missing SerializedMapForVehicle");
    }
    if (SerializedMapForPedestrian) {
        pedestrianMap_ = RoadMap::Read(SerializedMapForPedestrian->text, SerializedMapForPedestrian->name);
        // The sidewalk table must be filled before InitDistribution below, which makes mixes only
        // for the sectors found in it.
        AddPoints(pedestrianMap_.Points(), sectorToSidewalkPoints_, listPointsSidewalk_);
    } else {
        Debug::LogError("Missing SerializedMapForPedestrian");
    }
    superSlowUpdateProc = std::make_unique<SlowUpdateProc>([this] { SuperSlowUpdate(); }, SuperSlowUpdateTime);
    slowUpdateProc = std::make_unique<SlowUpdateProc>([this] { SlowUpdate(); }, SlowUpdateTime);
    // The list is rebuilt from the children of CiviliansWeightPoints, inactive ones included, and
    // is read by InitDistribution and PreInitPrefabs.
    civilianWeightObjects.clear();
    if (GameObject* points = CiviliansWeightPoints.get())
        for (CivilianWeightObject* weight : points->GetComponentsInChildren<CivilianWeightObject>(true))
            civilianWeightObjects.emplace_back(weight);
    InitDistribution();
    // Keeps the configured cooldown, because UpdateTransformerSpawnRate overwrites
    // TransformerSpawnCooldown on each slow step and needs this value to restore it.
    deffTransformerSpawnTime_ = TransformerSpawnCooldown;
    set_TransformersMaxCountOnHighLevel(transformersMaxCountOnHighLevel_);
    // Set only after both update procs exist, since FixedUpdate uses them without a check once
    // this is true.
    awaked = true;
    Debug::Log("Traffic started: " + std::to_string(listRoadPoints_.size()) + " road points, " +
               std::to_string(listPointsSidewalk_.size()) + " sidewalk points");
}

void TrafficManager::AddPoints(const RoadPointArray& points, RoadGraph::SectorPoints& sectorToPoint,
                               std::vector<std::shared_ptr<RoadPoint>>& listPoints) {
    // Both maps are filed by the same sector grid, so SectorManager has to exist before traffic
    // starts.
    RoadGraph::AddPoints(points, *SectorManager::Instance(), sectorToPoint, listPoints);
}

std::shared_ptr<RoadPoint> TrafficManager::FindClosestPedestrianPoint(const Vector3& pos) const {
    return RoadGraph::FindClosestPoint(pos, *SectorManager::Instance(), sectorToSidewalkPoints_);
}

// Null means that the sector has no mix, and the caller then spawns nobody. The pointer leads into
// the table, so it must not be kept across another InitDistribution, which clears it.
const PrefabDistribution* TrafficManager::PedestrianDistribution(int sector) const {
    const auto found = sectorToPedestrianDestribution.find(sector);
    return found == sectorToPedestrianDestribution.end() ? nullptr : &found->second;
}

// Builds one pedestrian mix per sidewalk sector in two passes. The first gives each weight
// object's mix to the sectors around it; the second fills the sectors left over from the nearest
// weight objects.
void TrafficManager::InitDistribution() {
    SectorManager& sectors = *SectorManager::Instance();
    sectorToPedestrianDestribution.clear();
    PoolManager& pool = PoolManager::Instance();
    std::vector<std::pair<CivilianWeightObject*, int>> weights;
    for (const Ref<CivilianWeightObject>& ref : civilianWeightObjects) {
        CivilianWeightObject* weight = ref.get();
        if (!weight) continue;
        const int s = sectors.GetSector(weight->transform()->position());
        // The sector is stored beside the object because the second pass measures distances from
        // it.
        weights.emplace_back(weight, s);
        for (const PrefabDistribution::Chance& chance : weight->Distribution.Chances) {
            GameObject* prefab = chance.Prefab.get();
            if (!prefab || !prefab->GetComponent<BaseNPC>()) {
                Debug::LogWarning("Weight object '" + weight->gameObject()->name + "' contains not suitable prefab = " +
                                  (prefab ? prefab->name : std::string("null")));
                // Skips only the pooling. The chance stays in the mix and can still be drawn, so
                // SpawnPedestrtianAtPoint checks again for a BaseNPC.
                continue;
            }
            pool.InitPoolingPrefab(prefab, 2);
        }
        for (int around : sectors.GetAroundSectors(s)) {
            // Sectors without sidewalk points get no mix, as nobody could spawn there.
            if (sectorToSidewalkPoints_.count(around) == 0) continue;
            auto existing = sectorToPedestrianDestribution.find(around);
            // Where areas overlap, the new mix is added to the one already there and the sum is
            // normalised, so order counts. With three mixes that each total 100, the first two end
            // at a quarter each and the third at a half.
            if (existing != sectorToPedestrianDestribution.end())
                existing->second = PrefabDistribution::AverageDistribution({&existing->second, &weight->Distribution});
            else
                sectorToPedestrianDestribution.emplace(around, weight->Distribution);
        }
    }
    // The sectors no weight object reaches: the nearest three (all when fewer), weighed by the
    // inverse of their distance in sectors.
    std::vector<int> rest;
    // Sectors already served by the first pass are left alone, and so are negative sector numbers.
    for (const auto& [sector, points] : sectorToSidewalkPoints_)
        if (sector >= 0 && sectorToPedestrianDestribution.count(sector) == 0) rest.push_back(sector);
    // Sorting gives a fixed order, whatever order the table is walked in, so the debug log below
    // reads by sector number.
    std::sort(rest.begin(), rest.end());
    for (int sector : rest) {
        std::vector<float> distances;
        for (const auto& [weight, s] : weights) distances.push_back(sectors.DistanceInSectors(sector, s));
        float limit = std::numeric_limits<float>::infinity();
        if (distances.size() >= 3) {
            std::vector<float> sorted = distances;
            std::sort(sorted.begin(), sorted.end());
            // The third smallest distance is the cut, and ties pass it: distances 1, 2, 2, 2 give
            // a limit of 2 and let in all four. With fewer than three objects the limit stays
            // infinite.
            limit = sorted[2];
        }
        std::vector<std::pair<const PrefabDistribution*, float>> near;
        // distances runs parallel to weights, so index i means the same weight object in both. The
        // unsorted list is used here for that reason.
        for (std::size_t i = 0; i < weights.size(); ++i)
            if (distances[i] <= limit) near.emplace_back(&weights[i].first->Distribution, distances[i]);
        PrefabDistribution mix = PrefabDistribution::AverageDistanceDistribution(near);
        if (DebugShowLines) Debug::Log("Sector #" + std::to_string(sector) + "\n" + mix.GetStatusForLog());
        sectorToPedestrianDestribution.emplace(sector, std::move(mix));
    }
    if (weights.empty() && !listPointsSidewalk_.empty())
        Debug::LogWarning("No pedestrian weight objects: the sidewalks get no pedestrians");
}

// ---- the steps ----

void TrafficManager::FixedUpdate() {
    // The update procs do not exist before the start is complete.
    if (!awaked) return;
    // The slow steps run before the hero is looked up, so spawning and counting go on without a
    // hero; only the physics switching below needs him.
    slowUpdateProc->ProceedOnFixedUpdate();
    superSlowUpdateProc->ProceedOnFixedUpdate();
    bool heroFound = false;
    const Vector3 hero = HeroPosition(heroFound);
    if (!heroFound) return;
    // Squared once here, so the car loop can compare squared distances without a root per car.
    const float near = MinNonPhysicsDistance * MinNonPhysicsDistance;
    if (VehicleListScriptable* cars = SpawnedVehiclesList.get()) {
        // Works on a copy, so a change to the shared list during the loop cannot upset the
        // iteration. An unset list counts as empty.
        const auto list = cars->m_Details.value_or(std::vector<Ref<DrivableVehicle>>{});
        for (const Ref<DrivableVehicle>& ref : list) {
            DrivableVehicle* car = ref.get();
            TrafficDriver* driver = car ? car->td.get() : nullptr;
            // This loop only switches physics on for cars near the hero; it never switches it off.
            if (driver && (car->transform()->position() - hero).sqrMagnitude() < near) driver->SetThisVehiclePhysicsActive();
        }
    }
    if (NPCListScriptable* npcs = SpawnedNPCsList.get()) {
        const auto list = npcs->m_Details.value_or(std::vector<Ref<BaseNPC>>{});
        for (const Ref<BaseNPC>& ref : list) {
            BaseNPC* npc = ref.get();
            Rigidbody* body = npc ? npc->NPCRigidbody.get() : nullptr;
            if (!body) continue;
            // An NPC under the Smart controller is never treated as far, so distance alone does
            // not freeze it.
            const bool far = Vector3::Distance(npc->transform()->position(), hero) > MinNonPhysicsDistance &&
                             npc->CurrentControllerType() != BaseNPC::NPCControllerType::Smart;
            // Far NPCs become kinematic; the others get the state they ask for themselves, which
            // may also be kinematic.
            body->set_isKinematic(far ? true : npc->IsKinematicShouldBeTrue);
        }
    }
}

// Repairs the counts after objects vanished without passing through the pool, when the return
// hooks may not have run. Without it the lost places would stay taken and traffic would thin out.
void TrafficManager::ForgetDestroyed() {
    const auto dead = [](const auto& ref) { return !ref; };
    const long cars = std::count_if(spawnedVehicle_.begin(), spawnedVehicle_.end(), dead);
    const long pedestrians = std::count_if(countedPedestrians_.begin(), countedPedestrians_.end(), dead);
    if (cars == 0 && pedestrians == 0) return;
    spawnedVehicle_.erase(std::remove_if(spawnedVehicle_.begin(), spawnedVehicle_.end(), dead), spawnedVehicle_.end());
    countedPedestrians_.erase(std::remove_if(countedPedestrians_.begin(), countedPedestrians_.end(), dead),
                              countedPedestrians_.end());
    // This list is cleaned but not counted: it also holds NPCs added by TakePedestrianSlot, while
    // countedPedestrians_ holds those spawned on the sidewalks.
    spawnedNpcs_.erase(std::remove_if(spawnedNpcs_.begin(), spawnedNpcs_.end(), dead), spawnedNpcs_.end());
    currentVehicleCount_ -= static_cast<int>(cars);
    currentPedestrianCount_ -= static_cast<int>(pedestrians);
    Debug::LogWarning("Traffic: " + std::to_string(cars) + " cars and " + std::to_string(pedestrians) +
                      " pedestrians were destroyed instead of returned to the pool; their places are free again");
}

void TrafficManager::SlowUpdate() {
    ForgetDestroyed();
    // The wanted level: every change is logged, and once the heat has cooled to no stars the
    // police call off the chase.
    const int stars = currStarsCount_;
    // Called for what it stores, currStarsCount_ and maxCopsVehicle_; the answer whether a police
    // car may come is not needed here.
    CheckCopsSpawn();
    if (currStarsCount_ != stars) {
        Debug::Log("Police: wanted stars " + std::to_string(stars) + " -> " + std::to_string(currStarsCount_));
        if (currStarsCount_ == 0) CalmDownCops();
    }
    // A count below zero would let too many in: at -2 with a target of 10, twelve could appear.
    currentPedestrianCount_ = std::max(currentPedestrianCount_, 0);
    // The product is cut to a whole number: 15 cars at 0.5 give 7. The multiplier comes from
    // SuperSlowUpdate.
    const int vehicleTarget = static_cast<int>(static_cast<float>(MaxCountVehicles) * MaxCountVehiclesMultiplyer);
    // One car at most per step, so a large gap fills gradually. The count rises here by what was
    // really placed, while the return hooks lower it, so the spawn function must not count the car
    // itself.
    if (vehicleTarget - currentVehicleCount_ > 0)
        currentVehicleCount_ += SpawnTraffic(1, sectorToRoadPoints_, [this](const auto& p) { return SpawnVehicleAtPoint(p); });
    if (MaxCountPedestrians - currentPedestrianCount_ > 0)
        currentPedestrianCount_ +=
            SpawnTraffic(1, sectorToSidewalkPoints_, [this](const auto& p) { return SpawnPedestrtianAtPoint(p); });
    // Runs after spawning, so a changed cooldown takes effect from the next step.
    UpdateTransformerSpawnRate();
}

void TrafficManager::SuperSlowUpdate() {
    bool heroFound = false;
    const Vector3 hero = HeroPosition(heroFound);
    // Reset first, so leaving an area or having no hero brings the normal density back.
    MaxCountVehiclesMultiplyer = 1.0f;
    if (!heroFound) return;
    for (const Ref<TrafficAreaWeightPoint>& ref : TrafficAreaWeightPointList) {
        TrafficAreaWeightPoint* area = ref.get();
        if (!area) continue;
        const float radius = static_cast<float>(area->Radius);
        // The edge counts as inside: a radius of 30 takes a hero exactly 30 away, 900 against 900.
        // Where areas overlap, the first in the list wins.
        if ((area->transform()->position() - hero).sqrMagnitude() <= radius * radius) {
            MaxCountVehiclesMultiplyer = area->Multiplyer;
            return;
        }
    }
}

// Tries points until count objects are placed or none are left, and returns how many were placed,
// possibly 0. The callback decides whether a point is usable and returns what it added.
int TrafficManager::SpawnTraffic(int count, const RoadGraph::SectorPoints& sectorToPoints, const SpawnAtPoint& spawnAtPoint) {
    if (count == 0) return 0;
    SectorManager& sectors = *SectorManager::Instance();
    // The member serves as a buffer filled anew on each call, so nothing may rely on its content
    // between calls.
    currentActiveSectors.clear();
    sectors.GetAllActiveSectorsNonAlloc(currentActiveSectors);
    const Vector3 center = sectors.DynamicWorldCenter();
    const float radius = sectors.DynamicSectorSize();
    const int sectorCount = static_cast<int>(currentActiveSectors.size());
    if (sectorCount == 0) return 0;
    int sum = 0;
    const int firstSector = Random::Range(0, sectorCount);
    // Walks all active sectors once in a ring from a random start: with 5 sectors and start 3 the
    // order is 3, 4, 0, 1, 2. The points below are walked the same way, so traffic does not pile
    // up at the first entries.
    for (int i = 0; i < sectorCount; ++i) {
        const auto found = sectorToPoints.find(currentActiveSectors[static_cast<std::size_t>((firstSector + i) % sectorCount)]);
        if (found == sectorToPoints.end() || found->second.empty()) continue;
        const std::vector<std::shared_ptr<RoadPoint>>& points = found->second;
        const int pointCount = static_cast<int>(points.size());
        const int firstPoint = Random::Range(0, pointCount);
        for (int j = 0; j < pointCount; ++j) {
            const std::shared_ptr<RoadPoint>& point = points[static_cast<std::size_t>((firstPoint + j) % pointCount)];
            // Points within one sector size of the world centre are passed over, so new traffic
            // appears at a distance from it.
            if (!(Vector3::Distance(point->Point, center) > radius)) continue;
            sum += spawnAtPoint(point);
            if (sum >= count) return sum;
        }
    }
    return sum;
}

// Refreshes the star count and the police limit from the hero's relations with the police, then
// tells whether another police car may come now. The stored values change even when the answer is
// no.
bool TrafficManager::CheckCopsSpawn() {
    FactionsManager* factions = FactionsManager::TryInstance();
    const float v = factions ? factions->GetPlayerRelationsValue(Faction::Police) : 0.0f;
    // Two points of bad relations make a star and fractions are cut: -5 gives 2.5, so 2 stars and
    // a limit of twice CopsPerStar.
    const int stars = static_cast<int>(std::fabs(v) * 0.5f);
    maxCopsVehicle_ = CopsPerStar * stars;
    currStarsCount_ = stars;
    // The threshold of -2 is where the first star begins. The cooldown counts from the moment the
    // limit was last reached, not from the last car.
    return v <= -2.0f && Time::time - lastCopsSpawnTime_ >= CopsSpawnCooldown && currentCopsVehicleCount_ < maxCopsVehicle_;
}

// Places one car with its driver on a free lane of the point and returns 1, or 0 when anything is
// lacking. The kind is settled in order: police if allowed, then robot, else civilian. The caller
// adds the result to the car count.
int TrafficManager::SpawnVehicleAtPoint(const std::shared_ptr<RoadPoint>& point) {
    if (!point || point->RoadLinks.empty()) return 0;
    const std::shared_ptr<RoadPoint> to = BestDestinationPoint(*point);
    if (!to) return 0;
    // Asked again for each point, so the relations, cooldown and police count are current.
    const bool police = CheckCopsSpawn();
    // A robot car takes the place of a civilian one while robot cars may join.
    const bool robot = !police && CheckTransformerSpawn();
    DrivableVehicle* prefab = DrawTemplate(police ? CopVehiclesPrefab : robot ? TransformerVehiclesPrefab : VehiclesPrefab);
    if (!prefab) return 0;
    GameObject* driverTemplate = police  ? AutopilotPrefab.get()
                                 : robot ? TransformerAutopilotPrefab.get()
                                         : (TrafficDriverPrefab ? TrafficDriverPrefab->gameObject() : nullptr);
    if (!driverTemplate) return 0;
    // Without a specific prefab the default MaxLength applies, so the room check below still has a
    // size to work with.
    const float length = prefab->VehicleSpecificPrefab ? prefab->VehicleSpecificPrefab->MaxLength : VehicleSpecific().MaxLength;

    // The lanes from the one after a random start, all of them once.
    const int lanes = point->LineCount;
    // Starts between 0 and lanes - 1; the loop turns that into lane numbers from 1. With 3 lanes
    // and a start of 2 it tries 3, 1, 2. With no lanes the loop does not run and nothing is
    // placed.
    int lane = Random::Range(0, lanes);
    Vector3 laneStart, laneEnd;
    bool free = false;
    for (int tries = 0; tries < lanes && !free; ++tries) {
        lane = lane % lanes + 1;
        CalcTargetPoint(*point, *to, lane, laneStart, laneEnd);
        // The sphere reaches twice the car's length around the lane start, so a car needs clear
        // space ahead and behind as well.
        free = !Physics::CheckSphere(laneStart, 2.0f * length, CollisionDetectionLayes);
    }
    if (!free) return 0;
    // Robot cars have their own driver setup and slot counting, so they leave here before anything
    // is taken from the pool.
    if (robot) return PutTransformerCar(prefab, laneStart, laneEnd) ? 1 : 0;

    PoolManager& pool = PoolManager::Instance();
    GameObject* carObject = pool.GetFromPool(prefab->gameObject(), laneStart, Quaternion::identity);
    DrivableVehicle* car = carObject ? carObject->GetComponent<DrivableVehicle>() : nullptr;
    if (!car) return 0;
    carObject->transform()->SetParent(nullptr);
    carObject->transform()->set_rotation(Quaternion::LookRotation(Vector3::forward));
    spawnedVehicle_.emplace_back(car);
    // The seat is read after the car has been placed and turned, so the driver appears in its
    // place; without a seat he appears at the lane start.
    Transform* seat = car->VehiclePoints.TrafficDriverPosition.get();
    const Vector3 seatPosition = seat ? seat->position() : laneStart;
    const Quaternion seatRotation = seat ? seat->rotation() : Quaternion::identity;
    GameObject* driverObject = nullptr;
    // The driver is fetched before any hook or counter of this method is set, so giving up needs
    // no more than the steps in the branch below.
    try {
        driverObject = pool.GetFromPool(driverTemplate, seatPosition, seatRotation);
    } catch (const Failure& failure) {
        Debug::LogWarning("TrafficManager: no driver for " + carObject->name + " (" + failure.what() +
                          "): the car goes back to the pool");
    }
    if (!driverObject) {
        // No car without its driver: the car is not counted yet, so it only leaves the list.
        spawnedVehicle_.pop_back();
        pool.ReturnToPool(carObject);
        return 0;
    }
    const Ref<TrafficManager> self(this);

    Autopilot* autopilot = nullptr;
    TrafficDriver* trafficDriver = nullptr;
    if (police) {
        autopilot = driverObject->GetComponent<Autopilot>();
        // Raised at once, so the cooldown check at the end already includes this car.
        ++currentCopsVehicleCount_;
        // The hooks hold Refs instead of raw pointers, because the manager or the pilot may be
        // gone by the time the object returns.
        const Ref<Autopilot> watched(autopilot);
        pool.AddBeforeReturnEvent(driverObject, PoolEventProcessor::PoolEvent([self, watched](GameObject*) {
            Autopilot* pilot = watched.get();
            TrafficManager* manager = self.get();
            if (!pilot) return;
            // A pilot who was killed or got out does not free the police place through this hook.
            if (manager && !pilot->DriverWasKilled && !pilot->DriverExit) --manager->currentCopsVehicleCount_;
            if (pilot->DriverExit && !pilot->DriverWasKilled) pilot->ChangeDropedCopKillEvent();
            pilot->DeInit();
        }));
    } else {
        trafficDriver = driverObject->GetComponent<TrafficDriver>();
        const Ref<TrafficDriver> watched(trafficDriver);
        pool.AddBeforeReturnEvent(driverObject, PoolEventProcessor::PoolEvent([watched](GameObject*) {
            if (TrafficDriver* driver = watched.get()) driver->DeInit();
        }));
    }
    const Ref<DrivableVehicle> carRef(car);
    UncountOnReturn(pool, carObject, carRef);
    // The driver becomes a child of the car: the return hook below tests for this, and
    // CalmDownCops finds the police pilot by searching the car's children.
    driverObject->transform()->SetParent(carObject->transform());

    // The visible driver.
    game::VehicleDriversWeight* weights = VehicleDriversWeight.get();
    // The choice goes by the template, not the pooled copy, since the weights are kept per
    // template. Only a TrafficDriver is given the dummy; a police pilot has no such link here.
    if (DummyDriver* dummyTemplate = weights ? weights->GetVehicleDriver(prefab->gameObject()) : nullptr)
        if (DummyDriver* dummy = DummyDriver::SeatNew(dummyTemplate, car); dummy && trafficDriver) trafficDriver->DummyDriver = dummy;
    const Ref<GameObject> driverRef(driverObject);
    pool.AddBeforeReturnEvent(carObject, PoolEventProcessor::PoolEvent([carRef, driverRef](GameObject*) {
        DrivableVehicle* c = carRef.get();
        if (!c) return;
        // The faction is cleared only when nobody holds the car as its current driver.
        if (!c->CurrentDriver)
            if (VehicleStatus* status = c->GetVehicleStatus()) status->Faction = Faction::NoneFaction;
        // The driver goes along wherever it sits below the car, and also while it still drives
        // it from the simple model (a car sent back in simple mode), so that no driver is left
        // behind in the scene or parked inside the car's copy.
        GameObject* d = driverRef.get();
        if (!d) return;
        TrafficDriver* driving = c->td.get();
        if (d->transform()->IsChildOf(c->transform()) || (driving && driving->gameObject() == d))
            PoolManager::Instance().ReturnToPool(d);
    }));

    // Turned only now, with the driver already attached, so he turns along with the car. Equal
    // ends give no direction to look in, so the earlier heading stays.
    if (laneEnd != laneStart) carObject->transform()->set_rotation(Quaternion::LookRotation(laneEnd - laneStart));
    if (police) {
        if (autopilot) autopilot->InitChase(car->MainRigidbody());
        // The wait begins when the limit is full; until then police cars may follow each other
        // without a pause.
        if (currentCopsVehicleCount_ >= maxCopsVehicle_) lastCopsSpawnTime_ = Time::time;
    } else if (trafficDriver) {
        // Comes last, because the driver starts from the car's final position and heading, on the
        // same lane that was checked as free.
        trafficDriver->Init(car->MainRigidbody(), seat, point, to, lane);
    }
    return 1;
}

// Ties a car's place in the traffic to its stay outside the pool: on return it leaves
// spawnedVehicle_ and lowers the count. Each car must get this hook once per spawn, or the count
// would drift.
void TrafficManager::UncountOnReturn(PoolManager& pool, GameObject* carObject, const Ref<DrivableVehicle>& car) {
    const Ref<TrafficManager> self(this);
    pool.AddBeforeReturnEvent(carObject, PoolEventProcessor::PoolEvent([self, car](GameObject*) {
        TrafficManager* manager = self.get();
        if (!manager) return;
        auto& list = manager->spawnedVehicle_;
        list.erase(std::remove(list.begin(), list.end(), car), list.end());
        --manager->currentVehicleCount_;
    }));
}

// A slot needs a pilot template, a count below the limit for the hero's level and a finished
// cooldown. Unlike CheckTransformerSpawn it ignores TransformerVehiclesPrefab, since
// SpawnTransformerVehicle brings its own template.
bool TrafficManager::TransformerSlotFree() const {
    return TransformerAutopilotPrefab && currentTransformersCount_ < TransformersMaxCount() &&
           Time::time - lastTransformerSpawnTime_ >= TransformerSpawnCooldown;
}

bool TrafficManager::CheckTransformerSpawn() const { return !TransformerVehiclesPrefab.empty() && TransformerSlotFree(); }

// Puts a robot car at a given place outside the normal point search, under the same slot rules.
// Returns null when there is no template, slot or room.
DrivableVehicle* TrafficManager::SpawnTransformerVehicle(DrivableVehicle* prefab, const Vector3& at, const Quaternion& heading) {
    if (!prefab || !TransformerSlotFree()) return nullptr;
    // The sphere here is one car length, or 2 units without a specific prefab, half the reach of
    // the lane check in SpawnVehicleAtPoint.
    if (Physics::CheckSphere(at, prefab->VehicleSpecificPrefab ? prefab->VehicleSpecificPrefab->MaxLength : 2.0f,
                             CollisionDetectionLayes)) {
        Debug::LogWarning("Traffic: no room for a robot car at " + at.ToString());
        return nullptr;
    }
    // The end point lies one step ahead along the heading; only the direction between the two
    // points matters.
    DrivableVehicle* car = PutTransformerCar(prefab, at, at + heading * Vector3::forward);
    // Counted with the traffic's cars: the car's return frees the place as theirs do.
    if (car) ++currentVehicleCount_;
    return car;
}

// The shared part of both ways to a robot car: it takes the robot-car slot, hooks the returns and
// starts the chase. It does not touch currentVehicleCount_; SlowUpdate or SpawnTransformerVehicle
// adds the car there.
DrivableVehicle* TrafficManager::PutTransformerCar(DrivableVehicle* prefab, const Vector3& laneStart, const Vector3& laneEnd) {
    GameObject* driverTemplate = TransformerAutopilotPrefab.get();
    if (!prefab || !driverTemplate) return nullptr;
    PoolManager& pool = PoolManager::Instance();
    GameObject* carObject = pool.GetFromPool(prefab->gameObject(), laneStart, Quaternion::identity);
    DrivableVehicle* car = carObject ? carObject->GetComponent<DrivableVehicle>() : nullptr;
    if (!car) {
        // An object without DrivableVehicle is of no use here and goes straight back; nothing has
        // been counted yet.
        if (carObject) pool.ReturnToPool(carObject);
        return nullptr;
    }
    carObject->transform()->SetParent(nullptr);
    carObject->transform()->set_rotation(Quaternion::LookRotation(Vector3::forward));
    spawnedVehicle_.emplace_back(car);
    Transform* seat = car->VehiclePoints.TrafficDriverPosition.get();
    GameObject* driverObject = pool.GetFromPool(driverTemplate, seat ? seat->position() : laneStart,
                                                seat ? seat->rotation() : Quaternion::identity);
    auto* pilot = driverObject ? driverObject->GetComponent<Autopilot>() : nullptr;
    const Ref<TrafficManager> self(this);
    // The robot car holds a robot-car slot while it drives. When it turns into a robot, the
    // robot takes a slot of its own before the driver leaves, so the robot's return frees the
    // last one.
    ++currentTransformersCount_;
    if (driverObject) {
        // The pilot may be null when the driver template has no Autopilot. The hook still gives
        // the slot back then and skips only the pilot's own clean-up.
        const Ref<Autopilot> watched(pilot);
        pool.AddBeforeReturnEvent(driverObject, PoolEventProcessor::PoolEvent([self, watched](GameObject*) {
            if (TrafficManager* manager = self.get()) --manager->currentTransformersCount_;
            Autopilot* driver = watched.get();
            if (!driver) return;
            // A pilot who got out has an event to settle before DeInit runs on him.
            if (driver->DriverExit) driver->ChangeDropedCopKillEvent();
            driver->DeInit();
        }));
    }
    const Ref<DrivableVehicle> carRef(car);
    UncountOnReturn(pool, carObject, carRef);
    if (driverObject) driverObject->transform()->SetParent(carObject->transform());
    const Ref<GameObject> driverRef(driverObject);
    pool.AddBeforeReturnEvent(carObject, PoolEventProcessor::PoolEvent([carRef, driverRef](GameObject*) {
        DrivableVehicle* c = carRef.get();
        if (!c) return;
        if (!c->CurrentDriver)
            if (VehicleStatus* status = c->GetVehicleStatus()) status->Faction = Faction::NoneFaction;
        GameObject* d = driverRef.get();
        // The driver goes back with the car only while still attached to it; one who has left is
        // on his own.
        if (d && d->transform()->IsChildOf(c->transform())) PoolManager::Instance().ReturnToPool(d);
    }));
    if (laneEnd != laneStart) carObject->transform()->set_rotation(Quaternion::LookRotation(laneEnd - laneStart));
    if (VehicleStatus* status = car->GetVehicleStatus()) status->Faction = Faction::Transformer;
    if (pilot) pilot->InitChase(car->MainRigidbody());
    else Debug::LogError(driverTemplate->name + ": the robot car's driver template has no autopilot");
    // As with the police, the cooldown starts when the last slot is taken: with a limit of 3, the
    // third car starts it.
    if (currentTransformersCount_ >= TransformersMaxCount()) lastTransformerSpawnTime_ = Time::time;
    Debug::Log("Traffic: a robot car " + carObject->name + " comes after the hero");
    return car;
}

// Places one pedestrian on a free lane of the sidewalk point and returns 1, or 0 when it fails.
// The walker is then set on the path, or on the hero if its faction is hostile to him.
int TrafficManager::SpawnPedestrtianAtPoint(const std::shared_ptr<RoadPoint>& point) {
    if (!point || point->RoadLinks.empty()) return 0;
    const std::shared_ptr<RoadPoint> to = BestDestinationPoint(*point);
    if (!to) return 0;
    const int lanes = point->LineCount;
    int lane = Random::Range(0, lanes);
    Vector3 laneStart, laneEnd;
    bool free = false;
    for (int tries = 0; tries < lanes && !free; ++tries) {
        // Same ring over lanes 1 to LineCount as for cars, each tried once.
        lane = lane % lanes + 1;
        CalcTargetSidewalkPoint(*point, *to, lane, laneStart, laneEnd);
        free = !Physics::CheckSphere(laneStart, PedestrianFreeRadius, CollisionDetectionLayes);
    }
    if (!free) return 0;
    // The mix belongs to the sector the point lies in. No mix or an empty one yields no template,
    // and the sidewalk stays empty there.
    const PrefabDistribution* mix = PedestrianDistribution(SectorManager::Instance()->GetSector(point->Point));
    GameObject* prefab = mix ? mix->GetRandomPrefab() : nullptr;
    if (!prefab) return 0;
    PoolManager& pool = PoolManager::Instance();
    GameObject* npcObject = pool.GetFromPool(prefab, laneStart, Quaternion::identity);
    BaseNPC* npc = npcObject ? npcObject->GetComponent<BaseNPC>() : nullptr;
    if (!npc) {
        // A template of the mix that is no NPC (reported when the mixes were built).
        if (npcObject) pool.ReturnToPool(npcObject);
        return 0;
    }
    spawnedNpcs_.emplace_back(npc);
    // This list mirrors currentPedestrianCount_, so ForgetDestroyed can tell how many counted
    // pedestrians have vanished.
    countedPedestrians_.emplace_back(npc);
    const Ref<TrafficManager> self(this);
    pool.AddBeforeReturnEvent(npcObject, PoolEventProcessor::PoolEvent([self](GameObject* object) {
        if (TrafficManager* manager = self.get()) {
            // Both lists drop the NPC together with the count; left in countedPedestrians_, it
            // could be subtracted a second time if it were destroyed later.
            manager->SpawnedNpcsRemove(object);
            auto& counted = manager->countedPedestrians_;
            counted.erase(std::remove_if(counted.begin(), counted.end(),
                                         [object](const Ref<BaseNPC>& ref) { return !ref || ref->gameObject() == object; }),
                          counted.end());
            --manager->currentPedestrianCount_;
        }
    }));
    // A pooled NPC may have been used before, so its water state is cleared before it walks again.
    if (WaterSensor* water = npc->WaterSensor.get()) water->Reset();
    npcObject->transform()->SetParent(nullptr);
    npcObject->transform()->set_rotation(Quaternion::LookRotation(Vector3::forward));

    FactionsManager* factions = FactionsManager::TryInstance();
    BaseStatusNPC* status = npc->StatusNpc.get();
    const Faction faction = status ? status->Faction : Faction::NoneFaction;
    PlayerManager* players = PlayerManager::Instance();
    Player* hero = players ? players->Player.get() : nullptr;
    // Needs both the factions and a hero; without either the NPC starts as an ordinary pedestrian.
    if (factions && hero && factions->GetPlayerRelations(faction) == Relations::Hostile) {
        if (auto* smart = dynamic_cast<SmartHumanoidController*>(npc->ChangeController(BaseNPC::NPCControllerType::Smart))) {
            smart->AddTarget(hero, false);
            smart->InitBackToDummyLogic();
        }
    } else {
        BaseControllerNPC* controller = npc->ChangeController(BaseNPC::NPCControllerType::Pedestrian);
        // Remembered as the calm behaviour: CalmDownCops switches police NPCs back to this type
        // when the stars are gone.
        npc->QuietControllerType = BaseNPC::NPCControllerType::Pedestrian;
        if (auto* walker = dynamic_cast<PedestrianHumanoidController*>(controller)) walker->InitPedestrianPath(point, to, lane);
    }
    return 1;
}

// Takes one NPC off the list and drops dead references on the way. It leaves the counts alone, as
// ForgetDestroyed takes those from countedPedestrians_.
void TrafficManager::SpawnedNpcsRemove(GameObject* npc) {
    spawnedNpcs_.erase(std::remove_if(spawnedNpcs_.begin(), spawnedNpcs_.end(),
                                      [npc](const Ref<BaseNPC>& ref) {
                                          BaseNPC* listed = ref.get();
                                          return !listed || listed->gameObject() == npc;
                                      }),
                       spawnedNpcs_.end());
}

// ---- the public operations ----

int TrafficManager::TransformersMaxCount() const {
    // The limit grows with the hero's level: up to 8 a third, 9 to 16 two thirds, above that all
    // of it. Whole-number division cuts the rest, so a full limit of 5 gives 1, 3 and 5.
    // Multiplying by 2 before dividing matters: 2 * (5 / 3) would give 2.
    const int level = PlayerInfoManager::Level();
    if (level <= 8) return transformersMaxCountOnHighLevel_ / 3;
    if (level > 16) return transformersMaxCountOnHighLevel_;
    return 2 * transformersMaxCountOnHighLevel_ / 3;
}

void TrafficManager::SwitchMinNonPhysicsDistance() {
    // Switches between two distances, with the image colour showing which one holds: red for far,
    // blue for near. A distance set in the editor anywhere below the far one goes to far first.
    if (MinNonPhysicsDistance < FarNonPhysicsDistance) {
        MinNonPhysicsDistance = FarNonPhysicsDistance;
        if (platform::Image* image = Image.get()) image->color = Color::red;
    } else {
        MinNonPhysicsDistance = NearNonPhysicsDistance;
        if (platform::Image* image = Image.get()) image->color = Color::blue;
    }
}

void TrafficManager::ChangeTrafficDensity(float value) {
    // Turning infinity or NaN into an int is undefined, so such a value is refused before the
    // casts below.
    if (!std::isfinite(value)) {
        Debug::LogWarning("Traffic density " + std::to_string(value) + " is not a number; the targets stay");
        return;
    }
    // One value sets both targets, with fractions cut: 12.7 gives 12 cars and 12 pedestrians.
    // Lowering it removes nobody; SlowUpdate just adds none until enough have left.
    MaxCountVehicles = static_cast<int>(value);
    MaxCountPedestrians = static_cast<int>(value);
}

void TrafficManager::SetVehiclesPhysicsActive() {
    VehicleListScriptable* cars = SpawnedVehiclesList.get();
    if (!cars) return;
    // Goes over a copy of the list as FixedUpdate does, but wakes each car that has a traffic
    // driver, whatever its distance.
    const auto list = cars->m_Details.value_or(std::vector<Ref<DrivableVehicle>>{});
    for (const Ref<DrivableVehicle>& ref : list)
        if (DrivableVehicle* car = ref.get())
            if (TrafficDriver* driver = car->td.get()) driver->SetThisVehiclePhysicsActiveByEvent();
}

void TrafficManager::TrafficVehicleOutOfRange(DrivableVehicle* vehicle, TrafficDriver* trafficDriver) {
    (void)trafficDriver;
    if (!vehicle) return;
    // A car someone took is his now, wherever it is.
    if (vehicle->CurrentDriver || vehicle->controller) return;
    // The return hooks do the rest: the car leaves spawnedVehicle_, its place is freed and the
    // driver goes back with it.
    PoolManager::Instance().ReturnToPool(vehicle->gameObject());
}

void TrafficManager::TakePedestrianSlot(BaseNPC* npc) {
    if (!npc) return;
    ++currentPedestrianCount_;
    // Listing the NPC here lets CalmDownCops reach it like those spawned on the sidewalks; the
    // hook below takes it off the list again on return.
    spawnedNpcs_.emplace_back(npc);
    const Ref<TrafficManager> self(this);
    PoolManager::Instance().AddBeforeReturnEvent(npc->gameObject(), PoolEventProcessor::PoolEvent([self](GameObject* object) {
        if (TrafficManager* manager = self.get()) manager->SpawnedNpcsRemove(object);
    }));
}

// Ends the chase when SlowUpdate sees the stars fall to 0: police on foot go back to their quiet
// controller, then the cars with a seated pilot go back to the pool.
void TrafficManager::CalmDownCops() {
    const std::vector<Ref<BaseNPC>> npcs = spawnedNpcs_;
    for (const Ref<BaseNPC>& ref : npcs) {
        BaseNPC* npc = ref.get();
        BaseStatusNPC* status = npc ? npc->StatusNpc.get() : nullptr;
        if (status && status->Faction == Faction::Police) npc->ChangeController(npc->QuietControllerType);
    }
    // A copy is needed because each returned car erases itself from spawnedVehicle_ through its
    // hook, which would break a loop over the list itself.
    const std::vector<Ref<DrivableVehicle>> cars = spawnedVehicle_;
    int calledOff = 0;
    for (const Ref<DrivableVehicle>& ref : cars) {
        DrivableVehicle* car = ref.get();
        // The search includes inactive children, so a pilot that is switched off is found as well.
        Autopilot* pilot = car ? car->GetComponentInChildren<Autopilot>(true) : nullptr;
        if (!pilot) continue;
        // A police car the hero took is his now.
        if (car->controller || car->oldController) continue;
        // The pilot sits directly below the car, so its parent is the object to return; the car's
        // hook then sends the pilot back too. Only returns the pool accepts are counted for the
        // log.
        Transform* parent = pilot->transform()->parent();
        if (parent && PoolManager::Instance().ReturnToPool(parent->gameObject())) ++calledOff;
    }
    if (calledOff > 0) Debug::Log("Police: the chase is called off, " + std::to_string(calledOff) + " police cars go");
}

// Shortens the wait between robot cars to 1 while the hero is in a fast spawn area and restores
// the value kept by AwakeDeferred otherwise. Because it writes on each slow step, a cooldown set
// elsewhere during play does not last.
void TrafficManager::UpdateTransformerSpawnRate() {
    TransformerSpawnCooldown = FastSpawnArea::PlayerInArea() ? 1.0f : deffTransformerSpawnTime_;
}

// Asks the pool to prepare 5 copies of each template that traffic can need, along with the parts
// those templates refer to. The pedestrian part reads civilianWeightObjects, which AwakeDeferred
// fills, so before that it prepares no walkers.
void TrafficManager::PreInitPrefabs() {
    PoolManager& pool = PoolManager::Instance();
    auto prepare = [&pool](GameObject* prefab, int count) {
        // Empty editor slots come in as null and are skipped here, so the calls below need no
        // check of their own.
        if (prefab) pool.InitPoolingPrefab(prefab, count);
    };
    prepare(TrafficDriverPrefab ? TrafficDriverPrefab->gameObject() : nullptr, 5);
    prepare(AutopilotPrefab.get(), 5);
    prepare(TransformerAutopilotPrefab.get(), 5);
    for (const auto* list : {&VehiclesPrefab, &CopVehiclesPrefab, &TransformerVehiclesPrefab, &OnlyPlayerVehicles})
        for (const Ref<DrivableVehicle>& ref : *list)
            if (DrivableVehicle* vehicle = ref.get()) {
                prepare(vehicle->gameObject(), 5);
                if (vehicle->VehicleSpecificPrefab) prepare(vehicle->VehicleSpecificPrefab->gameObject(), 5);
                prepare(vehicle->VehicleControllerPrefab.get(), 5);
                // The template's status is searched among inactive children too, to reach the
                // object that replaces the car when it is destroyed.
                if (VehicleStatus* status = vehicle->GetComponentInChildren<VehicleStatus>(true))
                    prepare(status->DestroyReplace.get(), 5);
            }
    for (const Ref<CivilianWeightObject>& ref : civilianWeightObjects)
        if (CivilianWeightObject* weight = ref.get())
            for (const PrefabDistribution::Chance& chance : weight->Distribution.Chances)
                if (GameObject* prefab = chance.Prefab.get())
                    if (BaseNPC* npc = prefab->GetComponent<BaseNPC>()) {
                        prepare(prefab, 5);
                        // The controllers are separate templates that an NPC switches between, so
                        // they are prepared along with it.
                        for (const BaseNPC::NPCControllerLink& link : npc->Controllers)
                            if (link.Controller) prepare(link.Controller->gameObject(), 5);
                    }
    if (game::VehicleDriversWeight* weights = VehicleDriversWeight.get())
        for (const auto& entry : weights->VehicleDistributions)
            for (const PrefabDistribution::Chance& chance : entry.Distribution.Chances)
                if (GameObject* prefab = chance.Prefab.get()) {
                    prepare(prefab, 5);
                    // A seated dummy refers to two more templates, DriverModel and DriverNPC,
                    // which are prepared with it. A template without DummyDriver is pooled alone.
                    if (DummyDriver* dummy = prefab->GetComponent<DummyDriver>()) {
                        prepare(dummy->DriverModel.get(), 5);
                        prepare(dummy->DriverNPC.get(), 5);
                    }
                }
    GC::Collect();
}

} // namespace game
