// The engine's own cost: one frame of many behaviours whose hooks are empty, and the
// resolution of Ref<T> handles.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/platform.h"

using namespace platform;

namespace {

// Empty hooks but for a count of the calls, checked once after the timing so that the figure
// is known to cover every hook of every behaviour.
class Empty : public Behaviour {
    COMPONENT(Empty)
public:
    static inline long calls[4] = {0, 0, 0, 0};
    void FixedUpdate() override { ++calls[0]; }
    void Update() override { ++calls[1]; }
    void LateUpdate() override { ++calls[2]; }
    void OnGUI() override { ++calls[3]; }
};

void BM_FrameOfEmptyBehaviours(benchmark::State& state) {
    Debug::SetConsoleEcho(false);
    Engine& engine = Engine::Instance();
    engine.Reset();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) GameObject::Create("b")->AddComponent<Empty>();
    engine.callOnGUI = true;
    engine.Frame(0.02f);  // Start
    for (long& c : Empty::calls) c = 0;
    for (auto _ : state) engine.Frame(0.02f);  // one fixed step, Update, LateUpdate and OnGUI each frame
    const long expected = static_cast<long>(state.iterations()) * count;
    const char* hooks[] = {"FixedUpdate", "Update", "LateUpdate", "OnGUI"};
    for (int h = 0; h < 4; ++h)
        if (Empty::calls[h] != expected) {
            state.SkipWithError((std::string(hooks[h]) + " was not called once per behaviour and frame").c_str());
            break;
        }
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
    size_t resolved = 0;
    for (auto _ : state) {
        Transform* t = refs[i++ & 1023].get();
        resolved += t != nullptr;
        benchmark::DoNotOptimize(t);
    }
    if (resolved != static_cast<size_t>(state.iterations())) state.SkipWithError("a live handle did not resolve");
    engine.Reset();
}
BENCHMARK(BM_RefResolution);

} // namespace
