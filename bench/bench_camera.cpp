// One frame of the third-person camera with the volumetric collision strategy among 200
// building-sized boxes: the engine frame (one fixed step with the follow point and the
// collision casts, the input table, the mode's update and camera placement) while the
// followed target walks a circle between the buildings. Beside it, the collision query
// alone, and the same frame without any camera for the engine's own share.
#include <benchmark/benchmark.h>

#include <cmath>

#include "camera_input/camera/camera_manager.h"
#include "camera_input/collision/camera_collision.h"
#include "camera_input/config/config.h"
#include "camera_input/modes/third_person_camera_mode.h"
#include "content/camera_rig.h"
#include "platform/platform.h"

using namespace game;

namespace {

constexpr int kBuildings = 200;

// Counts the fixed steps it gets.
class StepCounter : public Behaviour {
    COMPONENT(StepCounter)
public:
    long count = 0;
    void FixedUpdate() override { ++count; }
};

// 200 boxes of 12 × 30 × 12 m on a 20 × 10 grid, 25 m apart, a street between each row.
void BuildCity() {
    for (int i = 0; i < kBuildings; ++i) {
        GameObject* box = GameObject::Create("Building");
        box->transform()->set_position(Vector3((i % 20) * 25.0f - 250.0f, 15.0f, (i / 20) * 25.0f - 125.0f));
        box->AddComponent<BoxCollider>()->set_size(Vector3(12, 30, 12));
    }
    GameObject* ground = GameObject::Create("Ground");
    ground->transform()->set_position(Vector3(0, -0.5f, 0));
    ground->AddComponent<BoxCollider>()->set_size(Vector3(600, 1, 400));
}

// The walker's position at step i: a circle of 10 m through the streets around (12.5, 0, 12.5).
Vector3 WalkAt(int i) {
    const float a = static_cast<float>(i) * 0.01f;
    return Vector3(12.5f + 10.0f * std::cos(a), 0.0f, 12.5f + 10.0f * std::sin(a));
}

Transform* SetUpRig(bool volumetric) {
    Debug::SetConsoleEcho(false);
    Engine::Instance().Reset();
    BuildCity();
    Transform* walker = GameObject::Create("Walker")->transform();
    walker->set_position(WalkAt(0));
    content::BuildCameraRig(walker);
    if (volumetric) {
        Config* collision = CameraCollision::Instance()->config.get();
        collision->SetSelection("Default", "CollisionAlgorithm", std::string("Volumetric"));
        collision->SetFloat("Default", "ConeSegments", 10.0f);
        // A camera 6 m back, so that its casts reach the buildings.
        CameraManager::Instance()->GetCurrentCameraMode()->Configuration()->SetFloat("Default", "Distance", 6.0f);
    }
    Engine::Instance().RunFrames(100, 0.02f);
    return walker;
}

void BM_ThirdPersonFrameVolumetric(benchmark::State& state) {
    Transform* walker = SetUpRig(true);
    auto* mode = dynamic_cast<ThirdPersonCameraMode*>(CameraManager::Instance()->GetCurrentCameraMode());
    Camera* camera = CameraManager::Instance()->VelmoCamera.get();
    int i = 0;
    for (auto _ : state) {
        walker->set_position(WalkAt(++i));
        Engine::Instance().Frame(0.02f);
    }
    // The camera followed: it stands within its distance of the walker's follow point.
    if (!mode || !camera) {
        state.SkipWithError("the rig has no third-person mode or camera");
        Engine::Instance().Reset();
        return;
    }
    const Vector3 eye = camera->transform()->position();
    const float d = Vector3::Distance(eye, mode->cameraTarget);
    if (mode->targetDistance <= 0.0f || d > 6.5f || !std::isfinite(d))
        state.SkipWithError("the camera did not follow its target");

    state.counters["camera_distance"] = mode->targetDistance;
    Engine::Instance().Reset();
}
BENCHMARK(BM_ThirdPersonFrameVolumetric)->Unit(benchmark::kMicrosecond);

// The collision query of one fixed step alone (look-point test and ten cone rays).
void BM_VolumetricCollisionQuery(benchmark::State& state) {
    SetUpRig(true);
    CameraCollision* collision = CameraCollision::Instance();
    float ratio = 0.0f, distance = 0.0f;
    int i = 0;
    long answered = 0;
    for (auto _ : state) {
        const Vector3 p = WalkAt(++i) + Vector3(0, 1.6f, 0);
        collision->ProcessCollision(p, p, Vector3(0.3f, -0.2f, 1.0f).normalized(), 6.0f, ratio, distance);
        // A distance within the asked one, and a ratio within [0, 1], on every query.
        answered += std::isfinite(distance) && distance > 0.0f && distance <= 6.0f + 1e-3f && ratio >= 0.0f && ratio <= 1.0f;
    }
    if (answered != static_cast<long>(state.iterations())) state.SkipWithError("a query returned no distance within the asked one");
    Engine::Instance().Reset();
}
BENCHMARK(BM_VolumetricCollisionQuery)->Unit(benchmark::kMicrosecond);

// The peer: the same engine frame among the same buildings with no camera rig.
void BM_EngineFrameWithoutCamera(benchmark::State& state) {
    Debug::SetConsoleEcho(false);
    Engine::Instance().Reset();
    BuildCity();
    Transform* walker = GameObject::Create("Walker")->transform();
    Engine::Instance().RunFrames(100, 0.02f);
    auto* steps = walker->gameObject()->AddComponent<StepCounter>();
    Engine::Instance().Frame(0.02f);
    steps->count = 0;
    int i = 0;
    for (auto _ : state) {
        walker->set_position(WalkAt(++i));
        Engine::Instance().Frame(0.02f);
    }
    // Every frame ran its fixed step, with the buildings in the physics world below the walker's street.
    RaycastHit hit;
    if (steps->count != static_cast<long>(state.iterations())) state.SkipWithError("a frame ran no fixed step");
    else if (!Physics::Raycast(Vector3(12.5f, 40, 12.5f), Vector3::down, hit, 50.0f) || hit.transform->gameObject()->name != "Ground")
        state.SkipWithError("the city is not in the physics world");
    Engine::Instance().Reset();
}
BENCHMARK(BM_EngineFrameWithoutCamera)->Unit(benchmark::kMicrosecond);

} // namespace
