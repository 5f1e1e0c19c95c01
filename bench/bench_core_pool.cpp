// The object pool: taking and giving back a pooled object with two IInitable components.
#include <benchmark/benchmark.h>

#include <vector>

#include "core/pool/pool_manager.h"

using namespace game;

namespace {

// Takes every vacant copy once through a frame, so that their Start has run as in play.
void WarmUp(PoolManager& manager, GameObject* prefab, int copies) {
    // All copies are taken before any goes back; returning each at once could hand out the same
    // one again. The count passed in should therefore match the pool's size, as 4 and 12 do below.
    std::vector<GameObject*> taken;
    for (int i = 0; i < copies; ++i) taken.push_back(manager.GetFromPool(prefab));
    Engine::Instance().Frame(0.02f);
    for (GameObject* copy : taken) manager.ReturnToPool(copy);
}

// Counts Init calls not yet undone by DeInit. A copy in use should show exactly 1: one returned
// without its DeInit would show 2 when next taken.
class Counted : public Behaviour, public IInitable {
    COMPONENT(Counted)
public:
    int inits = 0;
    void Init() override { ++inits; }
    void DeInit() override { --inits; }
};

class Other : public Behaviour, public IInitable {
    COMPONENT(Other)
public:
    bool live = false;
    void Init() override { live = true; }
    void DeInit() override { live = false; }
};

void BM_PoolTakeAndReturn(benchmark::State& state) {
    Debug::SetConsoleEcho(false);
    Engine& engine = Engine::Instance();
    engine.Reset();
    auto* manager = GameObject::Create("PoolManager")->AddComponent<PoolManager>();
    GameObject* prefab = SceneManager::GetActiveScene().CreateTemplate("Pedestrian");
    prefab->AddComponent<Counted>();
    prefab->AddComponent<Other>();
    // One copy is in use at a time, so four are ample and the loop reuses vacant ones.
    manager->InitPoolingPrefab(prefab, 4);
    WarmUp(*manager, prefab, 4);
    const Vector3 at(10, 0, 5);
    long placed = 0;
    for (auto _ : state) {
        GameObject* copy = manager->GetFromPool(prefab, at, Quaternion::identity);
        benchmark::DoNotOptimize(copy);
        // Adds 1 only if the copy exists, has been initialised once and stands at the requested
        // place. The null test comes first, guarding the calls after it. These checks are inside
        // the timed loop and count towards its time.
        placed += copy != nullptr && copy->GetComponent<Counted>()->inits == 1 && copy->GetComponent<Other>()->live &&
                  copy->transform()->position() == at;
        manager->ReturnToPool(copy);
    }
    if (placed != static_cast<long>(state.iterations())) state.SkipWithError("a copy was not taken, initialised and placed");
    state.SetItemsProcessed(state.iterations());
    engine.Reset();
}
BENCHMARK(BM_PoolTakeAndReturn)->Unit(benchmark::kNanosecond);

// Ten copies in use at once, taken and given back in turn.
void BM_PoolTakeTenReturnTen(benchmark::State& state) {
    Debug::SetConsoleEcho(false);
    Engine& engine = Engine::Instance();
    engine.Reset();
    auto* manager = GameObject::Create("PoolManager")->AddComponent<PoolManager>();
    GameObject* prefab = SceneManager::GetActiveScene().CreateTemplate("Pedestrian");
    prefab->AddComponent<Counted>();
    prefab->AddComponent<Other>();
    // Twelve copies for ten in use leaves two vacant.
    manager->InitPoolingPrefab(prefab, 12);
    WarmUp(*manager, prefab, 12);
    GameObject* taken[10];
    long distinct = 0;
    for (auto _ : state) {
        for (auto& copy : taken) copy = manager->GetFromPool(prefab);
        bool ok = true;
        // Compares the 45 pairs among ten copies; two equal pointers would mean that one copy was
        // handed out twice.
        for (int a = 0; a < 10; ++a)
            for (int b = a + 1; b < 10; ++b) ok = ok && taken[a] != nullptr && taken[a] != taken[b];
        distinct += ok;
        for (auto* copy : taken) manager->ReturnToPool(copy);
    }
    if (distinct != static_cast<long>(state.iterations())) state.SkipWithError("ten distinct copies were not in use at once");
    // A pass handles ten copies, so the item rate is per copy while the reported time is per ten.
    state.SetItemsProcessed(state.iterations() * 10);
    engine.Reset();
}
BENCHMARK(BM_PoolTakeTenReturnTen)->Unit(benchmark::kMicrosecond);

} // namespace
