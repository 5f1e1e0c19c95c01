// Navigation costs on a 200 m by 200 m block of city: one frame of 100 crowd agents
// crossing it, the bake of its mesh, and re-carving a moving obstacle.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/navigation/navigation.h"
#include "platform/platform.h"

using namespace platform;

namespace {

constexpr float kHalf = 100.0f;

GameObject* Box(const std::string& name, const Vector3& position, const Vector3& size) {
    GameObject* go = GameObject::Create(name);
    go->transform()->set_position(position);
    go->AddComponent<NavMeshSource>()->size = size;
    return go;
}

// Ground of 200 m x 200 m with 7 x 7 buildings of 16 m, streets of 9 m between them.
void BuildBlock() {
    Box("Ground", Vector3(0, -0.5f, 0), Vector3(2 * kHalf, 1, 2 * kHalf));
    for (int i = -3; i <= 3; ++i)
        for (int j = -3; j <= 3; ++j)
            Box("Building", Vector3(25.0f * static_cast<float>(i), 5, 25.0f * static_cast<float>(j)),
                Vector3(16, 10, 16));
}

void BM_CrowdFrame100Agents(benchmark::State& state) {
    Debug::SetConsoleEcho(false);
    Engine& engine = Engine::Instance();
    engine.Reset();
    BuildBlock();
    const int count = 100;
    std::vector<NavMeshAgent*> agents;
    std::vector<float> side(count, 1.0f);
    for (int i = 0; i < count; ++i) {
        // Along the west edge, in the streets and across the buildings' ends alike.
        const float z = -kHalf + 5.0f + 1.9f * static_cast<float>(i);
        GameObject* go = GameObject::Create("Walker");
        go->transform()->set_position(Vector3(-kHalf + 3.0f, 0, z));
        auto* agent = go->AddComponent<NavMeshAgent>();
        agent->SetDestination(Vector3(kHalf - 3.0f, 0, -z));
        agents.push_back(agent);
    }
    engine.Frame(0.02f);
    int arrivals = 0;
    double walked = 0.0;
    std::vector<Vector3> last;
    for (NavMeshAgent* agent : agents) last.push_back(agent->nextPosition());
    for (auto _ : state) {
        engine.Frame(0.02f);
        state.PauseTiming();
        for (int i = 0; i < count; ++i) {
            const Vector3 p = agents[static_cast<size_t>(i)]->nextPosition();
            walked += Vector3::Distance(p, last[static_cast<size_t>(i)]);
            last[static_cast<size_t>(i)] = p;
        }
        // Whoever arrived crosses back.
        for (int i = 0; i < count; ++i) {
            NavMeshAgent* agent = agents[static_cast<size_t>(i)];
            if (agent->hasPath() || agent->pathPending()) continue;
            side[static_cast<size_t>(i)] = -side[static_cast<size_t>(i)];
            const Vector3 p = agent->nextPosition();
            agent->SetDestination(Vector3(side[static_cast<size_t>(i)] * (kHalf - 3.0f), 0, -p.z));
            ++arrivals;
        }
        state.ResumeTiming();
    }
    state.counters["agents"] = count;
    state.counters["arrivals"] = arrivals;
    state.counters["m_per_agent"] = walked / count;   // metres walked, to show they keep moving
    if (walked / count < 1.0) state.SkipWithError("the agents did not walk");
    engine.Reset();
}
BENCHMARK(BM_CrowdFrame100Agents)->Unit(benchmark::kMicrosecond)->Iterations(5000);

// The argument is the cell size in centimetres: 0 for the default (a third of the agent's
// radius, 17 cm), 50 for the demo city's cells.
void BM_Bake200m(benchmark::State& state) {
    Debug::SetConsoleEcho(false);
    Engine& engine = Engine::Instance();
    engine.Reset();
    BuildBlock();
    auto& world = SceneManager::GetActiveScene().Service<NavMeshWorld>();
    NavMeshBuildSettings settings;
    settings.voxelSize = static_cast<float>(state.range(0)) / 100.0f;
    if (settings.voxelSize > 0.3f) settings.cellHeight = 0.2f;
    for (auto _ : state) benchmark::DoNotOptimize(world.Build(settings));
    if (world.data() == nullptr || world.data()->polygonCount() == 0) {
        state.SkipWithError("the bake gave no mesh");
        engine.Reset();
        return;
    }
    // A street connects the block's opposite corners.
    NavMeshPath path;
    if (!NavMesh::CalculatePath(Vector3(-kHalf + 3, 0, -kHalf + 3), Vector3(kHalf - 3, 0, kHalf - 3), NavMesh::AllAreas, path) ||
        path.status != NavMeshPathStatus::PathComplete)
        state.SkipWithError("the baked mesh does not connect the block's corners");
    state.counters["tiles"] = world.data()->tileCount();
    state.counters["polygons"] = world.data()->polygonCount();
    engine.Reset();
}
BENCHMARK(BM_Bake200m)->ArgName("cell_cm")->Arg(0)->Arg(50)->Unit(benchmark::kMillisecond);

// A car-sized carving obstacle moved by 2 m each frame (re-carved every time), with the
// frame's tile rebuilds.
void BM_RecarveMovingObstacle(benchmark::State& state) {
    Debug::SetConsoleEcho(false);
    Engine& engine = Engine::Instance();
    engine.Reset();
    BuildBlock();
    GameObject* car = GameObject::Create("Car");
    car->transform()->set_position(Vector3(12.5f, 0.9f, 0));
    auto* obstacle = car->AddComponent<NavMeshObstacle>();
    obstacle->size = Vector3(1.8f, 1.2f, 4.2f);
    obstacle->carving = true;
    obstacle->carveOnlyStationary = false;
    engine.Frame(0.02f);
    auto& world = SceneManager::GetActiveScene().Service<NavMeshWorld>();
    float z = 0.0f;
    long recarved = 0;
    for (auto _ : state) {
        z = z > 60.0f ? -60.0f : z + 2.0f;
        car->transform()->set_position(Vector3(12.5f, 0.9f, z));
        const int before = world.shapeSerial();
        engine.Frame(0.02f);
        recarved += world.shapeSerial() != before;
    }
    // Every frame moved the obstacle by 2 m, so every frame must have changed the mesh.
    state.counters["recarved/frame"] = static_cast<double>(recarved) / static_cast<double>(state.iterations());
    if (!obstacle->isCarved() || recarved != static_cast<long>(state.iterations()))
        state.SkipWithError("the moving obstacle was not re-carved every frame");
    engine.Reset();
}
BENCHMARK(BM_RecarveMovingObstacle)->Unit(benchmark::kMicrosecond);

} // namespace
