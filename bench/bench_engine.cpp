// The engine's own cost: one frame of many behaviours whose hooks are empty, and the
// resolution of Ref<T> handles.
#include <benchmark/benchmark.h>

#include "platform/platform.h"

using namespace platform;

namespace {

class Empty : public Behaviour {
    COMPONENT(Empty)
public:
    void FixedUpdate() override {}
    void Update() override {}
    void LateUpdate() override {}
};

void BM_FrameOfEmptyBehaviours(benchmark::State& state) {
    Debug::SetConsoleEcho(false);
    Engine& engine = Engine::Instance();
    engine.Reset();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) GameObject::Create("b")->AddComponent<Empty>();
    engine.Frame(0.02f);  // Start
    for (auto _ : state) engine.Frame(0.02f);  // one fixed step, Update and LateUpdate each frame
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["ns_per_behaviour"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    engine.Reset();
}
BENCHMARK(BM_FrameOfEmptyBehaviours)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_RefResolution(benchmark::State& state) {
    Engine& engine = Engine::Instance();
    engine.Reset();
    std::vector<Ref<Transform>> refs;
    for (int i = 0; i < 1024; ++i) refs.emplace_back(GameObject::Create("r")->transform());
    size_t i = 0;
    for (auto _ : state) {
        Transform* t = refs[i++ & 1023].get();
        benchmark::DoNotOptimize(t);
    }
    engine.Reset();
}
BENCHMARK(BM_RefResolution);

} // namespace
