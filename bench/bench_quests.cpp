// The game-event router: one kill routed to the current tasks of 50 active quests and to 100
// active achievements, each side over a copy of its list; beside it, the same hooks called in a
// bare loop over the same listeners.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "progression/achievements/achievement.h"
#include "progression/events/game_event_manager.h"
#include "progression/quests/qwest.h"

using namespace game;

namespace {

constexpr int QuestCount = 50;
constexpr int AchievementCount = 100;

// Stands in for a quest's current task. The override only counts, so the timed cost is mostly the
// delivery of the event, and it ignores its arguments, so the benchmarks can pass null entities.
class CountingTask : public BaseTask {
public:
    long kills = 0;
    void NpcKilledEvent(const Vector3&, Faction, HitEntity*, HitEntity*) override { ++kills; }
};

class CountingAchievement : public Achievement {
    COMPONENT(CountingAchievement)
public:
    long kills = 0;
    void NpcKilledEvent(const Vector3&, Faction, HitEntity*, HitEntity*) override { ++kills; }
};

// Fixture shared by both benchmarks. The raw pointers own nothing: each task is kept alive by its
// quest in ActiveQwests and each achievement by its game object, so none may be used after the
// engine reset in the destructor.
struct Router {
    GameEventManager* events = nullptr;
    std::vector<CountingTask*> tasks;
    std::vector<CountingAchievement*> achievements;

    Router() {
        Debug::SetConsoleEcho(false);
        Engine::Instance().Reset();
        PlayerPrefs::OpenInMemory();
        GameObject* object = GameObject::Create("GameEventManager");
        // Kept inactive until the achievements hang below it with their names set. Nothing here
        // fills activeAchievements, so the manager must find them itself once it is activated.
        object->SetActive(false);
        events = object->AddComponent<GameEventManager>();
        for (int i = 0; i < AchievementCount; ++i) {
            auto* achievement = GameObject::Create("Achievement", object->transform())->AddComponent<CountingAchievement>();
            achievement->achievementName = "Counting" + std::to_string(i);
            achievements.push_back(achievement);
        }
        object->SetActive(true);
        for (int i = 0; i < QuestCount; ++i) {
            auto task = std::make_shared<CountingTask>();
            tasks.push_back(task.get());
            auto quest = std::make_shared<Qwest>(std::vector<std::shared_ptr<BaseTask>>{task});
            quest->Name = "Quest" + std::to_string(i);
            events->ActiveQwests.push_back(quest);
            quest->Init();
        }
    }
    ~Router() {
        // The scene goes first, while the in-memory preferences are still open for whatever its
        // teardown touches.
        Engine::Instance().Reset();
        PlayerPrefs::Close();
    }
    // Whether every listener heard exactly `times` kills.
    bool AllCounted(long times) const {
        // Checked first because the counters alone would not show an active list of the wrong
        // size. The exact comparisons below then catch a kill delivered twice as well as one
        // missed.
        if (static_cast<int>(events->activeAchievements.size()) != AchievementCount) return false;
        for (const CountingTask* task : tasks)
            if (task->kills != times) return false;
        for (const CountingAchievement* achievement : achievements)
            if (achievement->kills != times) return false;
        return true;
    }
};

void BM_RouteOneKill(benchmark::State& state) {
    Router router;
    const Vector3 at(10, 0, 5);
    for (auto _ : state) router.events->Event->NpcKilledEvent(at, Faction::Gang, nullptr, nullptr);
    // Each run builds a new Router, so counters start at zero and must equal this run's
    // iterations.
    if (!router.AllCounted(static_cast<long>(state.iterations())))
        state.SkipWithError("a quest task or an achievement did not count every kill");
    // One item is one delivery to one listener: 1000 iterations give 150000 items.
    state.SetItemsProcessed(state.iterations() * (QuestCount + AchievementCount));
}
BENCHMARK(BM_RouteOneKill)->Unit(benchmark::kMicrosecond);

// The same hooks called directly, without the copies of the lists or the timed-quest check.
void BM_RouteOneKillBareLoop(benchmark::State& state) {
    Router router;
    const Vector3 at(10, 0, 5);
    // Both lists are gathered before timing, so the loop pays only for the virtual calls. The
    // count check also proves that GetCurrentTask returned each quest's counting task.
    std::vector<IEvent*> quests;
    for (const auto& quest : router.events->ActiveQwests) quests.push_back(quest->GetCurrentTask());
    std::vector<IEvent*> achievements;
    for (const Ref<Achievement>& achievement : router.events->activeAchievements) achievements.push_back(achievement.get());
    for (auto _ : state) {
        for (IEvent* listener : quests) listener->NpcKilledEvent(at, Faction::Gang, nullptr, nullptr);
        for (IEvent* listener : achievements) listener->NpcKilledEvent(at, Faction::Gang, nullptr, nullptr);
    }
    if (!router.AllCounted(static_cast<long>(state.iterations()))) state.SkipWithError("a listener did not count every kill");
    state.SetItemsProcessed(state.iterations() * (QuestCount + AchievementCount));
}
BENCHMARK(BM_RouteOneKillBareLoop)->Unit(benchmark::kMicrosecond);

} // namespace
