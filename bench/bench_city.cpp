// One game frame of the demo city ("Game": the city, its stash and sector grid, the camera
// rig, the hero and the game's managers) while the hero runs north along the avenue x = 0
// with the game camera following him; side by side with the same rig and sector grid on a
// bare ground plane, a kinematic runner in the hero's place. The counters break the city's frame down by engine
// module: physics, navigation, animation, the other modules (input, UI, audio...) and the
// game's own updates (the rest). Beside them, the bake of the city's navigation mesh.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "character/hero/player.h"
#include "content/camera_rig.h"
#include "content/city/city_places.h"
#include "content/layers.h"
#include "content/scenes.h"
#include "core/game.h"
#include "core/world/sector_manager.h"
#include "platform/animation/animation_module.h"
#include "platform/frame/module_profiler.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/navigation_module.h"
#include "platform/physics/physics_module.h"

namespace {

using namespace game;
namespace city = content::city;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kRunSpeed = 7.0f;   // m/s, a hero's run

// The peer: the camera rig and the sector grid over a plain ground box, no city.
void BuildBareGround(Scene&) {
    GameObject* ground = GameObject::Create("Ground");
    ground->layer = 8;
    ground->transform()->set_position(Vector3(0, -0.5f, 0));
    ground->transform()->set_localScale(Vector3(1000, 1, 1000));
    ground->AddComponent<BoxCollider>();
    GameObject* target = GameObject::Create("CameraTarget");
    content::BuildCameraRig(target->transform());
    GameObject::Create("SectorManager")->AddComponent<SectorManager>();
}

// Loads a scene and runs along the avenue: in the city the hero himself, held at a run
// northwards by the stick and put back at the start when he reaches the end; on the bare
// ground (no hero there) a kinematic runner that the rig's "CameraTarget" is, going back and
// forth.
struct Run {
    Ref<GameObject> runner;
    Ref<Rigidbody> body;
    bool hero = false;
    float z = city::AvenueRunStart.z;
    float direction = 1.0f;
    long steps = 0;
    long laps = 0;
    double travelled = 0.0;   // metres along the avenue, the hero's put-backs left out

    explicit Run(const std::string& scene) {
        Debug::SetConsoleEcho(false);
        Engine::Instance().Reset();
        SceneManager::ClearRegistry();
        CrossPlatformInputManager::Reset();
        content::RegisterLayersAndTags();
        content::RegisterScenes();
        SceneManager::RegisterScene("BareGround", 50, BuildBareGround);
        SceneManager::LoadScene(scene);
        Engine::Instance().Frame(kFrame);

        for (int i = 0; i < 120 && !FindObjectOfType<Player>(); ++i) Engine::Instance().Frame(kFrame);
        if (Player* player = FindObjectOfType<Player>()) {
            hero = true;
            runner = player->gameObject();
            body = player->GetComponent<Rigidbody>();
            SetAxis("Vertical", 1.0f);
        } else {
            runner = GameObject::Find("CameraTarget");
            if (!runner) return;
            runner->layer = 9;
            runner->transform()->set_position(city::AvenueRunStart);
            auto* capsule = runner->AddComponent<CapsuleCollider>();
            capsule->set_radius(0.35f);
            capsule->set_height(1.8f);
            capsule->set_center(Vector3(0, 0.9f, 0));
            body = runner->AddComponent<Rigidbody>();
            body->set_isKinematic(true);
        }
        for (int i = 0; i < 60; ++i) Step();   // up to speed, the camera settled behind
        steps = 0;
        laps = 0;
        travelled = 0.0;
    }
    ~Run() {
        CrossPlatformInputManager::Reset();
        Engine::Instance().Reset();
        SceneManager::ClearRegistry();
    }

    static void SetAxis(const char* name, float value) {
        if (!CrossPlatformInputManager::AxisExists(name))
            CrossPlatformInputManager::RegisterVirtualAxis(std::make_shared<CrossPlatformInputManager::VirtualAxis>(name));
        CrossPlatformInputManager::SetAxis(name, value);
    }

    // One frame's run along the avenue.
    void Step() {
        ++steps;
        if (hero) {
            const float before = runner->transform()->position().z;
            Engine::Instance().Frame(kFrame);
            const float after = runner->transform()->position().z;
            travelled += after - before;
            if (after > city::AvenueRunEnd.z) {
                runner->transform()->set_position(city::AvenueRunStart);
                if (body) body->set_position(city::AvenueRunStart);
                ++laps;
            }
            return;
        }
        z += direction * kRunSpeed * kFrame;
        if (z > city::AvenueRunEnd.z) direction = -1.0f;
        if (z < city::AvenueRunStart.z) direction = 1.0f;
        travelled += kRunSpeed * kFrame;
        body->MovePosition(Vector3(city::AvenueRunStart.x, city::AvenueRunStart.y, z));
        Engine::Instance().Frame(kFrame);
    }

    // The run did its work: the runner ran every frame (the hero at a run's pace, on the
    // avenue), the camera is near it and the sector grid follows the camera.
    std::string Check(long expectedSteps) const {
        if (!runner) return "no hero and no CameraTarget in the scene";
        if (steps != expectedSteps) return "the runner did not run every frame";
        const Vector3 at = runner->transform()->position();
        if (hero) {
            const double speed = travelled / (static_cast<double>(steps) * kFrame);
            if (steps >= 600 && speed < 3.0) return "the hero did not run along the avenue";
            if (std::fabs(at.x - city::AvenueRunStart.x) > 3.0f) return "the hero left the sidewalk";
        } else if (std::fabs(at.z - z) > 0.01f) {
            return "the runner is not where it was moved";
        }
        Camera* camera = Camera::main();
        if (!camera) return "no main camera";
        if (Vector3::Distance(camera->transform()->position(), at) > 40.0f) return "the camera did not follow the runner";
        // The grid's update is throttled: its centre is the camera's sector or one it has just left.
        auto* sectors = SectorManager::Instance();
        const int cameraSector = sectors->GetSector(camera->transform()->position());
        if (sectors->CenterSector() < 0 || sectors->DistanceInSectors(sectors->CenterSector(), cameraSector) > 1.5f)
            return "the sector grid does not follow the camera";
        return {};
    }
};

void RunFrames(benchmark::State& state, const std::string& scene, bool breakdown) {
    Run run(scene);
    ModuleProfiler::Reset();
    ModuleProfiler::SetEnabled(breakdown);
    double frameSeconds = 0.0;
    long frames = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        run.Step();
        frameSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++frames;
    }
    ModuleProfiler::SetEnabled(false);
    if (const std::string error = run.Check(frames); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    if (frames > 0) state.counters["run_m_per_s"] = run.travelled / (static_cast<double>(frames) * kFrame);
    if (!breakdown || frames == 0) return;
    const double physics = ModuleProfiler::Seconds(&PhysicsModule::Instance());
    const double navigation = ModuleProfiler::Seconds(&NavigationModule::Instance());
    const double animation = ModuleProfiler::Seconds(&AnimationModule::Instance());
    const double modules = ModuleProfiler::Total();
    const double other = modules - physics - navigation - animation;
    const double game = frameSeconds - modules;
    const double n = static_cast<double>(frames);
    auto us = [n](double s) { return benchmark::Counter(s / n * 1e6); };
    state.counters["physics_us"] = us(physics);
    state.counters["navigation_us"] = us(navigation);
    state.counters["animation_us"] = us(animation);
    state.counters["other_modules_us"] = us(other);
    state.counters["game_us"] = us(game);
    std::printf("city frame breakdown (per frame): physics %.1f us, navigation %.1f us, animation %.1f us, "
                "other modules %.1f us, game updates %.1f us, frame %.1f us\n",
                physics / n * 1e6, navigation / n * 1e6, animation / n * 1e6, other / n * 1e6, game / n * 1e6,
                frameSeconds / n * 1e6);
}

// The bake of the city's navigation mesh with the settings its builder gives.
void BM_CityNavMeshBake(benchmark::State& state) {
    Debug::SetConsoleEcho(false);
    Engine::Instance().Reset();
    SceneManager::ClearRegistry();
    content::RegisterLayersAndTags();
    content::RegisterScenes();
    SceneManager::LoadScene("Game");
    Engine::Instance().Frame(kFrame);
    auto& world = SceneManager::GetActiveScene().Service<NavMeshWorld>();
    const NavMeshBuildSettings settings = world.settings();
    for (auto _ : state) benchmark::DoNotOptimize(world.Build(settings));
    NavMeshPath path;
    if (!world.hasMesh()) state.SkipWithError("the city's mesh was not baked");
    else if (!NavMesh::CalculatePath(city::SpawnPoint, city::HospitalPoint, NavMesh::AllAreas, path) ||
             path.status != NavMeshPathStatus::PathComplete)
        state.SkipWithError("the baked mesh does not lead from the spawn point to the hospital");
    else {
        state.counters["cell_m"] = settings.voxelSize;
        state.counters["tiles"] = world.data()->tileCount();
        state.counters["polygons"] = world.data()->polygonCount();
    }
    Engine::Instance().Reset();
    SceneManager::ClearRegistry();
}

void BM_CityFrame_RunAlongAvenue(benchmark::State& state) { RunFrames(state, "Game", true); }
void BM_BareGroundFrame_RunAlongAvenue(benchmark::State& state) { RunFrames(state, "BareGround", false); }

BENCHMARK(BM_CityFrame_RunAlongAvenue)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_BareGroundFrame_RunAlongAvenue)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_CityNavMeshBake)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
