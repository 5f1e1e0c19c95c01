// One fixed step of the hero on foot: the input table read, stamina, the move state, the
// movement state machine's step (ground probe, headroom and wall rays, velocities, animator
// parameters), the physics step and the animator with root motion and look-at, plus one shot
// cast through the target manager. One engine frame of 0.02 s per iteration runs exactly one
// fixed step. The peer runs the same scene's frame without a hero.
#include <benchmark/benchmark.h>

#include <cmath>

#include "camera_input/camera/camera_manager.h"
#include "camera_input/input/game_input.h"
#include "camera_input/input/input_manager.h"
#include "character/hero/animation_controller.h"
#include "character/hero/player.h"
#include "character/hero/player_manager.h"
#include "character/hero/target_manager.h"
#include "content/layers.h"
#include "content/templates/hero.h"
#include "platform/platform.h"

using namespace game;

namespace {

constexpr float kDt = 0.02f;

// Fires one hit-scan cast from the hero every fixed step, as a ranged weapon does, at the
// middle of the first wall of the ring (always within reach of the circle he walks).
class ShotCaster : public Behaviour {
    COMPONENT(ShotCaster)
public:
    Ref<Player> hero;
    long casts = 0;
    long hits = 0;
    void FixedUpdate() override {
        if (!hero || !TargetManager::Instance()) return;
        const Vector3 from = hero->transform()->position() + Vector3::up;
        const Vector3 wall(30.0f, 2.0f, 0.0f);
        CastResult& result = TargetManager::Instance()->ShootFromAt(hero, from, (wall - from).normalized(), 50.0f);
        ++casts;
        if (result.TargetType != TargetType::None) ++hits;
    }
};

// Counts the fixed steps it gets.
class StepCounter : public Behaviour {
    COMPONENT(StepCounter)
public:
    long count = 0;
    void FixedUpdate() override { ++count; }
};

void BuildGround() {
    Debug::SetConsoleEcho(false);
    Engine::Instance().Reset();
    content::RegisterLayersAndTags();
    GameObject* ground = GameObject::Create("Ground");
    ground->layer = 8;
    ground->transform()->set_position(Vector3(0, -0.5f, 0));
    ground->AddComponent<BoxCollider>()->set_size(Vector3(400, 1, 400));
    for (int i = 0; i < 8; ++i) {
        GameObject* wall = GameObject::Create("Wall");
        wall->layer = 11;
        wall->transform()->set_position(Vector3(std::cos(i * 0.785f) * 30.0f, 2, std::sin(i * 0.785f) * 30.0f));
        wall->AddComponent<BoxCollider>()->set_size(Vector3(6, 4, 1));
    }
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    auto* camera = cameraObject->AddComponent<Camera>();
    cameraObject->transform()->set_position(Vector3(0, 2, -4));
    GameObject::Create("CameraManager")->AddComponent<CameraManager>()->VelmoCamera = camera;
}

Player* BuildHero() {
    GameObject* heroTemplate = content::BuildHeroTemplate(SceneManager::GetActiveScene());
    GameObject* object = Instantiate(heroTemplate, Vector3::zero, Quaternion::identity);
    object->SetActive(true);
    GameObject::Create("PlayerManager")->AddComponent<PlayerManager>();
    auto* targets = GameObject::Create("TargetManager")->AddComponent<TargetManager>();
    targets->ShootingLayerMask = content::hero_masks::Shooting;
    return object->GetComponent<Player>();
}

void SetStick(float x, float y) {
    InputManager::Input& slot = InputManager::Instance()->GetInput(InputType::Move);
    slot.Valid = true;
    slot.Value = Vector2(x, y);
}

void BM_HeroFixedStep(benchmark::State& state) {
    BuildGround();
    Player* hero = BuildHero();
    auto* caster = GameObject::Create("Caster")->AddComponent<ShotCaster>();
    caster->hero = hero;
    // Up to walking pace on the stick before the timing.
    int step = 0;
    auto walk = [&] {
        // Walk a slow circle so the hero turns, runs and stays within the walls.
        float a = static_cast<float>(step++) * 0.01f;
        SetStick(std::sin(a), std::cos(a));
        Engine::Instance().Frame(kDt);
    };
    for (int i = 0; i < 50; ++i) walk();
    caster->casts = caster->hits = 0;
    float travelled = 0.0f;
    long stalled = 0;
    Vector3 last = hero->transform()->position();
    for (auto _ : state) {
        walk();
        Vector3 now = hero->transform()->position();
        const float moved = Vector3::Distance(now, last);
        travelled += moved;
        stalled += !(moved > 0.01f);   // slower than 0.5 m/s, or not finite
        last = now;
    }
    // Every timed step moved him on, and every step's shot reached the wall.
    if (stalled > 0) state.SkipWithError("the hero did not walk on every step");
    else if (caster->casts != static_cast<long>(state.iterations()) || caster->hits != caster->casts)
        state.SkipWithError("a step's shot did not reach the wall");
    state.counters["metres"] = travelled;
    Engine::Instance().Reset();
}
BENCHMARK(BM_HeroFixedStep)->Unit(benchmark::kMicrosecond);

// The same scene's frame without a hero: the engine's own share of the step.
void BM_SceneFixedStepWithoutHero(benchmark::State& state) {
    BuildGround();
    auto* steps = GameObject::Create("Steps")->AddComponent<StepCounter>();
    Engine::Instance().Frame(kDt);
    steps->count = 0;
    for (auto _ : state) Engine::Instance().Frame(kDt);
    // Every frame ran its fixed step, with the ground and the walls in the physics world.
    RaycastHit ground, wall;
    if (steps->count != static_cast<long>(state.iterations())) state.SkipWithError("a frame ran no fixed step");
    else if (!Physics::Raycast(Vector3(0, 5, 0), Vector3::down, ground, 10.0f) || ground.transform->gameObject()->name != "Ground" ||
             !Physics::Raycast(Vector3(0, 2, 0), Vector3::right, wall, 40.0f) || wall.transform->gameObject()->name != "Wall")
        state.SkipWithError("the ground and the walls are not in the physics world");
    Engine::Instance().Reset();
}
BENCHMARK(BM_SceneFixedStepWithoutHero)->Unit(benchmark::kMicrosecond);

} // namespace
