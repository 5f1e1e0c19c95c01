// Each task kind counts what it hears through the router and moves its quest on (next) or back.
#include <gtest/gtest.h>

#include "character/sensors/character_sensor.h"
#include "combat/registry/entity_manager.h"
#include "progression/search/search_process.h"
#include "tests/progression/quests/quest_fixture.h"
#include "vehicles_traffic/status/vehicle_status.h"
#include "vehicles_traffic/vehicles/drivable_vehicle.h"
#include "vehicles_traffic/vehicles/vehicle_details.h"

namespace {

using namespace game;
using platform::Vector3;

// Runs one quest at a time and feeds its current task the events it listens for: points reached,
// kills, pick-ups, combos and vehicles entered. Run writes the quest out, lets a new event manager
// read it back and starts that copy; Current then gives the live task, whose counters and status
// the test reads. Tasks built in a test are only templates, so checks have to go through the copy.
// Whether the quest is still active, and which task is current, shows if an event was counted.
class QuestTasksTest : public fixtures::QuestTest {
protected:
    // Starts a one-quest list and returns its read copy.
    std::shared_ptr<Qwest> Run(std::shared_ptr<Qwest> quest) {
        // Each call creates another event manager and points `events` at it, so a test that calls
        // Run repeatedly has to remove the previous one itself.
        Manager({quest});
        std::shared_ptr<Qwest> read = Read(quest->Name);
        // This has to be an EXPECT, because a gtest ASSERT returns without a value and cannot be
        // used in a function that returns one.
        EXPECT_TRUE(events->StartQwest(read));
        return read;
    }
    template <class T>
    T* Current(const std::shared_ptr<Qwest>& quest) {
        // Null when the current task is of another kind, which is why the tests assert the result
        // before using it.
        return dynamic_cast<T*>(quest->GetCurrentTask());
    }
    DrivableVehicle* Vehicle(VehicleList model) {
        GameObject* interior = GameObject::Create("Interior");
        interior->AddComponent<VehicleSpecific>()->Name = model;
        GameObject* car = GameObject::Create("Car");
        auto* vehicle = car->AddComponent<DrivableVehicle>();
        // The model name is not on the car itself but on a separate details object that the car
        // refers to; without this link there would be no model to match.
        vehicle->VehicleSpecificPrefab = interior->GetComponent<VehicleSpecific>();
        return vehicle;
    }
};

TEST_F(QuestTasksTest, AReachPointTaskPlacesItsPointAndEndsWhenItsOwnPointIsReached) {
    auto reach = Reach({12, 0, -4});
    reach->AdditionalPointRadius = 2.0f;
    auto quest = Run(Quest("Walk", {reach}));
    auto* task = Current<ReachPointTask>(quest);
    ASSERT_NE(task, nullptr);
    GameObject* point = task->Point();
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->transform()->position(), Vector3(12, 0, -4));
    // The extra radius of 2 comes on top of the template's size: 1 + 2 = 3 on each axis.
    EXPECT_EQ(point->transform()->localScale(), Vector3(3, 3, 3));
    EXPECT_EQ(point->GetComponent<QwestPoint>()->Task, task);
    EXPECT_EQ(quest->GetQwestTarget(), point->transform());

    events->Event->PointReachedEvent(Vector3::zero, nullptr);
    EXPECT_TRUE(Active("Walk")) << "a point of no task is not this task's";

    // The hero's sensor in its point: the event, then the point goes back to the pool.
    GameObject* sensor = GameObject::Create("CharacterSensor");
    auto* collider = sensor->AddComponent<SphereCollider>();
    sensor->AddComponent<CharacterSensor>();
    // The trigger is called directly, so no physics step is needed; the sensor component beside
    // the collider is what marks it as the hero's.
    point->GetComponent<QwestPoint>()->OnTriggerEnter(*collider);
    EXPECT_FALSE(Active("Walk"));
    EXPECT_FALSE(point->activeSelf());
    EXPECT_TRUE(quest->IsCompleted());
}

TEST_F(QuestTasksTest, ACollectTaskCountsItsOwnItemsAndStartsOverWhenTheHeroDies) {
    // A task in front of the collecting one gives the hero's death somewhere to send the quest
    // back to.
    auto before = Reach({1, 0, 1});
    auto collect = std::make_shared<CollectItemsTask>();
    collect->TaskText = "Collect";
    collect->InitialCountToCollect = 3;
    collect->PickupType = QwestPickupType::Case;
    collect->TargetFaction = Faction::Gang;
    collect->MarksCount = 2;
    auto quest = Run(Quest("Collect", {before, collect}));
    ReachCurrentPoint("Collect");
    auto* task = Current<CollectItemsTask>(quest);
    ASSERT_NE(task, nullptr);
    ASSERT_NE(task->SearchObject(), nullptr);
    EXPECT_EQ(task->SearchObject()->name, "SearchProcessing_CollectItemsTask");
    EXPECT_EQ(task->SearchObject()->GetComponents<SearchProcessing>().size(), 2u) << "items and NPCs";

    for (int i = 0; i < 3; ++i) events->NpcKilledEvent(Vector3(5, 0, 5), Faction::Gang, nullptr, nullptr);
    std::vector<QuestPickUp*> items(8);
    // Fills the array with the items now out of the pool and returns how many there are. Eight
    // slots leave room to notice more than the expected three, one for each kill.
    const int dropped = PoolManager::Instance().GetItemInUse<QuestPickUp>(std::span<QuestPickUp*>(items.data(), items.size()));
    ASSERT_EQ(dropped, 3);
    const Vector3 at = items[0]->transform()->position();
    EXPECT_NEAR(at.y, 1.0f, 1e-4f);
    EXPECT_LE((Vector3(at.x, 0, at.z) - Vector3(5, 0, 5)).magnitude(), 1.0f) << "within a unit of the kill";

    // Both the task and the kind must match: the first event has the right kind with another task,
    // the second the right task with another kind.
    events->Event->PickedQwestItemEvent(Vector3::zero, QwestPickupType::Case, before.get());
    events->Event->PickedQwestItemEvent(Vector3::zero, QwestPickupType::Phone, task);
    EXPECT_EQ(task->ItemsCollected(), 0) << "another task's item, or another kind, does not count";
    items[0]->TakePickUp();
    items[1]->TakePickUp();
    EXPECT_EQ(task->TaskStatus(), "Collect\nItem collected 2/3");

    events->PlayerDeadEvent(DethType::Drowing);
    EXPECT_EQ(task->ItemsCollected(), 0);
    EXPECT_EQ(quest->GetCurrentTask(), Read("Collect")->TasksList[0].get()) << "back to the task before";
    items[2]->TakePickUp();
    EXPECT_EQ(task->ItemsCollected(), 0) << "an item taken after the task ended no longer counts";
    ReachCurrentPoint("Collect");
    // The restarted count is 0, so the two items taken before the death are no help and three new
    // ones are needed.
    for (int i = 0; i < 3; ++i) events->NpcKilledEvent(Vector3(5, 0, 5), Faction::Gang, nullptr, nullptr);
    const int again = PoolManager::Instance().GetItemInUse<QuestPickUp>(std::span<QuestPickUp*>(items.data(), items.size()));
    // Items in use are filtered by the task they belong to, so that nothing else out of the pool
    // is taken.
    for (int i = 0; i < again; ++i)
        if (items[static_cast<std::size_t>(i)]->RelatedTask == task) items[static_cast<std::size_t>(i)]->TakePickUp();
    EXPECT_FALSE(Active("Collect"));
}

TEST_F(QuestTasksTest, AMassacreCountsTheHerosKillsButNotVehiclesAndUnblocksStartsWhenDone) {
    auto massacre = std::make_shared<MassacreTask>();
    massacre->TaskText = "Kill";
    massacre->RequiredVictimsCount = 3;
    auto quest = Run(Quest("Massacre", {massacre}));
    auto* task = Current<MassacreTask>(quest);
    ASSERT_NE(task, nullptr);
    EXPECT_TRUE(events->MassacreTaskActive);
    // While a massacre runs, no other quest can be selected; the flag checked above must be
    // cleared when it ends, or starts would stay blocked.
    EXPECT_FALSE(events->QwestSelectionAvailable());

    GameObject* person = GameObject::Create("Person");
    auto* victim = person->AddComponent<HitEntity>();
    GameObject* car = GameObject::Create("Car");
    auto* wreck = car->AddComponent<VehicleStatus>();
    EntityManager& registry = EntityManager::Instance();
    // The same victim is sent each time: the task counts kill events, not different victims. The
    // vehicle's event in between is skipped, which leaves 2 of 3.
    registry.PlayerKillEvent.Invoke(victim);
    registry.PlayerKillEvent.Invoke(wreck);
    registry.PlayerKillEvent.Invoke(victim);
    // The two spaces after "Killed" belong to the expected text.
    EXPECT_EQ(task->TaskStatus(), "Kill\nKilled  2/3") << "a vehicle's status is not a victim";
    events->PlayerDeadEvent(DethType::Shooting);
    EXPECT_EQ(task->Victims(), 2) << "dying does not reset the count";
    registry.PlayerKillEvent.Invoke(victim);
    EXPECT_FALSE(Active("Massacre"));
    EXPECT_FALSE(events->MassacreTaskActive);
    registry.PlayerKillEvent.Invoke(victim);
    // The count was cleared on completion, and this extra kill would have made it 1 if the task
    // were still listening.
    EXPECT_EQ(task->Victims(), 0) << "unsubscribed and reset";
}

TEST_F(QuestTasksTest, AComboTaskCountsCombosOfItsWeaponAndCompletesAtTheRequiredSize) {
    auto* combos = GameObject::Create("ComboManager")->AddComponent<ComboManager>();
    Frame();
    const struct {
        const char* name;
        bool weaponDependent;
        WeaponNameList required;
        WeaponNameList used;
        bool counts;
    } cases[] = {
        {"its weapon", true, WeaponNameList::Pistol, WeaponNameList::Pistol, true},
        {"another weapon", true, WeaponNameList::Pistol, WeaponNameList::Bat, false},
        {"any weapon on the weapon combo event", true, WeaponNameList::Any, WeaponNameList::Bat, true},
        {"the overall combo event", false, WeaponNameList::Pistol, WeaponNameList::Bat, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto combo = std::make_shared<ComboTask>();
        combo->TaskText = "Combo";
        combo->WeaponDependent = c.weaponDependent;
        combo->RequiredWeapon = c.required;
        combo->RequiredComboCount = 3;
        auto quest = Run(Quest(c.name, {combo}));
        auto* task = Current<ComboTask>(quest);
        ASSERT_NE(task, nullptr);
        // Which event the task listens to depends on WeaponDependent; the other one is kept at
        // hand to show that it is ignored.
        auto& source = c.weaponDependent ? combos->WeaponComboEvent : combos->OverallComboEvent;
        auto& other = c.weaponDependent ? combos->OverallComboEvent : combos->WeaponComboEvent;
        ComboManager::ComboInfo info;
        info.WeaponNameInList = c.used;
        // 5 is above the required 3, so the task would complete here if it heard the wrong event.
        info.ComboMultiplier = 5;
        other.Invoke(info);
        EXPECT_TRUE(Active(c.name)) << "the other event is not heard";
        // A combo of 2 is remembered as the best so far but does not finish the task. The 3 sent
        // afterwards does, as reaching the required size is enough.
        info.ComboMultiplier = 2;
        source.Invoke(info);
        EXPECT_EQ(task->MaxComboAchieved(), c.counts ? 2 : 0);
        info.ComboMultiplier = 3;
        source.Invoke(info);
        EXPECT_EQ(Active(c.name), !c.counts);
        // A case that does not count leaves its quest running, so it is failed before its manager
        // goes.
        if (Active(c.name)) events->QwestFailed(quest.get());
        // The next case makes its own manager, and this one must be gone at once so that it does
        // not hear the same combo events.
        Object::DestroyImmediate(events->gameObject());
    }
}

TEST_F(QuestTasksTest, ACounterTaskLoopsBackUntilPassedItsCount) {
    auto first = Reach({1, 0, 0});
    auto second = Reach({2, 0, 0});
    auto counter = std::make_shared<CounterTask>();
    counter->TaskChecksCount = 3;
    counter->ReturnTask = first;
    auto last = Reach({3, 0, 0});
    auto quest = Run(Quest("Loop", {first, second, counter, last}));
    // Starts at 1 because the first task is already running when the loop begins.
    int firstRuns = 1;
    // Each round takes two reaches. After the second and the fourth the counter sends the quest
    // back to the first task, and after the sixth, its third check, it lets the quest go on. The
    // limit of 20 stops a loop that never ends.
    for (int step = 0; step < 20 && quest->GetCurrentTask() != Read("Loop")->TasksList[3].get(); ++step) {
        ReachCurrentPoint("Loop");
        if (quest->GetCurrentTask() == Read("Loop")->TasksList[0].get()) ++firstRuns;
    }
    EXPECT_EQ(firstRuns, 3) << "the two tasks are done three times in all";
    EXPECT_EQ(quest->GetCurrentTask(), Read("Loop")->TasksList[3].get());
}

TEST_F(QuestTasksTest, AStealTaskEndsInAMatchingVehicleAndADriveStartedOnFootGoesBack) {
    auto steal = std::make_shared<StealAVehicleTask>();
    steal->SpecificVehicleName = VehicleList::Taxi;
    steal->countVisualMarks = 2;
    auto drive = std::make_shared<DriveToPointTask>();
    drive->PointPosition = Vector3(50, 0, 0);
    auto quest = Run(Quest("Ride", {steal, drive}));
    auto* task = Current<StealAVehicleTask>(quest);
    ASSERT_NE(task, nullptr);
    Ref<GameObject> search = task->SearchObject();
    ASSERT_TRUE(search);

    events->GetIntoVehicleEvent(Vehicle(VehicleList::Jeep));
    EXPECT_EQ(quest->GetCurrentTask(), task) << "another model";
    // Stepping out of a vehicle arrives as the same event with null and must not be taken for a
    // match.
    events->GetIntoVehicleEvent(nullptr);
    EXPECT_EQ(quest->GetCurrentTask(), task);
    // The hero is not driving when the drive starts: back to the steal at once.
    events->GetIntoVehicleEvent(Vehicle(VehicleList::Taxi));
    EXPECT_EQ(quest->GetCurrentTask(), task);
    EXPECT_TRUE(Active("Ride"));
    // A frame passes before the search is checked, so that the object seen belongs to the
    // restarted task and not to the one just ended.
    Frame();
    EXPECT_TRUE(static_cast<bool>(task->SearchObject())) << "a new search for the new try";
}

TEST_F(QuestTasksTest, VehiclesMatchByModelAndKind) {
    // None asks for no particular model and Any for no particular kind, and both conditions have
    // to hold. The jeep made here counts as a car, so asking for a tank refuses it even with the
    // model left open.
    const struct {
        VehicleList asked;
        VehicleType kind;
        VehicleList model;
        bool matches;
    } cases[] = {
        {VehicleList::None, VehicleType::Any, VehicleList::Jeep, true},
        {VehicleList::Taxi, VehicleType::Any, VehicleList::Taxi, true},
        {VehicleList::Taxi, VehicleType::Any, VehicleList::Jeep, false},
        {VehicleList::None, VehicleType::Car, VehicleList::Jeep, true},
        {VehicleList::None, VehicleType::Tank, VehicleList::Jeep, false},
    };
    for (const auto& c : cases) EXPECT_EQ(VehicleMatches(Vehicle(c.model), c.asked, c.kind), c.matches);
    // With no vehicle there is no match, even when neither model nor kind is restricted.
    EXPECT_FALSE(VehicleMatches(nullptr, VehicleList::None, VehicleType::Any));
}

} // namespace
