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

// Fires one hit-scan cast from the hero every fixed step, as a ranged weapon does.
class ShotCaster : public Behaviour {
    COMPONENT(ShotCaster)
public:
    Ref<Player> hero;
    int hits = 0;
    void FixedUpdate() override {
        if (!hero || !TargetManager::Instance()) return;
        Transform* t = hero->transform();
        CastResult& result = TargetManager::Instance()->ShootFromAt(hero, t->position() + Vector3::up, t->forward(), 50.0f);
        if (result.TargetType != TargetType::None) ++hits;
    }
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
    Engine::Instance().RunFrames(5, kDt);
    const Vector3 start = hero->transform()->position();
    float travelled = 0.0f;
    Vector3 last = start;
    int step = 0;
    for (auto _ : state) {
        // Walk a slow circle so the hero turns, runs and stays within the walls.
        float a = static_cast<float>(step++) * 0.01f;
        SetStick(std::sin(a), std::cos(a));
        Engine::Instance().Frame(kDt);
        Vector3 now = hero->transform()->position();
        travelled += Vector3::Distance(now, last);
        last = now;
    }
    const bool finite = std::isfinite(last.x) && std::isfinite(last.z);
    if (state.iterations() > 100 && (travelled < 0.01f * static_cast<float>(state.iterations()) || !finite))
        state.SkipWithError("the hero did not walk");
    else if (state.iterations() > 100 && caster->hits == 0)
        state.SkipWithError("the hero's shots hit nothing");
    state.counters["metres"] = travelled;
    Engine::Instance().Reset();
}
BENCHMARK(BM_HeroFixedStep)->Unit(benchmark::kMicrosecond);

// The same scene's frame without a hero: the engine's own share of the step.
void BM_SceneFixedStepWithoutHero(benchmark::State& state) {
    BuildGround();
    int frames = 0;
    for (auto _ : state) {
        Engine::Instance().Frame(kDt);
        ++frames;
    }
    if (frames != static_cast<int>(state.iterations())) state.SkipWithError("frames were lost");
    Engine::Instance().Reset();
}
BENCHMARK(BM_SceneFixedStepWithoutHero)->Unit(benchmark::kMicrosecond);

} // namespace
