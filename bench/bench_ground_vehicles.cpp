// One fixed step of 10 motorcycles, 10 bicycles and 5 tanks of the city's templates driving
// on a flat ground under full throttle and a little steering, each through its own controller
// (one engine frame of 0.02 s per iteration, which runs exactly one fixed step); the bound is
// 0.5 ms a step on the release build. Its peer: the same 25 bodies on bare wheel colliders
// (two per two-wheeler, twelve per tank) with the motor torque set directly.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "character/vehicles/player_interactions_manager.h"
#include "content/layers.h"
#include "content/templates/ground_vehicles.h"
#include "core/pool/pool_manager.h"
#include "vehicles_traffic/bicycle/bike_controller.h"
#include "vehicles_traffic/vehicles/drivable_bike.h"
#include "vehicles_traffic/vehicles/drivable_motorcycle.h"
#include "vehicles_traffic/vehicles/drivable_tank.h"

using namespace platform;
using namespace game;

namespace {

constexpr int kMotorcycles = 10, kBicycles = 10, kTanks = 5;
constexpr int kVehicles = kMotorcycles + kBicycles + kTanks;
constexpr double kMaxStepSeconds = 0.5e-3;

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

// Lanes 8 m apart across x; the tanks' lanes 12 m apart beyond the two-wheelers'.
Vector3 Lane(int i) { return i < kMotorcycles + kBicycles ? Vector3((i - 10) * 8.0f, 0.4f, 0) : Vector3(100.0f + (i - 20) * 12.0f, 0.45f, 0); }

// How many moved more than 20 cm between two samples of their positions.
int Moved(const std::vector<Transform*>& vehicles, const std::vector<Vector3>& before) {
    int moved = 0;
    for (std::size_t i = 0; i < vehicles.size(); ++i)
        moved += Vector3::Distance(vehicles[i]->position(), before[i]) > 0.2f ? 1 : 0;
    return moved;
}

void BM_GroundVehiclesStep(benchmark::State& state) {
    Debug::SetConsoleEcho(false);
    Engine& engine = Engine::Instance();
    engine.Reset();
    content::RegisterLayersAndTags();
    Ground();
    auto* pool = GameObject::Create("PoolManager")->AddComponent<PoolManager>();
    auto* interactions = GameObject::Create("Interactions")->AddComponent<PlayerInteractionsManager>();
    Scene& scene = SceneManager::GetActiveScene();
    GameObject* templates[] = {content::BuildMotorcycleTemplates(scene), content::BuildBicycleTemplates(scene),
                               content::BuildTankTemplates(scene)};
    std::vector<DrivableVehicle*> vehicles;
    for (int i = 0; i < kVehicles; ++i) {
        GameObject* kind = templates[i < kMotorcycles ? 0 : i < kMotorcycles + kBicycles ? 1 : 2];
        GameObject* copy = pool->GetFromPool(kind, Lane(i), Quaternion::identity);
        vehicles.push_back(copy->GetComponent<DrivableVehicle>());
    }
    engine.RunFrames(30, 0.02f);
    for (DrivableVehicle* vehicle : vehicles) vehicle->Drive(nullptr);
    interactions->inVehicle = true;
    interactions->sitInVehicle = true;
    SetAxis("Vertical", 1.0f);
    SetAxis("Horizontal", 0.05f);
    engine.RunFrames(100, 0.02f);   // seated on the bicycles, and every one under way
    std::vector<Transform*> bodies;
    std::vector<Vector3> before;
    for (DrivableVehicle* vehicle : vehicles) {
        bodies.push_back(vehicle->transform());
        before.push_back(vehicle->transform()->position());
    }
    double seconds = 0.0;
    long steps = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        engine.Frame(0.02f);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++steps;
    }
    // Each kept moving: ten more steps after the timed ones carry every vehicle on.
    engine.RunFrames(10, 0.02f);
    const int moved = Moved(bodies, before);
    state.counters["moved"] = moved;
    if (moved != kVehicles) {
        std::string which;
        for (std::size_t i = 0; i < bodies.size(); ++i)
            if (Vector3::Distance(bodies[i]->position(), before[i]) <= 0.2f) which += " " + std::to_string(i);
        static std::string text;
        text = "a vehicle did not drive:" + which;
        state.SkipWithError(text.c_str());
    } else if (steps >= 100 && seconds / static_cast<double>(steps) > kMaxStepSeconds) {
        const std::string over =
            "one step took " + std::to_string(seconds / static_cast<double>(steps) * 1e3) + " ms, above 0.5 ms";
        state.SkipWithError(over.c_str());
    }
    CrossPlatformInputManager::Reset();
    engine.Reset();
}
BENCHMARK(BM_GroundVehiclesStep)->Unit(benchmark::kMicrosecond);

// The peer: the same bodies on bare wheel colliders with a fixed motor torque.
void BM_BareWheelsGroundVehiclesStep(benchmark::State& state) {
    Debug::SetConsoleEcho(false);
    Engine& engine = Engine::Instance();
    engine.Reset();
    Ground();
    std::vector<Transform*> bodies;
    for (int i = 0; i < kVehicles; ++i) {
        const bool tank = i >= kMotorcycles + kBicycles;
        GameObject* vehicle = GameObject::Create("Vehicle");
        vehicle->transform()->set_position(Lane(i));
        auto* box = vehicle->AddComponent<BoxCollider>();
        box->set_center({0, tank ? 0.9f : 0.6f, 0});
        box->set_size(tank ? Vector3(3.0f, 1.2f, 6.0f) : Vector3(0.6f, 0.7f, 1.9f));
        auto* body = vehicle->AddComponent<Rigidbody>();
        body->set_mass(tank ? 6000.0f : 500.0f);
        if (!tank) body->set_constraints(RigidbodyConstraints::FreezeRotationZ);
        std::vector<Vector3> places;
        if (tank) {
            for (int w = 0; w < 12; ++w) places.push_back({w < 6 ? -1.3f : 1.3f, 0, -2.4f + 0.96f * static_cast<float>(w % 6)});
        } else {
            places = {{0, 0, 0.65f}, {0, 0, -0.65f}};
        }
        for (const Vector3& place : places) {
            GameObject* w = GameObject::Create("Wheel", vehicle->transform());
            w->transform()->set_localPosition(place);
            auto* wheel = w->AddComponent<WheelCollider>();
            wheel->radius = tank ? 0.4f : 0.32f;
            wheel->motorTorque = tank ? 600.0f : 300.0f;
        }
        bodies.push_back(vehicle->transform());
    }
    engine.RunFrames(100, 0.02f);
    std::vector<Vector3> before;
    for (Transform* t : bodies) before.push_back(t->position());
    for (auto _ : state) engine.Frame(0.02f);
    engine.RunFrames(10, 0.02f);
    const int moved = Moved(bodies, before);
    state.counters["moved"] = moved;
    if (moved != kVehicles) state.SkipWithError("a vehicle did not drive");
    engine.Reset();
}
BENCHMARK(BM_BareWheelsGroundVehiclesStep)->Unit(benchmark::kMicrosecond);

} // namespace
