// The physics step: 500 unit boxes resting on a ground plane and 100 downward raycasts
// per fixed step (from a behaviour's FixedUpdate), one engine frame of 0.02 s per
// iteration, which runs exactly one fixed step. Measured with the boxes allowed to sleep
// (as they do once settled) and with sleep disabled (every box simulated every step).
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/platform.h"

using namespace platform;

namespace {

constexpr int kBoxes = 500;
constexpr int kColumns = 25;
constexpr float kSpacing = 1.5f;
constexpr int kRays = 100;

// Casts a grid of rays straight down over the boxes every fixed step.
class RayCaster : public Behaviour {
    COMPONENT(RayCaster)
public:
    int hits = 0;
    void FixedUpdate() override {
        hits = 0;
        for (int i = 0; i < kRays; ++i) {
            const Vector3 origin((i % 10) * 3.6f + 0.3f, 10.0f, (i / 10) * 3.0f + 0.2f);
            RaycastHit hit;
            if (Physics::Raycast(origin, Vector3::down, hit, 20.0f)) ++hits;
        }
        benchmark::DoNotOptimize(hits);
    }
};

std::vector<Rigidbody*> bodies;

int AwakeBodies() {
    int awake = 0;
    for (Rigidbody* body : bodies) awake += body->IsSleeping() ? 0 : 1;
    return awake;
}

RayCaster* BuildScene(bool keepAwake) {
    bodies.clear();
    GameObject* ground = GameObject::Create("Ground");
    ground->AddComponent<BoxCollider>()->set_size({200, 1, 200});
    ground->transform()->set_position({0, -0.5f, 0});
    for (int i = 0; i < kBoxes; ++i) {
        GameObject* box = GameObject::Create("Box");
        box->transform()->set_position({(i % kColumns) * kSpacing, 0.5f, (i / kColumns) * kSpacing});
        box->AddComponent<BoxCollider>();
        Rigidbody* body = box->AddComponent<Rigidbody>();
        if (keepAwake) body->sleepThreshold = 0.0f;
        bodies.push_back(body);
    }
    return GameObject::Create("Caster")->AddComponent<RayCaster>();
}

void BM_PhysicsStep500Boxes(benchmark::State& state) {
    Debug::SetConsoleEcho(false);
    Engine& engine = Engine::Instance();
    engine.Reset();
    const bool keepAwake = state.range(0) != 0;
    RayCaster* caster = BuildScene(keepAwake);
    engine.RunFrames(200, 0.02f);   // settle (and, when allowed, fall asleep)
    for (auto _ : state) engine.Frame(0.02f);
    const int awake = AwakeBodies();
    state.counters["ray_hits"] = caster->hits;
    state.counters["awake"] = awake;  // bodies awake after the timed steps
    // The two figures measure what they say: every box simulated, or settled boxes asleep; and
    // the rays hit the boxes.
    if (keepAwake && awake != kBoxes) state.SkipWithError("not every box stayed awake");
    else if (!keepAwake && awake > kBoxes / 10) state.SkipWithError("the settled boxes did not fall asleep");
    else if (caster->hits == 0) state.SkipWithError("no ray hit a box");
    bodies.clear();
    engine.Reset();
}
BENCHMARK(BM_PhysicsStep500Boxes)->ArgName("keepAwake")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The raycasts alone, against the same settled scene.
void BM_Raycast500Boxes(benchmark::State& state) {
    Debug::SetConsoleEcho(false);
    Engine& engine = Engine::Instance();
    engine.Reset();
    RayCaster* caster = BuildScene(false);
    engine.RunFrames(200, 0.02f);
    for (auto _ : state) caster->FixedUpdate();
    if (caster->hits == 0) state.SkipWithError("no ray hit a box");
    state.SetItemsProcessed(state.iterations() * kRays);
    bodies.clear();
    engine.Reset();
}
BENCHMARK(BM_Raycast500Boxes)->Unit(benchmark::kMicrosecond);

} // namespace
