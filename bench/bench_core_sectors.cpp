// The sector update with a stash of 2,000 objects and 500 sector listeners while the
// camera circles the city at 40 units per second, on grids of 10 x 10 up to 100 x 100
// sectors: the cost follows the active blocks, not the size of the grid.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "core/game.h"
#include "core/world/sector_manager.h"
#include "core/world/stash_manager.h"
#include "platform/render/camera.h"

namespace {

using namespace game;

constexpr int kObjects = 2000;
constexpr int kListeners = 500;
constexpr float kSpeed = 40.0f;
constexpr float kRadius = 300.0f;
constexpr float kStep = 0.02f;

struct City {
    Ref<GameObject> camera;
    Ref<SectorManager> sectors;
    long announced = 0;
    float angle = 0.0f;

    explicit City(int lineCount) {
        Debug::SetConsoleEcho(false);
        Engine::Instance().Reset();
        camera = GameObject::Create("Main Camera");
        camera->tag = "MainCamera";
        camera->AddComponent<Camera>();
        camera->transform()->set_position(Position());

        GameObject* root = GameObject::Create("Managers");
        root->SetActive(false);
        auto* manager = root->AddComponent<SectorManager>();
        manager->SectorLineCount = lineCount;
        manager->SectorSize = 100.0f;
        auto* stash = root->AddComponent<StashManager>();
        // The same 2,000 props on every grid: a 40 by 50 lattice over the central square
        // kilometre that the camera circles.
        for (int i = 0; i < kObjects; ++i) {
            GameObject* prop = GameObject::Create("Prop");
            prop->transform()->set_position({-490.0f + 24.5f * static_cast<float>(i % 40), 0.0f,
                                             -490.0f + 19.6f * static_cast<float>(i / 40)});
            stash->ObjectsToManage.emplace_back(prop);
        }
        root->SetActive(true);
        sectors = manager;
        for (int i = 0; i < kListeners; ++i) {
            manager->AddOnActivateListener([this](const std::vector<int>& s) { announced += static_cast<long>(s.size()); });
            manager->AddOnDeactivateListener([this](const std::vector<int>& s) { announced += static_cast<long>(s.size()); });
        }
        Engine::Instance().Frame(kStep);   // the stash files its objects
    }

    ~City() { Engine::Instance().Reset(); }

    Vector3 Position() const { return {kRadius * std::cos(angle), 0.0f, kRadius * std::sin(angle)}; }

    void Step() {
        angle += kSpeed * kStep / kRadius;
        camera->transform()->set_position(Position());
        Engine::Instance().Frame(kStep);
    }
};

// One frame (one fixed step) with the sector update, the announcements and the stash's
// switching; the camera crosses a sector border every 2.5 s or so.
void BM_SectorUpdateWhileMoving(benchmark::State& state) {
    City city(static_cast<int>(state.range(0)));
    // Settle the update period at the moving speed first.
    for (int i = 0; i < 200; ++i) city.Step();
    city.announced = 0;
    long frames = 0;
    for (auto _ : state) {
        city.Step();
        ++frames;
    }
    state.counters["sectors"] = static_cast<double>(state.range(0) * state.range(0));
    state.counters["announced/frame"] = benchmark::Counter(static_cast<double>(city.announced) / static_cast<double>(frames));
    if (city.announced == 0) state.SkipWithError("the moving camera changed no active sector");
}
BENCHMARK(BM_SectorUpdateWhileMoving)->Arg(10)->Arg(30)->Arg(100)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// One frame in which the camera crosses a sector border (a jump to the next sector, so
// fast that the look-ahead block comes too): the active-set update, 1,000 listener calls
// and the stash switching the objects of the sectors that changed.
void BM_SectorBorderCrossing(benchmark::State& state) {
    City city(static_cast<int>(state.range(0)));
    SectorManager* manager = city.sectors.get();
    manager->SectorUpdateTime = 0.001f;   // an update on every fixed step
    const int middle = static_cast<int>(state.range(0)) / 2;
    const Vector3 a = manager->GetSectorCenter(manager->SectorByCoords(middle - 1, middle - 1));
    const Vector3 b = a + Vector3(100.0f, 0.0f, 0.0f);
    Engine::Instance().Frame(kStep);
    bool atA = true;
    long crossings = 0;
    for (auto _ : state) {
        atA = !atA;
        const int before = manager->CenterSector();
        city.camera->transform()->set_position(atA ? a : b);
        Engine::Instance().Frame(kStep);
        if (manager->CenterSector() != before) ++crossings;
    }
    state.counters["sectors"] = static_cast<double>(state.range(0) * state.range(0));
    state.counters["crossed"] = static_cast<double>(crossings) / static_cast<double>(state.iterations());
    if (crossings != static_cast<long>(state.iterations())) state.SkipWithError("a frame did not cross the sector border");
}
BENCHMARK(BM_SectorBorderCrossing)->Arg(10)->Arg(30)->Arg(100)->Unit(benchmark::kMicrosecond);

// A position lookup, the call NPCs, vehicles and pick-ups poll.
void BM_IsInActiveSector(benchmark::State& state) {
    City city(static_cast<int>(state.range(0)));
    SectorManager* manager = city.sectors.get();
    float x = 0.0f;
    long inside = 0;
    for (auto _ : state) {
        x = x > 400.0f ? -400.0f : x + 1.3f;
        const bool active = manager->IsInActiveSector({x, 0.0f, 35.0f});
        inside += active;
        benchmark::DoNotOptimize(active);
    }
    // The positions sweep across the active sectors and beyond: both answers must come.
    if (inside == 0 || inside == static_cast<long>(state.iterations()))
        state.SkipWithError("the lookups did not tell active from inactive places");
}
BENCHMARK(BM_IsInActiveSector)->Arg(10)->Arg(100);

} // namespace
