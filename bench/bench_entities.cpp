// The entity registry under fire: 200 registered NPC statuses each take one hit per fixed
// step, every hit running the area alarm (its faction rules, its throttle per disturber and
// the search of the registry), beside the same hits on bare entities without an alarm.
#include <benchmark/benchmark.h>

#include <vector>

#include "character/factions/factions_manager.h"
#include "combat/npc/base_npc.h"
#include "combat/npc/controllers/smart_humanoid_controller.h"
#include "combat/npc/humanoid_status_npc.h"
#include "combat/npc/npc_links.h"
#include "combat/registry/entity_manager.h"
#include "core/pool/pool_manager.h"

using namespace game;

namespace {

constexpr int EntityCount = 200;
constexpr int DisturberCount = 8;

// One counter is shared by the whole crowd and subscribed by address, so it must outlive the
// entities; both benchmarks keep it as a local and reset the engine before it goes out of scope.
struct HitCounter {
    long hits = 0;
    void OnHit(HitEntity*) { ++hits; }
};

// A block of 200 people of three factions on a 20 m grid, a faction table and a pool with the
// fighting controller the alarm switches them to.
std::vector<HumanoidStatusNPC*> BuildCrowd(HitCounter& counter) {
    GameObject::Create("PoolManager")->AddComponent<PoolManager>();
    GameObject* factionsObject = GameObject::Create("Factions");
    // The object stays inactive while the relations list is filled and is activated afterwards, so
    // the manager does not come alive with an empty table.
    factionsObject->SetActive(false);
    auto* factions = factionsObject->AddComponent<FactionsManager>();
    factions->NpcRelationsList = {{Faction::Police, Faction::Police, Relations::Friendly},
                                  {Faction::Police, Faction::Civilian, Relations::Friendly},
                                  {Faction::Gang, Faction::Gang, Relations::Friendly},
                                  {Faction::Gang, Faction::Police, Relations::Hostile}};
    factionsObject->SetActive(true);
    auto* smart = SceneManager::GetActiveScene().CreateTemplate("Smart")->AddComponent<SmartHumanoidController>();
    const Faction kinds[] = {Faction::Civilian, Faction::Gang, Faction::Police};
    std::vector<HumanoidStatusNPC*> crowd;
    for (int i = 0; i < EntityCount; ++i) {
        GameObject* object = GameObject::Create("Npc");
        // Twenty columns by ten rows at 5 m spacing, so x runs from 0 to 95 and z from 0 to 45; i
        // = 47 lands in column 7, row 2, at (35, 0, 10).
        object->transform()->set_position(Vector3(static_cast<float>(i % 20) * 5.0f, 0, static_cast<float>(i / 20) * 5.0f));
        auto* links = object->AddComponent<SpecificNPCLinks>();
        // Indices 0, 7, 14 up to 196 are cowards, 29 of the 200; the other 171 are neutral.
        links->SmartActionType = i % 7 == 0 ? ActionType::Coward : ActionType::Neutral;
        auto* root = object->AddComponent<BaseNPC>();
        root->SpecificNpcLinks = links;
        // Every NPC's table points at the same template component, not at a controller of its own.
        root->Controllers = {{BaseNPC::NPCControllerType::Smart, smart}};
        auto* status = object->AddComponent<HumanoidStatusNPC>();
        status->Faction = kinds[i % 3];
        // Status and root refer to each other, and both links are in place before the status is
        // initialised.
        status->BaseNPC = root;
        root->StatusNpc = status;
        status->Initialization(true);
        status->OnHitEvent.Subscribe(&counter, &HitCounter::OnHit);
        crowd.push_back(status);
    }
    // One frame before the timing, so that first-frame work does not count towards the measured
    // steps.
    Engine::Instance().Frame(0.02f);
    return crowd;
}

void BM_EntitiesHitWithAlarm(benchmark::State& state) {
    Debug::SetConsoleEcho(false);
    Engine& engine = Engine::Instance();
    engine.Reset();
    HitCounter counter;
    std::vector<HumanoidStatusNPC*> crowd = BuildCrowd(counter);
    std::vector<HitEntity*> disturbers;
    for (int i = 0; i < DisturberCount; ++i) {
        auto* disturber = GameObject::Create("Disturber")->AddComponent<HitEntity>();
        // Even indices are Rednecks, a faction the relations table has no entry for, and odd ones
        // Gang, so the alarm's rules meet both listed and unlisted pairs.
        disturber->Faction = i % 2 ? Faction::Gang : Faction::Rednecks;
        disturbers.push_back(disturber);
    }
    long steps = 0;
    for (auto _ : state) {
        for (int i = 0; i < EntityCount; ++i) {
            HumanoidStatusNPC* npc = crowd[static_cast<size_t>(i)];
            // An NPC meets the same disturber on every step, and each disturber hits 25 NPCs a
            // step, which is what exercises the throttle per disturber.
            npc->OnHit(DamageType::Bullet, disturbers[static_cast<size_t>(i % DisturberCount)], 0.01f,
                       npc->transform()->position(), Vector3::forward);
            // Health is set up again below 10, since the iteration count is open-ended and the
            // small hits would otherwise add up over a long run.
            if (npc->Health.Current < 10.0f) npc->Health.Setup();
        }
        engine.Frame(0.02f);   // one fixed step: the statuses' and NPCs' slow updates, the physics
        ++steps;
    }
    // Each step owes exactly 200 events, so 1000 steps must give 200000; a shortfall means the
    // timing covered less work than it claims.
    if (counter.hits != steps * EntityCount) state.SkipWithError("not every entity took its hit");
    int alarmed = 0;
    // Counted once after the loop and before the reset, while the crowd's pointers are still
    // valid; zero would mean that the run never showed the alarm's effect.
    for (HumanoidStatusNPC* npc : crowd)
        if (npc->BaseNPC->CurrentControllerType() == BaseNPC::NPCControllerType::Smart) ++alarmed;
    if (alarmed == 0) state.SkipWithError("the alarm turned nobody");
    state.counters["alarmed"] = alarmed;
    state.SetItemsProcessed(state.iterations() * EntityCount);
    engine.Reset();
}
BENCHMARK(BM_EntitiesHitWithAlarm)->Unit(benchmark::kMicrosecond);

// The peer: the same 200 hits per step on bare entities, no alarm, no NPC components.
void BM_EntitiesHitBare(benchmark::State& state) {
    Debug::SetConsoleEcho(false);
    Engine& engine = Engine::Instance();
    engine.Reset();
    HitCounter counter;
    std::vector<HitEntity*> crowd;
    for (int i = 0; i < EntityCount; ++i) {
        auto* entity = GameObject::Create("Entity")->AddComponent<HitEntity>();
        entity->Initialization(true);
        entity->OnHitEvent.Subscribe(&counter, &HitCounter::OnHit);
        crowd.push_back(entity);
    }
    // A single disturber with no faction assigned serves for all the hits, as no alarm is there to
    // tell disturbers apart.
    auto* disturber = GameObject::Create("Disturber")->AddComponent<HitEntity>();
    engine.Frame(0.02f);
    long steps = 0;
    for (auto _ : state) {
        for (HitEntity* entity : crowd) {
            entity->OnHit(DamageType::Bullet, disturber, 0.01f, Vector3::zero, Vector3::forward);
            // The same health rule as in the alarm benchmark, so both loops carry its cost.
            if (entity->Health.Current < 10.0f) entity->Health.Setup();
        }
        engine.Frame(0.02f);
        ++steps;
    }
    if (counter.hits != steps * EntityCount) state.SkipWithError("not every entity took its hit");
    state.SetItemsProcessed(state.iterations() * EntityCount);
    engine.Reset();
}
BENCHMARK(BM_EntitiesHitBare)->Unit(benchmark::kMicrosecond);

} // namespace
