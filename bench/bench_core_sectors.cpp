// The sector update with a stash of 2,000 objects and 500 sector listeners while the
// camera circles the city at 40 units per second, on grids of 10 x 10 up to 100 x 100
// sectors: the cost follows the active blocks, not the size of the grid. Each benchmark
// checks, on any number of iterations, that the grid followed the camera and that the stash
// shows exactly the objects of the active sectors.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <string>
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
    std::vector<Ref<GameObject>> props;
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
            props.emplace_back(prop);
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

    // The grid's work shows: its centre is the camera's sector or one next to it (the update
    // is throttled), and the stash shows the props of the active sectors and hides the others.
    std::string Check() const {
        SectorManager* manager = sectors.get();
        if (!manager || !camera) return "the sector manager or the camera went away";
        const int cameraSector = manager->GetSector(camera->transform()->position());
        if (manager->CenterSector() < 0 || manager->DistanceInSectors(manager->CenterSector(), cameraSector) > 1.5f)
            return "the active sectors do not follow the camera";
        const std::vector<int> active = manager->GetAllActiveSectors();
        for (const Ref<GameObject>& prop : props) {
            if (!prop) return "a stashed prop went away";
            const int sector = manager->GetSector(prop->transform()->position());
            const bool shown = std::find(active.begin(), active.end(), sector) != active.end();
            if (prop->activeSelf() != shown) return "the stash does not match the active sectors";
        }
        return {};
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
    if (const std::string error = city.Check(); !error.empty()) state.SkipWithError(error.c_str());
}
BENCHMARK(BM_SectorUpdateWhileMoving)->Arg(10)->Arg(30)->Arg(100)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// One frame in which the camera crosses a sector border (a jump to the next sector, so
// fast that the look-ahead block comes too): the active-set update, 1,000 listener calls
// and the stash switching the objects of the sectors that changed.
void BM_SectorBorderCrossing(benchmark::State& state) {
    City city(static_cast<int>(state.range(0)));
    SectorManager* manager = city.sectors.get();
    manager->SectorUpdateTime = 0.001f;   // an update on every fixed step, once the running period is out
    const int middle = static_cast<int>(state.range(0)) / 2;
    const Vector3 a = manager->GetSectorCenter(manager->SectorByCoords(middle - 1, middle - 1));
    const Vector3 b = a + Vector3(100.0f, 0.0f, 0.0f);
    bool atA = true;
    // Back and forth until two frames in a row cross: the short period has taken over.
    for (int i = 0, run = 0; i < 500 && run < 2; ++i) {
        atA = !atA;
        const int before = manager->CenterSector();
        city.camera->transform()->set_position(atA ? a : b);
        Engine::Instance().Frame(kStep);
        run = manager->CenterSector() != before ? run + 1 : 0;
    }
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
    std::string error = crossings == static_cast<long>(state.iterations()) ? city.Check() : "a frame did not cross the sector border";
    if (!error.empty()) state.SkipWithError(error.c_str());
}
BENCHMARK(BM_SectorBorderCrossing)->Arg(10)->Arg(30)->Arg(100)->Unit(benchmark::kMicrosecond);

// A position lookup, the call NPCs, vehicles and pick-ups poll.
void BM_IsInActiveSector(benchmark::State& state) {
    City city(static_cast<int>(state.range(0)));
    SectorManager* manager = city.sectors.get();
    float x = 0.0f;
    long inside = 0;
    std::vector<char> answers;
    answers.reserve(1 << 20);
    for (auto _ : state) {
        x = x > 400.0f ? -400.0f : x + 1.3f;
        const bool active = manager->IsInActiveSector({x, 0.0f, 35.0f});
        inside += active;
        if (answers.size() < answers.capacity()) answers.push_back(active);
        benchmark::DoNotOptimize(active);
    }
    // The positions sweep across the active sectors and beyond: every answer (the first
    // million) matches the active set.
    const std::vector<int> activeSet = manager->GetAllActiveSectors();
    float at = 0.0f;
    for (char answer : answers) {
        at = at > 400.0f ? -400.0f : at + 1.3f;
        const int sector = manager->GetSector({at, 0.0f, 35.0f});
        const bool expected = std::find(activeSet.begin(), activeSet.end(), sector) != activeSet.end();
        if (static_cast<bool>(answer) != expected) {
            state.SkipWithError("a lookup did not match the active sectors");
            return;
        }
    }
    state.counters["inside"] = benchmark::Counter(static_cast<double>(inside), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_IsInActiveSector)->Arg(10)->Arg(100);

} // namespace
