// One fixed step of 20 cars driving on a flat ground with their wheel colliders: the parked
// car's template taken from the pool, driven through its car controller under full throttle
// and a little steering (one engine frame of 0.02 s per iteration, which runs exactly one
// fixed step). Its peer: the same 20 bodies on bare wheel colliders with the motor torque set
// directly, without the vehicle and controller components.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "character/vehicles/player_interactions_manager.h"
#include "content/city/road_nets.h"
#include "content/layers.h"
#include "content/templates/car.h"
#include "core/pool/pool_manager.h"
#include "core/world/sector_manager.h"
#include "vehicles_traffic/controllers/car_controller.h"
#include "vehicles_traffic/traffic/traffic_manager.h"
#include "vehicles_traffic/vehicles/drivable_car.h"

using namespace platform;
using namespace game;

namespace {

constexpr int kCars = 20;
constexpr float kLaneSpacing = 6.0f;

void Ground() {
    GameObject* ground = GameObject::Create("Ground");
    ground->layer = 8;
    ground->AddComponent<BoxCollider>()->set_size({4000, 1, 4000});
    ground->transform()->set_position({0, -0.5f, 0});
}

void SetAxis(const char* name, float value) {
    if (!CrossPlatformInputManager::AxisExists(name))
        CrossPlatformInputManager::RegisterVirtualAxis(std::make_shared<CrossPlatformInputManager::VirtualAxis>(name));
    CrossPlatformInputManager::SetAxis(name, value);
}

// Every car is on the move, faster than `speed` (m/s).
bool AllMoving(const std::vector<Transform*>& cars, float speed) {
    for (Transform* car : cars)
        if (car->GetComponent<Rigidbody>()->velocity().magnitude() < speed) return false;
    return static_cast<int>(cars.size()) == kCars;
}

void BM_VehiclesStep20Cars(benchmark::State& state) {
    Debug::SetConsoleEcho(false);
    Engine& engine = Engine::Instance();
    engine.Reset();
    content::RegisterLayersAndTags();
    Ground();
    auto* pool = GameObject::Create("PoolManager")->AddComponent<PoolManager>();
    auto* interactions = GameObject::Create("Interactions")->AddComponent<PlayerInteractionsManager>();
    GameObject* carTemplate = content::BuildCarTemplates(SceneManager::GetActiveScene());
    std::vector<Transform*> cars;
    for (int i = 0; i < kCars; ++i) {
        auto* car = pool->GetFromPool<DrivableCar>(carTemplate);
        car->transform()->set_position({(i - kCars / 2) * kLaneSpacing, 0.5f, 0});
        cars.push_back(car->transform());
    }
    engine.RunFrames(30, 0.02f);
    for (Transform* car : cars) car->GetComponent<DrivableCar>()->Drive(nullptr);
    interactions->sitInVehicle = true;
    SetAxis("Vertical", 1.0f);
    SetAxis("Horizontal", 0.05f);
    engine.RunFrames(50, 0.02f);
    for (auto _ : state) engine.Frame(0.02f);
    if (!AllMoving(cars, 5.0f)) state.SkipWithError("the cars did not drive");
    int drivers = 0;
    for (Transform* car : cars)
        if (auto* controller = dynamic_cast<CarController*>(car->GetComponent<DrivableCar>()->controller.get()))
            drivers += controller->IsInitialized ? 1 : 0;
    if (drivers != kCars) state.SkipWithError("a car lost its controller");
    state.counters["cars"] = drivers;
    CrossPlatformInputManager::Reset();
    engine.Reset();
}
BENCHMARK(BM_VehiclesStep20Cars)->Unit(benchmark::kMicrosecond);

// The peer: bodies on four bare wheel colliders with a fixed motor torque.
void BM_BareWheelsStep20Cars(benchmark::State& state) {
    Debug::SetConsoleEcho(false);
    Engine& engine = Engine::Instance();
    engine.Reset();
    Ground();
    std::vector<Transform*> cars;
    for (int i = 0; i < kCars; ++i) {
        GameObject* car = GameObject::Create("Car");
        car->transform()->set_position({(i - kCars / 2) * kLaneSpacing, 0.6f, 0});
        auto* box = car->AddComponent<BoxCollider>();
        box->set_center({0, 0.35f, 0});
        box->set_size({1.8f, 0.7f, 4.0f});
        car->AddComponent<Rigidbody>()->set_mass(1200.0f);
        const Vector3 places[] = {{-0.8f, 0, 1.4f}, {0.8f, 0, 1.4f}, {-0.8f, 0, -1.4f}, {0.8f, 0, -1.4f}};
        for (const Vector3& place : places) {
            GameObject* w = GameObject::Create("Wheel", car->transform());
            w->transform()->set_localPosition(place);
            auto* wheel = w->AddComponent<WheelCollider>();
            wheel->radius = 0.35f;
            wheel->motorTorque = 600.0f;
        }
        cars.push_back(car->transform());
    }
    engine.RunFrames(80, 0.02f);
    for (auto _ : state) engine.Frame(0.02f);
    if (!AllMoving(cars, 1.0f)) state.SkipWithError("the cars did not drive");
    state.counters["cars"] = static_cast<double>(cars.size());
    engine.Reset();
}
BENCHMARK(BM_BareWheelsStep20Cars)->Unit(benchmark::kMicrosecond);

// ---- the road-graph query of one car spawn ----
// The traffic manager on the demo city's car map with the camera standing over the central
// crossing: one spawn's walk over the active sectors' points beyond the dynamic radius, with the
// lane ends of every lane of each point it visits (the lane test before its overlap query). No
// lane is ever free here, so every eligible point is visited: the query's worst case. Its peer:
// a bare loop over all the map's points with the same distance and active-sector filter and
// the same lane ends, without the sector filing.

struct CityRoads {
    TrafficManager* traffic = nullptr;
    SectorManager* sectors = nullptr;
};

CityRoads LoadCityRoads() {
    Debug::SetConsoleEcho(false);
    Engine::Instance().Reset();
    content::RegisterLayersAndTags();
    GameObject* camera = GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    camera->AddComponent<Camera>();
    camera->transform()->set_position({0, 10, 0});
    GameObject::Create("PoolManager")->AddComponent<PoolManager>();
    CityRoads roads;
    roads.sectors = GameObject::Create("SectorManager")->AddComponent<SectorManager>();
    GameObject* object = GameObject::Create("TrafficManager");
    object->SetActive(false);
    roads.traffic = object->AddComponent<TrafficManager>();
    roads.traffic->RoadLineSize = content::city::RoadLaneWidth;
    roads.traffic->SerializedMapForVehicle = Resources::Load<TextAsset>(content::city::VehicleRoadMapAsset);
    object->SetActive(true);
    roads.traffic->AwakeDeferred();
    roads.traffic->set_enabled(false);
    return roads;
}

// The lane ends of every lane from point towards its first neighbour, summed into `sum`.
void LaneEnds(const TrafficManager& traffic, const RoadPoint& point, float& sum) {
    const RoadPoint& to = *point.RoadLinks.front()->Link;
    for (int lane = 1; lane <= point.LineCount; ++lane) {
        Vector3 start, end;
        traffic.CalcTargetPoint(point, to, lane, start, end);
        sum += start.x + end.z;
    }
}

void BM_TrafficSpawnQuery(benchmark::State& state) {
    CityRoads roads = LoadCityRoads();
    TrafficManager& traffic = *roads.traffic;
    std::int64_t visited = 0;
    float sum = 0.0f;
    const TrafficManager::SpawnAtPoint probe = [&](const std::shared_ptr<RoadPoint>& point) {
        ++visited;
        LaneEnds(traffic, *point, sum);
        return 0;
    };
    for (auto _ : state) {
        benchmark::DoNotOptimize(traffic.SpawnTraffic(1, traffic.sectorToRoadPoints(), probe));
        benchmark::DoNotOptimize(sum);
    }
    // Every query visits the same points: those of the 3 x 3 active sectors (the centre sector
    // twice, as the active list names it twice) farther than 100 m from the camera.
    const std::int64_t perQuery = state.iterations() > 0 ? visited / state.iterations() : 0;
    if (traffic.listRoadPoints().size() != 369u || perQuery == 0 || visited != perQuery * state.iterations())
        state.SkipWithError("the spawn query did not walk the city's points");
    state.counters["points"] = static_cast<double>(perQuery);
    Engine::Instance().Reset();
}
BENCHMARK(BM_TrafficSpawnQuery)->Unit(benchmark::kMicrosecond);

void BM_BarePointScanQuery(benchmark::State& state) {
    CityRoads roads = LoadCityRoads();
    TrafficManager& traffic = *roads.traffic;
    SectorManager& sectors = *roads.sectors;
    std::int64_t visited = 0;
    float sum = 0.0f;
    for (auto _ : state) {
        const Vector3 center = sectors.DynamicWorldCenter();
        const float radius = sectors.DynamicSectorSize();
        for (const auto& point : traffic.listRoadPoints()) {
            if (!sectors.IsInActiveSector(point->Point) || !(Vector3::Distance(point->Point, center) > radius)) continue;
            ++visited;
            LaneEnds(traffic, *point, sum);
        }
        benchmark::DoNotOptimize(sum);
    }
    const std::int64_t perQuery = state.iterations() > 0 ? visited / state.iterations() : 0;
    if (perQuery == 0 || visited != perQuery * state.iterations()) state.SkipWithError("the scan found no points");
    state.counters["points"] = static_cast<double>(perQuery);
    Engine::Instance().Reset();
}
BENCHMARK(BM_BarePointScanQuery)->Unit(benchmark::kMicrosecond);

} // namespace
