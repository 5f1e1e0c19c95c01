// One fixed step of the flying and walking machines and the robot cars: 5 helicopters in
// flight (climbing through their flight controllers), 5 walking machines walking by the root
// motion of their animators, and 5 robot cars (the car form of the robots) driving under full
// throttle through their car controllers, on a flat ground (one engine frame of 0.02 s per
// iteration, which runs exactly one fixed step). It checks that every one of the 15 moved
// during the timed steps. Its peer: the same 15 bodies with their colliders, without the
// vehicle, controller and animator components, falling and resting.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "camera_input/input/game_input.h"
#include "camera_input/input/input_manager.h"
#include "character/vehicles/player_interactions_manager.h"
#include "content/layers.h"
#include "content/templates/helicopter.h"
#include "content/templates/mech.h"
#include "content/templates/npc_body.h"
#include "content/templates/robot_car.h"
#include "core/pool/pool_manager.h"
#include "vehicles_traffic/helicopter/helicopter_controller.h"
#include "vehicles_traffic/vehicles/drivable_vehicle.h"

using namespace platform;
using namespace game;

namespace {

constexpr int kEach = 5;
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

// How many of `vehicles` moved since `before` (a tenth of a millimetre is a move: one step
// of a body starting to fall moves it 4 mm).
int Moved(const std::vector<Transform*>& vehicles, const std::vector<Vector3>& before) {
    int moved = 0;
    for (std::size_t i = 0; i < vehicles.size(); ++i)
        moved += Vector3::Distance(vehicles[i]->position(), before[i]) > 1e-4f ? 1 : 0;
    return moved;
}

void BM_AirVehiclesStep(benchmark::State& state) {
    Debug::SetConsoleEcho(false);
    Engine& engine = Engine::Instance();
    engine.Reset();
    content::RegisterLayersAndTags();
    Ground();
    Scene& scene = SceneManager::GetActiveScene();
    auto* pool = GameObject::Create("PoolManager")->AddComponent<PoolManager>();
    auto* interactions = GameObject::Create("Interactions")->AddComponent<PlayerInteractionsManager>();
    GameObject* helicopterTemplate = content::BuildHelicopterTemplates(scene);
    const content::MechTemplates machines = content::BuildMechTemplates(scene);
    GameObject* robotCarTemplate = content::BuildRobotCarTemplates(scene, content::BuildNpcBodyTemplates(scene));
    std::vector<Transform*> vehicles;
    for (int i = 0; i < kEach; ++i) {
        const float x = (i - kEach / 2) * 20.0f;
        for (auto [made, z] : {std::pair{helicopterTemplate, -40.0f}, std::pair{i % 2 ? machines.Spider : machines.Bigfoot, 0.0f},
                               std::pair{robotCarTemplate, 40.0f}}) {
            GameObject* vehicle = pool->GetFromPool(made, {x, 0.5f, z}, Quaternion::identity);
            vehicles.push_back(vehicle->transform());
        }
    }
    engine.RunFrames(30, 0.02f);
    for (Transform* vehicle : vehicles) vehicle->GetComponent<DrivableVehicle>()->Drive(nullptr);
    interactions->sitInVehicle = true;
    SetAxis("Vertical", 1.0f);
    SetAxis("Horizontal", 0.0f);
    SetAxis(HelicopterController::VerticalMovementAxisName, 1.0f);
    InputManager::Input& stick = InputManager::Instance()->GetInput(InputType::Move);
    stick.Valid = stick.Enabled = true;
    stick.Value = Vector2(0, 1);
    // The cockpits close and the blades spin up; the machines stand up and set off.
    engine.RunFrames(static_cast<int>(16.0f / 0.02f), 0.02f);

    std::vector<Vector3> before;
    for (Transform* vehicle : vehicles) before.push_back(vehicle->position());
    double seconds = 0.0;
    long steps = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        engine.Frame(0.02f);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++steps;
    }
    const int moved = Moved(vehicles, before);
    state.counters["moved"] = moved;
    if (moved != 3 * kEach) {
        state.SkipWithError("a vehicle did not move");
    } else if (steps >= 100 && seconds / static_cast<double>(steps) > kMaxStepSeconds) {
        const std::string over = "one step took " + std::to_string(seconds / static_cast<double>(steps) * 1e3) +
                                 " ms, above 0.5 ms";
        state.SkipWithError(over.c_str());
    }
    CrossPlatformInputManager::Reset();
    engine.Reset();
}
BENCHMARK(BM_AirVehiclesStep)->Unit(benchmark::kMicrosecond);

// The peer: 15 bodies of the same masses and collider shapes dropped onto the ground.
void BM_BareBodiesStep15(benchmark::State& state) {
    Debug::SetConsoleEcho(false);
    Engine& engine = Engine::Instance();
    engine.Reset();
    Ground();
    std::vector<Transform*> bodies;
    for (int i = 0; i < 3 * kEach; ++i) {
        GameObject* body = GameObject::Create("Body");
        body->transform()->set_position({(i % kEach - kEach / 2) * 20.0f, 5.0f + i, (i / kEach - 1) * 40.0f});
        auto* box = body->AddComponent<BoxCollider>();
        box->set_size({2.0f, 1.8f, 4.5f});
        body->AddComponent<Rigidbody>()->set_mass(2000.0f);
        bodies.push_back(body->transform());
    }
    std::vector<Vector3> before;
    for (Transform* body : bodies) before.push_back(body->position());
    for (auto _ : state) engine.Frame(0.02f);
    const int moved = Moved(bodies, before);
    state.counters["moved"] = moved;
    if (moved != 3 * kEach) state.SkipWithError("a body did not move");
    engine.Reset();
}
BENCHMARK(BM_BareBodiesStep15)->Unit(benchmark::kMicrosecond);

} // namespace
