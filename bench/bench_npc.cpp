// One game frame of the demo city ("Game") with 50 gang members fighting the hero: they chase
// him over the city's navigation mesh, aim and shoot; side by side with the same city frame
// without them. The counters give the shares of navigation (the crowd of path agents), physics
// and animation in the fighters' frame; the benchmark checks that the fighters came nearer
// the hero, and reports an error when the fighters' frame (the mean over its run) is above 2 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "bench/game_start.h"
#include "character/hero/player.h"
#include "character/hero/player_manager.h"
#include "combat/npc/controllers/smart_humanoid_controller.h"
#include "combat/npc/humanoid_npc.h"
#include "content/city/city_places.h"
#include "content/layers.h"
#include "content/scenes.h"
#include "core/game.h"
#include "core/pool/pool_manager.h"
#include "platform/frame/module_profiler.h"
#include "platform/animation/animation_module.h"
#include "platform/navigation/navigation_module.h"
#include "platform/physics/physics_module.h"

namespace {

using namespace game;
namespace city = content::city;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFighters = 50;
constexpr int kGreetingFrames = 10;
constexpr double kMaxFighterFrameSeconds = 2.0e-3;   // the city's frame with the fighters
constexpr long kMinBoundFrames = 60;                  // the shortest run the bound is taken on

// The city as `city` starts it, unloaded again when the benchmark ends (a scene left loaded
// would be torn down only by the process's exit, after statics it uses are gone).
struct City {
    Player* hero = nullptr;
    City() {
        Debug::SetConsoleEcho(false);
        Engine::Instance().Reset();
        SceneManager::ClearRegistry();
        content::RegisterLayersAndTags();
        content::RegisterScenes();
        SceneManager::LoadScene("Game");
        // The greeting's bonus taken as `city` takes it: behind its panel the game stands paused.
        if (!bench::PlayGameStart(kGreetingFrames, kFrame)) return;
        PlayerManager* players = PlayerManager::Instance();
        hero = players ? players->Player.get() : nullptr;
        if (hero) hero->Immortal = true;   // the fight goes on for the whole run
    }
    ~City() {
        CrossPlatformInputManager::Reset();
        Engine::Instance().Reset();
        SceneManager::ClearRegistry();
    }
};

// 50 gang members up the avenue x = 0, 25 to 45 m north of the hero, each fighting him.
std::vector<HumanoidNPC*> Fighters(Player* hero) {
    std::vector<HumanoidNPC*> fighters;
    GameObject* gangster = SceneManager::GetActiveScene().FindTemplate("GangMember");
    if (!gangster || !hero) return fighters;
    const float columns[] = {-5.5f, -3.0f, 0.0f, 3.0f, 5.5f};
    for (int i = 0; i < kFighters; ++i) {
        const Vector3 at(columns[i % 5], 0.15f, city::SpawnPoint.z + 25.0f + 2.0f * static_cast<float>(i / 5));
        GameObject* copy = PoolManager::Instance().GetFromPool(gangster, at, Quaternion::Euler(0, 180, 0));
        auto* npc = copy ? copy->GetComponent<HumanoidNPC>() : nullptr;
        if (!npc) continue;
        if (auto* smart = dynamic_cast<SmartHumanoidController*>(npc->ChangeController(BaseNPC::NPCControllerType::Smart)))
            smart->AddPersonalTarget(hero);
        fighters.push_back(npc);
    }
    return fighters;
}

double DistanceSum(const std::vector<HumanoidNPC*>& fighters, const Player* hero) {
    double sum = 0.0;
    for (const HumanoidNPC* npc : fighters)
        sum += Vector3::Distance(npc->transform()->position(), hero->transform()->position());
    return sum;
}

void BM_CityFrameWithFiftyFighters(benchmark::State& state) {
    City loaded;
    Player* hero = loaded.hero;
    std::vector<HumanoidNPC*> fighters = Fighters(hero);
    if (!hero || fighters.size() != static_cast<size_t>(kFighters)) {
        state.SkipWithError("the city has no hero or no gang template");
        return;
    }
    Engine& engine = Engine::Instance();
    engine.RunFrames(30, kFrame);   // they see him and set off
    const double before = DistanceSum(fighters, hero);
    ModuleProfiler::Reset();
    ModuleProfiler::SetEnabled(true);
    long frames = 0;
    const auto started = std::chrono::steady_clock::now();
    for (auto _ : state) {
        engine.Frame(kFrame);
        ++frames;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    ModuleProfiler::SetEnabled(false);
    const double after = DistanceSum(fighters, hero);
    const bool cameNearer = after < before;
    if (!cameNearer) state.SkipWithError("the fighters did not come nearer the hero");
    const double navigation = ModuleProfiler::Seconds(&NavigationModule::Instance());
    state.counters["fighters"] = static_cast<double>(fighters.size());
    state.counters["nearer_m"] = (before - after) / static_cast<double>(fighters.size());
    if (frames > 0) {
        const double perFrame = 1e6 / static_cast<double>(frames);
        state.counters["navigation_us"] = navigation * perFrame;
        state.counters["physics_us"] = ModuleProfiler::Seconds(&PhysicsModule::Instance()) * perFrame;
        state.counters["animation_us"] = ModuleProfiler::Seconds(&AnimationModule::Instance()) * perFrame;
        state.counters["modules_us"] = ModuleProfiler::Total() * perFrame;
        const double frame = seconds / static_cast<double>(frames);
        state.counters["frame_ms"] = frame * 1e3;
        // The bound is a mean over a run long enough to mean something: Google Benchmark's
        // first look at the benchmark runs a single frame, and an error there would end it.
        if (cameNearer && frames >= kMinBoundFrames && frame > kMaxFighterFrameSeconds) {
            const std::string over = "the frame with 50 fighters is " + std::to_string(frame * 1e3) + " ms, above 2 ms";
            state.SkipWithError(over.c_str());
        }
    }
}
BENCHMARK(BM_CityFrameWithFiftyFighters)->Unit(benchmark::kMicrosecond);

// The peer: the same city frame without the fighters.
void BM_CityFrameWithoutFighters(benchmark::State& state) {
    City loaded;
    Player* hero = loaded.hero;
    if (!hero) {
        state.SkipWithError("the city has no hero");
        return;
    }
    Engine& engine = Engine::Instance();
    engine.RunFrames(30, kFrame);
    long frames = 0;
    for (auto _ : state) {
        engine.Frame(kFrame);
        ++frames;
    }
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["bound_ms"] = kMaxFighterFrameSeconds * 1e3;
}
BENCHMARK(BM_CityFrameWithoutFighters)->Unit(benchmark::kMicrosecond);

} // namespace
