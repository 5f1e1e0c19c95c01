// The engine's own cost: one frame of many behaviours whose hooks are empty, beside a bare
// loop making the same virtual calls on the same behaviours (the frame of 10 behaviours must
// stay within 1.3 times its bare loop, the median of pairs of batches timed one after the
// other on one core), and the resolution of Ref<T> handles.
#include <benchmark/benchmark.h>

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <chrono>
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

// Every behaviour's four hooks, in the frame's order, as plain virtual calls.
void BareHooks(const std::vector<Behaviour*>& behaviours) {
    for (Behaviour* b : behaviours) b->FixedUpdate();
    for (Behaviour* b : behaviours) b->Update();
    for (Behaviour* b : behaviours) b->LateUpdate();
    for (Behaviour* b : behaviours) b->OnGUI();
}

std::string CheckCalls(long expected) {
    const char* hooks[] = {"FixedUpdate", "Update", "LateUpdate", "OnGUI"};
    for (int h = 0; h < 4; ++h)
        if (Empty::calls[h] != expected) return std::string(hooks[h]) + " was not called once per behaviour and frame";
    return {};
}

std::vector<Behaviour*> SetUpBehaviours(int count) {
    Debug::SetConsoleEcho(false);
    Engine& engine = Engine::Instance();
    engine.Reset();
    std::vector<Behaviour*> behaviours;
    for (int i = 0; i < count; ++i) behaviours.push_back(GameObject::Create("b")->AddComponent<Empty>());
    engine.callOnGUI = true;
    engine.Frame(0.02f);  // Start
    for (long& c : Empty::calls) c = 0;
    return behaviours;
}

// Keeps the calling thread on the core it runs on while alive (a shared machine moves it
// around otherwise, and a move costs more than a whole frame of 10 behaviours).
class PinnedToThisCore {
public:
    PinnedToThisCore() {
        saved_ = pthread_getaffinity_np(pthread_self(), sizeof(old_), &old_) == 0;
        const int cpu = sched_getcpu();
        if (!saved_ || cpu < 0) return;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(cpu, &one);
        pinned_ = pthread_setaffinity_np(pthread_self(), sizeof(one), &one) == 0;
    }
    ~PinnedToThisCore() {
        if (pinned_) pthread_setaffinity_np(pthread_self(), sizeof(old_), &old_);
    }
    PinnedToThisCore(const PinnedToThisCore&) = delete;
    PinnedToThisCore& operator=(const PinnedToThisCore&) = delete;

private:
    cpu_set_t old_{};
    bool saved_ = false;
    bool pinned_ = false;
};

template <class F>
double SecondsPerRound(long rounds, F& fn) {
    const auto start = std::chrono::steady_clock::now();
    for (long i = 0; i < rounds; ++i) fn();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / static_cast<double>(rounds);
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Times a against b in `pairs` pairs of batches of `rounds` calls each, the two batches of a
// pair one right after the other on one core (in turns which goes first), so that both
// meet the same load; the medians of a's time per round, b's, and of the pairs' ratios.
struct SideBySide {
    double a = 0.0, b = 0.0, ratio = 0.0;
};
template <class A, class B>
SideBySide TimeSideBySide(int pairs, long rounds, A&& a, B&& b) {
    PinnedToThisCore pin;
    std::vector<double> as, bs, ratios;
    SecondsPerRound(rounds, a);   // warm both up
    SecondsPerRound(rounds, b);
    for (int p = 0; p < pairs; ++p) {
        double ta, tb;
        if (p % 2 == 0) {
            ta = SecondsPerRound(rounds, a);
            tb = SecondsPerRound(rounds, b);
        } else {
            tb = SecondsPerRound(rounds, b);
            ta = SecondsPerRound(rounds, a);
        }
        as.push_back(ta);
        bs.push_back(tb);
        ratios.push_back(ta / tb);
    }
    return {Median(as), Median(bs), Median(ratios)};
}

void BM_FrameOfEmptyBehaviours(benchmark::State& state) {
    Engine& engine = Engine::Instance();
    const int count = static_cast<int>(state.range(0));
    const std::vector<Behaviour*> behaviours = SetUpBehaviours(count);
    for (auto _ : state) engine.Frame(0.02f);  // one fixed step, Update, LateUpdate and OnGUI each frame
    if (const std::string error = CheckCalls(static_cast<long>(state.iterations()) * count); !error.empty()) {
        state.SkipWithError(error.c_str());
        engine.Reset();
        return;
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["ns_per_behaviour"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // The bound: the frame beside the bare loop of the same calls, both timed now, side by
    // side in batches of about 1-3 ms; the median ratio of the pairs.
    constexpr int kPairs = 51;
    const long rounds = std::max(20L, 200000L / count);
    for (long& c : Empty::calls) c = 0;
    const SideBySide timed = TimeSideBySide(kPairs, rounds, [&] { engine.Frame(0.02f); }, [&] { BareHooks(behaviours); });
    if (const std::string error = CheckCalls(2 * (kPairs + 1) * rounds * count); !error.empty()) {
        state.SkipWithError(error.c_str());
        engine.Reset();
        return;
    }
    const double frame = timed.a;
    const double bare = timed.b;
    const double ratio = timed.ratio;
    state.counters["frame_ns"] = frame * 1e9;
    state.counters["bare_loop_ns"] = bare * 1e9;
    state.counters["x_bare_loop"] = ratio;
    if (count <= 10 && ratio > 1.3) {
        const std::string error = "the frame of 10 behaviours is " + std::to_string(ratio) + " times the bare loop (" +
                                  std::to_string(frame * 1e9) + " ns against " + std::to_string(bare * 1e9) +
                                  " ns), above 1.3";
        state.SkipWithError(error.c_str());
    }
    engine.Reset();
}
BENCHMARK(BM_FrameOfEmptyBehaviours)->Arg(10)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The peer: the bare loop of the same virtual calls on the same behaviours.
void BM_BareLoopOfEmptyHooks(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::vector<Behaviour*> behaviours = SetUpBehaviours(count);
    for (auto _ : state) BareHooks(behaviours);
    if (const std::string error = CheckCalls(static_cast<long>(state.iterations()) * count); !error.empty())
        state.SkipWithError(error.c_str());
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["ns_per_behaviour"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    Engine::Instance().Reset();
}
BENCHMARK(BM_BareLoopOfEmptyHooks)->Arg(10)->Arg(10000)->Unit(benchmark::kMicrosecond);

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
