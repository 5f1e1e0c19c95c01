// The city's traffic: one game frame of the demo city ("Game") with the hero standing at his
// spawn point and the traffic at the quality settings' counts (10 cars, 10 pedestrians), and
// with 100 cars and 200 pedestrians, each side by side with the same city whose traffic
// targets are 0 (the peer: the city's frame without traffic). The large traffic is also
// played with its cars only and with its pedestrians only, so that its cost splits into the
// cars (the traffic manager and the drivers) and the pedestrians; the engine's physics,
// animation and navigation modules are timed apart. Beside them, reading the city's two road
// maps, next to nlohmann-json's parse of the same texts.
//
// The city starts as `city` starts it: the daily bonus that greets the scene (and pauses the
// game behind its panel) is taken at once, and the traffic starts on its own ten seconds of
// game time later. The city does not walk its sidewalks yet; the pedestrian cases hand the
// city's pedestrian mixes to the traffic before it starts.
//
// Every frame benchmark checks, on any number of its own iterations, that it did its work:
// the game runs, the counts are near their targets, and after the timed frames the cars
// drive on for ten seconds more (long enough for the lights to turn), most of them moving
// and nearly all staying on the avenues.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bench/game_start.h"
#include "character/hero/player.h"
#include "content/city/road_nets.h"
#include "content/layers.h"
#include "content/scenes.h"
#include "core/pool/pool_manager.h"
#include "core/game.h"
#include "platform/animation/animation_module.h"
#include "platform/frame/module_profiler.h"
#include "platform/navigation/navigation_module.h"
#include "platform/physics/physics_module.h"
#include "vehicles_traffic/drivers/traffic_driver.h"
#include "vehicles_traffic/roads/road_map.h"
#include "vehicles_traffic/traffic/traffic_manager.h"
#include "vehicles_traffic/vehicles/drivable_vehicle.h"

namespace {

using namespace game;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kGreetingFrames = 10;
constexpr int kCheckFrames = 600;

// The city with the hero standing at his spawn point and the traffic at the given targets,
// filled up before the timed frames (the manager's own pace is one car and one pedestrian per
// half second; its spawning step is run here until the targets are met).
struct TrafficCity {
    TrafficManager* traffic = nullptr;
    int cars = 0;
    int pedestrians = 0;

    TrafficCity(int carTarget, int pedestrianTarget) : cars(carTarget), pedestrians(pedestrianTarget) {
        Debug::SetConsoleEcho(false);
        Engine::Instance().Reset();
        SceneManager::ClearRegistry();
        CrossPlatformInputManager::Reset();
        content::RegisterLayersAndTags();
        content::RegisterScenes();
        SceneManager::LoadScene("Game");
        // The greeting's bonus taken as `city` takes it: behind its panel the game stands
        // paused, and the traffic, which starts ten seconds of game time after the scene
        // wakes, would never start.
        const bool running = bench::PlayGameStart(kGreetingFrames, kFrame);
        for (int i = 0; i < 120 && !FindObjectOfType<Player>(); ++i) Engine::Instance().Frame(kFrame);
        // The targets as given, everywhere, from the start.
        if (TrafficManager* manager = TrafficManager::TryInstance()) {
            manager->TrafficAreaWeightPointList.clear();
            manager->MaxCountVehicles = cars;
            manager->MaxCountPedestrians = pedestrians;
            // The city builds its pedestrian mixes but does not hand them to the traffic yet
            // (its sidewalks stay empty): the pedestrian cases hand them over before the start.
            if (pedestrians > 0) manager->CiviliansWeightPoints = GameObject::Find("CiviliansWeightPoints", true);
        }
        MakeRoom(cars, pedestrians);
        for (int i = 0; i < 660; ++i) Engine::Instance().Frame(kFrame);
        traffic = TrafficManager::TryInstance();
        if (!running || !traffic || !traffic->Awaked()) {
            traffic = nullptr;
            return;
        }
        traffic->MaxCountVehiclesMultiplyer = 1.0f;
        // Those beyond the targets go as they leave; none come while the counts are above.
        for (int i = 0; i < 4000 && (traffic->currentVehicleCount() < cars || traffic->currentPedestrianCount() < pedestrians);
             ++i) {
            traffic->SlowUpdate();
            if (i % 4 == 0) Engine::Instance().Frame(kFrame);
        }
        for (int i = 0; i < 120; ++i) Engine::Instance().Frame(kFrame);   // settled in their modes
    }
    // The quality settings allow at most 10 cars and 10 pedestrians; the pools the traffic
    // takes from hold up to 100 copies of each template, and the large traffic needs one
    // driver, one seated figure and one walking controller for each of its cars and people.
    static void MakeRoom(int cars, int pedestrians) {
        const int needed = std::max(cars, pedestrians) * 2;
        if (needed <= PoolManager::DefaultMaximumCount) return;
        PoolManager& pool = PoolManager::Instance();
        for (const char* name : {"TrafficDriver", "CivilianDriver", "NpcPedestrianController", "Civilian", "CivilianWorker"}) {
            GameObject* copied = SceneManager::GetActiveScene().FindTemplate(name);
            if (!copied) continue;
            pool.InitPoolingPrefab(copied, PoolManager::DefaultInitialCount);
            // The pool's own configuration, which it reads on every take.
            if (const PoolManager::PoolConfig* config = pool.ConfigOf(name))
                const_cast<PoolManager::PoolConfig*>(config)->MaximumCount = needed;
        }
    }
    ~TrafficCity() {
        CrossPlatformInputManager::Reset();
        Engine::Instance().Reset();
        SceneManager::ClearRegistry();
    }

    static void Step() { Engine::Instance().Frame(kFrame); }

    // Where every traffic car is now.
    std::map<const DrivableVehicle*, Vector3> CarPositions() const {
        std::map<const DrivableVehicle*, Vector3> at;
        for (const Ref<DrivableVehicle>& ref : traffic->spawnedVehicle())
            if (const DrivableVehicle* car = ref.get(); car && car->td) at[car] = Position(*car);
        return at;
    }
    static Vector3 Position(const DrivableVehicle& car) {
        const TrafficDriver* driver = car.td.get();
        if (driver && driver->nonPhisicsModel && !driver->isPhisicsActive) return driver->nonPhisicsModel->transform()->position();
        return car.transform()->position();
    }

    // The work was done: the counts are at their targets (within the few that leave and come
    // back), and over two more seconds most cars drove on along an avenue.
    std::string Check() {
        if (!traffic) return "the city's traffic did not start";
        if (Time::timeScale <= 0.0f) return "the game stands paused";
        if (traffic->currentVehicleCount() < cars * 8 / 10) return "the cars are far below their target";
        if (traffic->currentPedestrianCount() < pedestrians * 8 / 10) return "the pedestrians are far below their target";
        if (cars == 0) return {};
        const auto before = CarPositions();
        for (int i = 0; i < kCheckFrames; ++i) Step();
        int moved = 0;
        int seen = 0;
        int off = 0;
        for (const auto& [car, from] : CarPositions()) {
            const auto found = before.find(car);
            if (found == before.end()) continue;
            ++seen;
            const Vector3 at = Position(*car);
            const float dx = std::fabs(at.x - std::round(at.x / 100.0f) * 100.0f);
            const float dz = std::fabs(at.z - std::round(at.z / 100.0f) * 100.0f);
            if (std::min(dx, dz) > 6.0f) ++off;
            if (Vector3::Distance(at, found->second) > 3.0f) ++moved;
        }
        // Nearly all stay on the avenues (in the large traffic a car or two is pushed up onto
        // a kerb's corner at a crowded crossing).
        if (off * 20 > seen) return "cars left the avenues";
        if (seen == 0 || moved * 2 < seen) return "most cars did not drive along their lanes";
        return {};
    }
};

// The traffic's frame, its breakdown by engine module, and the peer's frame (the same city
// without traffic) measured after it in the same run.
void TrafficFrames(benchmark::State& state, int cars, int pedestrians) {
    auto city = std::make_unique<TrafficCity>(cars, pedestrians);
    if (!city->traffic) {
        state.SkipWithError("the city's traffic did not start");
        return;
    }
    for (auto _ : state) TrafficCity::Step();
    // The breakdown, over 240 more frames.
    constexpr int kProfiled = 240;
    ModuleProfiler::Reset();
    ModuleProfiler::SetEnabled(true);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kProfiled; ++i) TrafficCity::Step();
    const double frames = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ModuleProfiler::SetEnabled(false);
    if (const std::string error = city->Check(); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    state.counters["cars"] = city->traffic->currentVehicleCount();
    state.counters["pedestrians"] = city->traffic->currentPedestrianCount();
    city.reset();

    auto peer = std::make_unique<TrafficCity>(0, 0);
    if (const std::string error = peer->Check(); !error.empty()) {
        state.SkipWithError(("the peer: " + error).c_str());
        return;
    }
    const auto peerStart = std::chrono::steady_clock::now();
    for (int i = 0; i < kProfiled; ++i) TrafficCity::Step();
    const double peerFrames = std::chrono::duration<double>(std::chrono::steady_clock::now() - peerStart).count();

    const double n = kProfiled;
    const double physics = ModuleProfiler::Seconds(&PhysicsModule::Instance());
    const double animation = ModuleProfiler::Seconds(&AnimationModule::Instance());
    const double navigation = ModuleProfiler::Seconds(&NavigationModule::Instance());
    const double modules = ModuleProfiler::Total();
    state.counters["frame_us"] = frames / n * 1e6;
    state.counters["no_traffic_frame_us"] = peerFrames / n * 1e6;
    state.counters["traffic_us"] = (frames - peerFrames) / n * 1e6;
    state.counters["physics_us"] = physics / n * 1e6;
    state.counters["animation_us"] = animation / n * 1e6;
    state.counters["navigation_us"] = navigation / n * 1e6;
    state.counters["game_us"] = (frames - modules) / n * 1e6;
    std::printf("traffic of %d cars and %d pedestrians (per frame): frame %.1f us, without traffic %.1f us; physics %.1f us, "
                "animation %.1f us, navigation %.1f us, game updates %.1f us\n",
                cars, pedestrians, frames / n * 1e6, peerFrames / n * 1e6, physics / n * 1e6, animation / n * 1e6,
                navigation / n * 1e6, (frames - modules) / n * 1e6);
}

void BM_CityTraffic_QualityCounts(benchmark::State& state) { TrafficFrames(state, 10, 10); }
void BM_CityTraffic_100Cars200Pedestrians(benchmark::State& state) { TrafficFrames(state, 100, 200); }
void BM_CityTraffic_100CarsOnly(benchmark::State& state) { TrafficFrames(state, 100, 0); }
void BM_CityTraffic_200PedestriansOnly(benchmark::State& state) { TrafficFrames(state, 0, 200); }

// The city's two road maps, as the traffic manager reads them when it starts.
struct RoadMapTexts {
    std::string vehicles;
    std::string pedestrians;
    RoadMapTexts() {
        Engine::Instance().Reset();
        if (auto asset = Resources::Load<TextAsset>(content::city::VehicleRoadMapAsset)) vehicles = asset->text;
        if (auto asset = Resources::Load<TextAsset>(content::city::PedestrianRoadMapAsset)) pedestrians = asset->text;
    }
};

const RoadMapTexts& Texts() {
    static const RoadMapTexts texts;
    return texts;
}

void BM_CityRoadMapsRead(benchmark::State& state) {
    const RoadMapTexts& texts = Texts();
    std::size_t points = 0;
    for (auto _ : state) {
        RoadMap cars = RoadMap::Read(texts.vehicles, "VehicleRoadMap");
        RoadMap walks = RoadMap::Read(texts.pedestrians, "PedestrianRoadMap");
        points = cars.Points().size() + walks.Points().size();
        benchmark::DoNotOptimize(points);
    }
    // Every point of both maps, each with its links.
    if (texts.vehicles.empty() || texts.pedestrians.empty()) state.SkipWithError("the city's road maps are missing");
    else if (points < 900) state.SkipWithError("the road maps read too few points");
    state.counters["points"] = static_cast<double>(points);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * (texts.vehicles.size() + texts.pedestrians.size())));
}

void BM_CityRoadMapsNlohmannParse(benchmark::State& state) {
    const RoadMapTexts& texts = Texts();
    bool arrays = false;
    for (auto _ : state) {
        nlohmann::json cars = nlohmann::json::parse(texts.vehicles);
        nlohmann::json walks = nlohmann::json::parse(texts.pedestrians);
        arrays = cars.at("$content").is_array() && walks.at("$content").is_array() && !cars.at("$content").empty();
        benchmark::DoNotOptimize(arrays);
    }
    if (!arrays) state.SkipWithError("nlohmann did not parse the road maps' point arrays");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * (texts.vehicles.size() + texts.pedestrians.size())));
}

} // namespace

BENCHMARK(BM_CityTraffic_QualityCounts)->Unit(benchmark::kMicrosecond)->Iterations(300);
BENCHMARK(BM_CityTraffic_100Cars200Pedestrians)->Unit(benchmark::kMicrosecond)->Iterations(300);
BENCHMARK(BM_CityTraffic_100CarsOnly)->Unit(benchmark::kMicrosecond)->Iterations(300);
BENCHMARK(BM_CityTraffic_200PedestriansOnly)->Unit(benchmark::kMicrosecond)->Iterations(300);
BENCHMARK(BM_CityRoadMapsRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CityRoadMapsNlohmannParse)->Unit(benchmark::kMillisecond);
