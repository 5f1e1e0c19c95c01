// One game frame of the demo city ("Game": the city, its stash and sector grid, the camera
// rig, the hero and the game's managers) while the hero runs north along the avenue x = 0
// with the game camera following him; side by side with the same rig and sector grid on a
// bare ground plane, a kinematic runner in the hero's place. The counters break the city's frame down by engine
// module: physics, navigation, animation, the other modules (input, UI, audio...) and the
// game's own updates (the rest); the city's frame must stay within 10 times the bare
// ground's frame of the same run. Beside them, the city's frame with 1,000 people standing in
// the ambient zone around the centre (at most 1.5 ms), and the bake of the city's navigation
// mesh.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/game_start.h"
#include "character/hero/player.h"
#include "core/sound/ambient_sound_point.h"
#include "character/damage/hit_entity.h"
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
constexpr int kGreetingFrames = 10;
constexpr float kRunSpeed = 7.0f;   // m/s, a hero's run
constexpr double kMaxCityToBareGround = 10.0;
constexpr double kMaxCrowdFrameSeconds = 1.5e-3;
constexpr int kCrowd = 1000;
constexpr int kCrowdAsleep = kCrowd * 99 / 100;   // the frame of a standing crowd: (nearly) all asleep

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
    float fixedTimeAtStart = 0.0f;

    explicit Run(const std::string& scene, bool running = true) {
        Debug::SetConsoleEcho(false);
        Engine::Instance().Reset();
        SceneManager::ClearRegistry();
        CrossPlatformInputManager::Reset();
        content::RegisterLayersAndTags();
        content::RegisterScenes();
        SceneManager::RegisterScene("BareGround", 50, BuildBareGround);
        SceneManager::LoadScene(scene);
        // The daily bonus that greets the game is taken as `city` takes it: behind its panel
        // the game stands paused.
        bench::PlayGameStart(kGreetingFrames, kFrame);

        for (int i = 0; i < 120 && !FindObjectOfType<Player>(); ++i) Engine::Instance().Frame(kFrame);
        if (Player* player = FindObjectOfType<Player>()) {
            hero = true;
            runner = player->gameObject();
            body = player->GetComponent<Rigidbody>();
            SetAxis("Vertical", running ? 1.0f : 0.0f);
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
        Restart();
    }
    // The counts start again (after settling, before the timed frames).
    void Restart() {
        steps = 0;
        laps = 0;
        travelled = 0.0;
        fixedTimeAtStart = Time::fixedTime;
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

    // The run did its work, on any number of frames: the runner went at a run's pace over
    // the fixed steps of the timed frames (the hero on the avenue by his own controls, the
    // kinematic runner moved by the physics to within one frame of where it was sent), the
    // camera is near it and the sector grid follows the camera.
    std::string Check() const {
        if (!runner) return "no hero and no CameraTarget in the scene";
        if (Time::timeScale <= 0.0f) return "the game stands paused";
        const Vector3 at = runner->transform()->position();
        const double stepped = static_cast<double>(Time::fixedTime - fixedTimeAtStart);
        if (hero) {
            if (stepped <= 0.0 && travelled != 0.0) return "the hero moved without a physics step";
            if (stepped > 0.0 && travelled / stepped < 3.0) return "the hero did not run along the avenue";
            if (std::fabs(at.x - city::AvenueRunStart.x) > 3.0f) return "the hero left the sidewalk";
        } else {
            if (std::fabs(at.x - city::AvenueRunStart.x) > 0.01f) return "the runner left the avenue";
            if (stepped > 0.0 && std::fabs(at.z - z) > kRunSpeed * kFrame * 1.01f)
                return "the physics did not move the runner where it was sent";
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

// The mean frame of a run over `frames` frames: the median of eleven batches. The bounds are
// checked on these, on any number of the benchmark's own iterations (its first run has one
// frame, which may or may not hold a fixed step).
double MedianFrameSeconds(Run& run, int frames) {
    std::vector<double> batches;
    for (int batch = 0; batch < 11; ++batch) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < frames; ++i) run.Step();
        batches.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / frames);
    }
    std::sort(batches.begin(), batches.end());
    return batches[batches.size() / 2];
}

// The bare ground's frame (negative when its run did not do its work).
double BareGroundFrameSeconds(int frames) {
    Run bare("BareGround");
    const double seconds = MedianFrameSeconds(bare, frames);
    return bare.Check().empty() ? seconds : -1.0;
}

void RunFrames(benchmark::State& state, const std::string& scene, bool breakdown) {
    auto run = std::make_unique<Run>(scene);
    long frames = 0;
    for (auto _ : state) {
        run->Step();
        ++frames;
    }
    if (const std::string error = frames == run->steps ? run->Check() : "the runner did not run every frame";
        !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    if (frames > 0) state.counters["run_m_per_s"] = run->travelled / (static_cast<double>(frames) * kFrame);
    if (!breakdown || frames == 0) return;
    // The bound: the city's frame beside the bare ground's frame, measured now in the same run.
    const double cityFrame = MedianFrameSeconds(*run, 120);
    // The breakdown by module, over 240 more frames.
    constexpr int kProfiled = 240;
    ModuleProfiler::Reset();
    ModuleProfiler::SetEnabled(true);
    const auto profiledStart = std::chrono::steady_clock::now();
    for (int i = 0; i < kProfiled; ++i) run->Step();
    const double frameSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - profiledStart).count();
    ModuleProfiler::SetEnabled(false);
    if (const std::string error = run->Check(); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    run.reset();
    const double bare = BareGroundFrameSeconds(600);
    if (bare <= 0.0) {
        state.SkipWithError("the bare ground's run did not do its work");
        return;
    }
    const double ratio = cityFrame / bare;
    state.counters["city_frame_us"] = cityFrame * 1e6;
    state.counters["bare_ground_us"] = bare * 1e6;
    state.counters["x_bare_ground"] = ratio;
    const double physics = ModuleProfiler::Seconds(&PhysicsModule::Instance());
    const double navigation = ModuleProfiler::Seconds(&NavigationModule::Instance());
    const double animation = ModuleProfiler::Seconds(&AnimationModule::Instance());
    const double modules = ModuleProfiler::Total();
    const double other = modules - physics - navigation - animation;
    const double game = frameSeconds - modules;
    const double n = kProfiled;
    auto us = [n](double s) { return benchmark::Counter(s / n * 1e6); };
    state.counters["physics_us"] = us(physics);
    state.counters["navigation_us"] = us(navigation);
    state.counters["animation_us"] = us(animation);
    state.counters["other_modules_us"] = us(other);
    state.counters["game_us"] = us(game);
    std::printf("city frame breakdown (per frame): physics %.1f us, navigation %.1f us, animation %.1f us, "
                "other modules %.1f us, game updates %.1f us, frame %.1f us (%.1f x the bare ground's %.2f us)\n",
                physics / n * 1e6, navigation / n * 1e6, animation / n * 1e6, other / n * 1e6, game / n * 1e6,
                cityFrame * 1e6, ratio, bare * 1e6);
    if (ratio > kMaxCityToBareGround) {
        const std::string over = "the city's frame is " + std::to_string(ratio) + " times the bare ground's, above 10";
        state.SkipWithError(over.c_str());
    }
}

// 1,000 copies of the city's civilian template (their bodies, sensors, animators, voices and
// statuses; no controller is taken from the pool for them, so they stand), standing on the avenue x = 0 north and south of the
// centre, inside the ambient traffic zone; the hero stands at his spawn point. The frame:
// their bodies asleep on the road, their animators and trigger contacts with
// the zone, on top of the city's own frame.
struct Crowd {
    std::vector<Ref<GameObject>> people;
    std::vector<Vector3> places;

    bool Place() {
        GameObject* civilian = SceneManager::GetActiveScene().FindTemplate("Civilian");
        if (!civilian) return false;
        for (int i = 0; i < kCrowd; ++i) {
            // Ten across the road, fifty deep on each side of the crossing at the centre.
            const int side = i < kCrowd / 2 ? 1 : -1;
            const int k = i % (kCrowd / 2);
            const Vector3 at(-6.3f + 1.4f * static_cast<float>(k % 10), 0.0f, side * (12.0f + 1.7f * static_cast<float>(k / 10)));
            GameObject* person = Instantiate(civilian, at, Quaternion::identity);
            if (!person) return false;
            person->transform()->SetParent(nullptr, true);
            person->SetActive(true);
            people.emplace_back(person);
            places.push_back(at);
        }
        return true;
    }

    // How many of them have a body that sleeps.
    int Asleep() const {
        int n = 0;
        for (const Ref<GameObject>& person : people)
            if (GameObject* go = person.get())
                if (auto* body = go->GetComponent<Rigidbody>(); body && body->IsSleeping()) ++n;
        return n;
    }

    // Every one of them is there, alive and standing where he was put.
    std::string Check() const {
        for (size_t i = 0; i < people.size(); ++i) {
            GameObject* person = people[i].get();
            if (!person || !person->activeInHierarchy()) return "a person of the crowd went away";
            auto* entity = person->GetComponentInChildren<HitEntity>(true);
            if (!entity || entity->IsDead()) return "a person of the crowd died";
            const Vector3 at = person->transform()->position();
            if (Vector3::Distance(Vector3(at.x, 0.0f, at.z), places[i]) > 1.0f) return "a person of the crowd walked away";
        }
        return static_cast<int>(people.size()) == kCrowd ? std::string() : "the crowd is not complete";
    }
};

void BM_CityFrame_ThousandStandingPeople(benchmark::State& state) {
    Run run("Game", false);
    Crowd crowd;
    if (!run.hero || !crowd.Place()) {
        state.SkipWithError("the city has no hero or civilian template");
        return;
    }
    // They settle and fall asleep (a body sleeps after two seconds at rest: some 200 frames
    // once they stand); the zone hears the hero.
    int asleep = 0;
    for (int i = 0; i < 900 && asleep < kCrowdAsleep; ++i) {
        run.Step();
        if (i >= 120) asleep = crowd.Asleep();
    }
    if (asleep < kCrowdAsleep) {
        state.SkipWithError("the crowd did not fall asleep");
        return;
    }
    run.Restart();
    for (auto _ : state) run.Step();
    AmbientSoundPoint* traffic = nullptr;
    for (AmbientSoundPoint* zone : FindObjectsOfType<AmbientSoundPoint>())
        if (zone->gameObject()->name == "Traffic") traffic = zone;
    std::string error = crowd.Check();
    if (error.empty() && run.travelled != 0.0) error = "the hero did not stand still";
    if (error.empty() && crowd.Asleep() < kCrowdAsleep) error = "the crowd woke up";
    if (error.empty() && (!traffic || !traffic->IsPlaing)) error = "the traffic zone around the hero is silent";
    if (!error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    // The bound, on batches of 60 more frames (50 fixed steps) whatever the iterations were.
    const double mean = MedianFrameSeconds(run, 60);
    if (const std::string again = crowd.Check(); !again.empty() || crowd.Asleep() < kCrowdAsleep) {
        state.SkipWithError(again.empty() ? "the crowd woke up" : again.c_str());
        return;
    }
    state.counters["people"] = static_cast<double>(crowd.people.size());
    state.counters["asleep"] = static_cast<double>(crowd.Asleep());
    state.counters["frame_ms"] = mean * 1e3;
    if (mean > kMaxCrowdFrameSeconds) {
        const std::string over = "the frame with 1,000 standing people is " + std::to_string(mean * 1e3) + " ms, above 1.5 ms";
        state.SkipWithError(over.c_str());
    }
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
BENCHMARK(BM_CityFrame_ThousandStandingPeople)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_CityNavMeshBake)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
