#pragma once
// A small quest scene: the pool, the game-event manager with its start-point, point and vehicle
// point templates and a quest item template, the countdown, the player's values, the message
// log and a hero the start points can see. Quest lists are written in the test as nodes would
// write them, or as JSON text.
#include <memory>
#include <string>
#include <vector>

#include "character/hero/player.h"
#include "character/hero/player_manager.h"
#include "core/pool/pool_manager.h"
#include "progression/events/game_event_manager.h"
#include "progression/pickups/quest_pick_up.h"
#include "progression/player_info/player_info_manager.h"
#include "progression/quests/quest_tasks.h"
#include "progression/quests/qwest.h"
#include "progression/quests/qwest_list.h"
#include "progression/quests/qwest_profile.h"
#include "progression/quests/qwest_timer_manager.h"
#include "progression/quests/qwest_world_objects.h"
#include "tests/fixtures/engine_fixture.h"

namespace fixtures {

class QuestTest : public EngineTest {
protected:
    using Qwest = game::Qwest;

    void SetUp() override {
        EngineTest::SetUp();
        using namespace platform;
        GameObject::Create("PoolManager")->AddComponent<game::PoolManager>();
        info = GameObject::Create("PlayerInfo")->AddComponent<game::PlayerInfoManager>();
        GameObject* heroObject = GameObject::Create("Hero");
        hero = heroObject->AddComponent<game::Player>();
        players = GameObject::Create("PlayerManager")->AddComponent<game::PlayerManager>();
        players->Player = hero;
        players->DefaulPlayer = hero;
        timer = GameObject::Create("QwestTimerManager")->AddComponent<game::QwestTimerManager>();
        timerText = GameObject::Create("Timer")->AddComponent<Text>();
        timer->TimerText = timerText;

        Scene& scene = SceneManager::GetActiveScene();
        startTemplate = Trigger(scene, "QwestStart");
        startTemplate->AddComponent<game::QwestStart>();
        pointTemplate = Trigger(scene, "QwestPoint");
        pointTemplate->AddComponent<game::QwestPoint>();
        vehiclePointTemplate = Trigger(scene, "QwestVehiclePoint");
        vehiclePointTemplate->AddComponent<game::QwestVehiclePoint>();
        auto* item = Trigger(scene, "QuestItem")->AddComponent<game::QuestPickUp>();
        item->PickupType = game::QwestPickupType::Case;
        itemTemplate = item;
    }

    static platform::GameObject* Trigger(platform::Scene& scene, const char* name) {
        platform::GameObject* point = scene.CreateTemplate(name);
        auto* sphere = point->AddComponent<platform::SphereCollider>();
        sphere->set_radius(1.0f);
        sphere->set_isTrigger(true);
        return point;
    }

    // The manager woken on this quest list (the tool's text of `quests`).
    game::GameEventManager* Manager(const std::vector<std::shared_ptr<Qwest>>& quests) { return Manager(game::QwestList::Write(quests)); }
    game::GameEventManager* Manager(const std::string& list) {
        platform::GameObject* object = platform::GameObject::Create("GameEventManager");
        object->SetActive(false);
        events = object->AddComponent<game::GameEventManager>();
        events->SerializedQwests = list;
        events->QwestStartPrefab = startTemplate;
        events->QwestPointPrefab = pointTemplate;
        events->QwestVehiclePointPrefab = vehiclePointTemplate;
        events->questPickUps.emplace_back(itemTemplate);
        object->SetActive(true);
        return events;
    }

    // A quest of these tasks, linked one after the other.
    static std::shared_ptr<Qwest> Quest(const std::string& name, std::vector<std::shared_ptr<game::BaseTask>> tasks) {
        for (std::size_t i = 1; i < tasks.size(); ++i) {
            tasks[i - 1]->NextTask = tasks[i];
            tasks[i]->PrevTask = tasks[i - 1];
        }
        auto quest = std::make_shared<Qwest>(tasks);
        quest->Name = name;
        quest->QwestTitle = name;
        return quest;
    }
    static void Child(const std::shared_ptr<Qwest>& parent, const std::shared_ptr<Qwest>& child) {
        parent->QwestTree.push_back(child);
        child->ParentQwest = parent;
    }
    static std::shared_ptr<game::ReachPointTask> Reach(const platform::Vector3& at) {
        auto task = std::make_shared<game::ReachPointTask>();
        task->PointPosition = at;
        return task;
    }

    // The manager's copy of a quest read from the list.
    std::shared_ptr<Qwest> Read(const std::string& name) const { return events->FindQwest(name); }
    bool Available(const std::string& name) const {
        for (const auto& q : events->availableQwests)
            if (q->Name == name) return true;
        return false;
    }
    bool Active(const std::string& name) const { return events->IsCurrentQuestActive(name) != nullptr; }
    // Reaches the current target of an active quest's reach-point task, as its point would.
    void ReachCurrentPoint(const std::string& name) {
        Qwest* quest = events->IsCurrentQuestActive(name);
        ASSERT_NE(quest, nullptr) << name;
        events->Event->PointReachedEvent(platform::Vector3::zero, quest->GetCurrentTask());
    }

    game::PlayerInfoManager* info = nullptr;
    game::Player* hero = nullptr;
    game::PlayerManager* players = nullptr;
    game::QwestTimerManager* timer = nullptr;
    platform::Text* timerText = nullptr;
    game::GameEventManager* events = nullptr;
    platform::GameObject* startTemplate = nullptr;
    platform::GameObject* pointTemplate = nullptr;
    platform::GameObject* vehiclePointTemplate = nullptr;
    game::QuestPickUp* itemTemplate = nullptr;
};

} // namespace fixtures
