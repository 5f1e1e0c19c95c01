// Achievements count the events they hear, complete once, and keep their state in the store
// across a new game scene.
#include <gtest/gtest.h>

#include <functional>

#include "progression/achievements/achievement_kinds.h"
#include "progression/achievements/suicide_achievment.h"
#include "progression/items/game_item.h"
#include "progression/quests/qwest_complete_panel.h"
#include "tests/progression/quests/quest_fixture.h"
#include "ui/shop/shop_manager.h"
#include "vehicles_traffic/status/vehicle_status.h"
#include "vehicles_traffic/vehicles/drivable_vehicle.h"
#include "vehicles_traffic/vehicles/vehicle_details.h"

namespace {

using namespace game;
using platform::Vector3;

// Managers are made on demand by With, which stores the new one in the inherited `events`. Tests
// that need several destroy the current one first, so an event is not heard by two managers and
// the helpers below refer to the live one.
class AchievementsTest : public fixtures::QuestTest {
protected:
    // A manager with one achievement of kind T under it, set up by `configure` before it wakes.
    template <class T>
    T* With(const std::function<void(T&)>& configure = {}, bool reset = false) {
        GameObject* object = GameObject::Create("GameEventManager");
        // Components on an inactive object do not wake, so the reset flag, the child achievement
        // and its settings are all in place when SetActive(true) wakes them together.
        object->SetActive(false);
        events = object->AddComponent<GameEventManager>();
        events->AchievmentsReset = reset;
        GameObject* child = GameObject::Create("Achievement", object->transform());
        auto* achievement = child->AddComponent<T>();
        // The name is fixed, and the pop-up test expects to read it back.
        achievement->achievementName = "Test";
        if (configure) configure(*achievement);
        object->SetActive(true);
        return achievement;
    }
    // Compares by identity. An achievement that is done is no longer in the list, so this tells
    // whether it still hears events.
    bool IsActive(Achievement* achievement) const {
        for (const Ref<Achievement>& active : events->activeAchievements)
            if (active.get() == achievement) return true;
        return false;
    }
    // The model is not stored on the vehicle but on a separate interior object that the vehicle
    // refers to, so both are needed. A new car is made on each call, so two calls with one model
    // give two different cars.
    DrivableVehicle* Vehicle(VehicleList model) {
        GameObject* interior = GameObject::Create("Interior");
        interior->AddComponent<VehicleSpecific>()->Name = model;
        auto* vehicle = GameObject::Create("Car")->AddComponent<DrivableVehicle>();
        vehicle->VehicleSpecificPrefab = interior->GetComponent<VehicleSpecific>();
        return vehicle;
    }
};

TEST_F(AchievementsTest, EachKindCountsItsEventsAndCompletesAtItsTarget) {
    HitEntity* heroEntity = GameObject::Create("HeroBody")->AddComponent<HitEntity>();
    heroEntity->Faction = Faction::Player;
    HitEntity* npc = GameObject::Create("Npc")->AddComponent<HitEntity>();
    npc->Faction = Faction::Gang;
    HitEntity* person = GameObject::Create("Person")->AddComponent<HitEntity>();
    VehicleStatus* wreck = GameObject::Create("Wreck")->AddComponent<VehicleStatus>();
    // One row describes one kind of achievement. The lambdas run later, in the loop, and reach
    // `events` through the fixture, so they talk to the manager that `make` has just created
    // rather than to one that existed when the table was built.
    const struct {
        const char* name;
        std::function<Achievement*()> make;
        std::function<void()> counted;      // one event that counts
        std::function<void()> ignored;      // one that does not
        int eventsToComplete;               // counted events until it completes
        int target;
    } cases[] = {
        {"kills by the hero", [&] { return With<KillAchievement>(); },
         [&] { events->NpcKilledEvent(Vector3::zero, Faction::Gang, person, heroEntity); },
         [&] {
             // The arguments end with the victim and the killer. The first kill is by an npc; the
             // second is by the hero, but its victim is a vehicle, so neither counts.
             events->NpcKilledEvent(Vector3::zero, Faction::Gang, person, npc);
             events->NpcKilledEvent(Vector3::zero, Faction::Gang, wreck, heroEntity);
         },
         50, 50},
        {"deaths: the one after the 20th", [&] { return With<DieAchievment>(); },
         [&] { events->PlayerDeadEvent(DethType::Falling); }, [] {}, 21, 20},
        {"levels: the level-up after the 20th", [&] { return With<GetLevellAchievement>(); },
         [&, level = 1]() mutable { events->GetLevelEvent(++level > 20 ? 20 : level); },
         [] {}, 20, 20},
        {"purchases", [&] { return With<GetStoreAchievement>(); }, [&] { events->Event->GetShopEvent(); }, [] {}, 10, 10},
        {"causes of death, each once", [&] {
             return With<SuicideAchievment>([](SuicideAchievment& a) {
                 a.deathYouNeed = {DethType::Drowing, DethType::Explosion, DethType::CarAccident};
             });
         },
         [&, k = 0]() mutable {
             // The counter walks through the list, so the three counted events bring three
             // different causes. The extra event after completion starts again with the first.
             const DethType causes[] = {DethType::Drowing, DethType::Explosion, DethType::CarAccident};
             events->PlayerDeadEvent(causes[k++ % 3]);
         },
         [&] {
             // This cause is not in the list of needed ones.
             events->PlayerDeadEvent(DethType::Shooting);
         },
         3, 3},
        {"stolen models", [&] {
             return With<CarThiefAchievement>([](CarThiefAchievement& a) { a.carsYouNeed = {VehicleList::Jeep, VehicleList::Taxi}; });
         },
         [&, k = 0]() mutable { events->GetIntoVehicleEvent(Vehicle(k++ % 2 ? VehicleList::Taxi : VehicleList::Jeep)); },
         [&] { events->GetIntoVehicleEvent(Vehicle(VehicleList::Van)); }, 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new store for each row keeps the progress saved by one kind away from the next.
        platform::PlayerPrefs::OpenInMemory();
        Achievement* achievement = c.make();
        EXPECT_EQ(achievement->achiveParams.achiveTarget, c.target);
        // Stops one event short of the target: for kills, 49 that count are mixed with 98 that do
        // not, and the achievement must still be open.
        for (int i = 1; i < c.eventsToComplete; ++i) {
            c.counted();
            c.ignored();
        }
        EXPECT_TRUE(IsActive(achievement));
        EXPECT_FALSE(achievement->achiveParams.isDone);
        c.counted();
        EXPECT_TRUE(achievement->achiveParams.isDone);
        EXPECT_FALSE(IsActive(achievement)) << "a done achievement hears nothing more";
        // Compared with itself and not with the target, since the check is only that a further
        // event changes nothing.
        const int counter = achievement->achiveParams.achiveCounter;
        c.counted();
        EXPECT_EQ(achievement->achiveParams.achiveCounter, counter);
        // Destroyed at once and not at the end of a frame, so the old manager is gone before the
        // next row makes its own.
        Object::DestroyImmediate(events->gameObject());
    }
}

TEST_F(AchievementsTest, ADeathByDrowningReachesQuestsAsNoCauseAndAchievementsAsDrowning) {
    // None is in the list as a trap: if a drowning were passed to achievements as None, that entry
    // would be struck off instead of Drowing.
    auto* suicide = With<SuicideAchievment>([](SuicideAchievment& a) { a.deathYouNeed = {DethType::Drowing, DethType::None}; });
    std::vector<DethType> heard;
    events->PlayerDead.Subscribe([&](DethType type) { heard.push_back(type); });
    events->PlayerDeadEvent(DethType::Drowing);
    events->PlayerDeadEvent(DethType::Drowing);
    // A cause is removed from the list when it counts, so the second drowning finds nothing to
    // match.
    EXPECT_EQ(suicide->deathYouNeed, std::vector<DethType>{DethType::None}) << "drowning twice counts once";
    EXPECT_EQ(suicide->achiveParams.achiveCounter, 1);
    // Subscribers to the event hear both deaths with the real cause, whether or not the
    // achievement counted them.
    EXPECT_EQ(heard, (std::vector<DethType>{DethType::Drowing, DethType::Drowing}));
}

TEST_F(AchievementsTest, StatesAreSavedAndReadBackByTheNextGameScene) {
    auto* thief = With<CarThiefAchievement>([](CarThiefAchievement& a) { a.carsYouNeed = {VehicleList::Jeep, VehicleList::Taxi}; });
    // Taxi is the second entry, so the expected rest of the list is its first entry, Jeep.
    events->GetIntoVehicleEvent(Vehicle(VehicleList::Taxi));
    // One of two cars is only partial progress, so the test saves it explicitly; completion
    // further down needs no such call.
    events->SaveAchievements();
    Object::DestroyImmediate(events->gameObject());

    // Configured with both cars again, so a list with only the Jeep can come from nowhere but the
    // store.
    thief = With<CarThiefAchievement>([](CarThiefAchievement& a) { a.carsYouNeed = {VehicleList::Jeep, VehicleList::Taxi}; });
    EXPECT_EQ(thief->achiveParams.achiveCounter, 1);
    EXPECT_EQ(thief->carsYouNeed, std::vector<VehicleList>{VehicleList::Jeep}) << "the list left to steal";
    events->GetIntoVehicleEvent(Vehicle(VehicleList::Jeep));
    EXPECT_TRUE(thief->achiveParams.isDone);
    Object::DestroyImmediate(events->gameObject());

    // No list is set and nothing was saved by hand since the last car, so the done state must have
    // been stored at the moment of completion.
    thief = With<CarThiefAchievement>();
    EXPECT_TRUE(thief->achiveParams.isDone) << "saved at once on completion";
    EXPECT_FALSE(IsActive(thief));
    Object::DestroyImmediate(events->gameObject());

    // With the reset flag every achievement starts from its first state.
    thief = With<CarThiefAchievement>([](CarThiefAchievement& a) { a.carsYouNeed = {VehicleList::Jeep, VehicleList::Taxi}; }, true);
    // The store holds a finished achievement at this point, so an open one with a zero counter and
    // both cars shows that the stored state was not used.
    EXPECT_FALSE(thief->achiveParams.isDone);
    EXPECT_EQ(thief->achiveParams.achiveCounter, 0);
    EXPECT_EQ(thief->carsYouNeed.size(), 2u);
    EXPECT_TRUE(IsActive(thief));
}

TEST_F(AchievementsTest, TheTaxiTimeIsSavedAsACounterAndResumed) {
    auto* taxi = With<TaxiDriverAchievement>();
    events->GetIntoVehicleEvent(Vehicle(VehicleList::Taxi));
    EXPECT_TRUE(taxi->TimerOn());
    while (taxi->TimeLeft() > 300.0f) Frame();   // five minutes at the wheel
    // Getting out stops the timer, and no vehicle needs to be passed for that.
    events->GetOutVehicleEvent(nullptr);
    EXPECT_FALSE(taxi->TimerOn());
    events->SaveAchievements();
    EXPECT_EQ(taxi->achiveParams.achiveCounter, 300);
    Object::DestroyImmediate(events->gameObject());

    taxi = With<TaxiDriverAchievement>();
    // The new timer goes on from the whole number in the store instead of starting with the full
    // time.
    EXPECT_FLOAT_EQ(taxi->TimeLeft(), 300.0f);
    // This is a different car object from the first taxi: the timer goes by the model, not by the
    // car.
    events->GetIntoVehicleEvent(Vehicle(VehicleList::Taxi));
    // With steps of 0.02 s, 14990 frames are 299.8 s, just short of the 300 left; the 20 frames
    // after that bring it to 300.2.
    Frames(14990);
    EXPECT_FALSE(taxi->achiveParams.isDone);
    Frames(20);
    EXPECT_TRUE(taxi->achiveParams.isDone);
}

TEST_F(AchievementsTest, ACompletionShowsThePopUpPaysAndFillsTheRewardPanel) {
    GameObject* popup = GameObject::Create("Popup");
    // The parts of the pop-up are looked up by name further down, so the odd spelling has to stay
    // as it is.
    GameObject::Create("AchevmentNameText", popup->transform())->AddComponent<Text>();
    GameObject::Create("Picture", popup->transform())->AddComponent<Image>();
    // Hidden at first, so finding it active later proves that the completion showed it.
    popup->SetActive(false);
    auto* store = With<GetStoreAchievement>([&](GetStoreAchievement& a) {
        a.Rewards.MoneyReward = 250;
        // One relation goes up, one goes down and one is zero. The panel is expected to print a
        // line with a plus, a line with a minus, and nothing for the zero.
        a.Rewards.RelationRewards = {{Faction::Police, 2.0f}, {Faction::Gang, -1.0f}, {Faction::Mafia, 0.0f}};
    });
    events->achievmentUI = popup;
    GameObject* panelObject = GameObject::Create("Panel");
    auto* panel = panelObject->AddComponent<QwestCompletePanel>();
    panel->MissionCompletePanel = GameObject::Create("Window", panelObject->transform());
    panel->ContentContainer = GameObject::Create("Content", panelObject->transform())->transform();
    panel->HeaderText = GameObject::Create("Header", panelObject->transform())->AddComponent<Text>();
    GameObject* line = SceneManager::GetActiveScene().CreateTemplate("Line");
    line->AddComponent<QwestCompleteLineContent>()->TextSample = GameObject::Create("Text", line->transform())->AddComponent<Text>();
    panel->LineWithTextSample = line;

    // Read beforehand, so the check is on the 250 gained and not on a fixed starting balance.
    const int money = PlayerInfoManager::Money();
    // Ten purchases are exactly the target of this kind.
    for (int i = 0; i < 10; ++i) events->Event->GetShopEvent();
    ASSERT_TRUE(store->achiveParams.isDone);
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_EQ(popup->transform()->Find("AchevmentNameText")->GetComponent<Text>()->text, "Test");
    // The achievement was given no picture, so the image object is switched off rather than shown
    // empty.
    EXPECT_FALSE(popup->transform()->Find("Picture")->gameObject()->activeSelf()) << "no picture";
    EXPECT_EQ(PlayerInfoManager::Money(), money + 250);
    EXPECT_EQ(panel->HeaderText->text, "成就解锁");
    EXPECT_EQ(panel->LineTexts(), (std::vector<std::string>{"+250 金钱!", "+Police respect", "-Gang respect"}));
    EXPECT_TRUE(panel->RewardShown());
    EXPECT_EQ(platform::Time::timeScale, 0.0f) << "the panel pauses the game";
}

// A task that counts the events it hears: kills, which reach quest tasks, and purchases, which
// never do.
class ListeningTask : public BaseTask {
public:
    int kills = 0;
    int purchases = 0;
    // The arguments are ignored, so the test can send a kill with no victim and no killer.
    void NpcKilledEvent(const Vector3&, Faction, HitEntity*, HitEntity*) override { ++kills; }
    // Overridden only to show that it is not called.
    void GetShopEvent() override { ++purchases; }
};

// A purchase in the shop raises the shop event once: the purchases achievement counts it, an
// active quest's task never hears it, and a refused purchase raises nothing.
TEST_F(AchievementsTest, APurchaseInTheShopCountsForThePurchasesAchievementAndNeverReachesAQuestTask) {
    ShopManager::LoadBI();
    auto* store = With<GetStoreAchievement>();
    // Shared with the quest, so the test can read the counts while the quest runs the task.
    auto task = std::make_shared<ListeningTask>();
    auto quest = std::make_shared<Qwest>(std::vector<std::shared_ptr<BaseTask>>{task});
    quest->Name = "Shopping";
    events->availableQwests.push_back(quest);
    // The quest has to be running; otherwise a task that heard no purchases would prove nothing.
    ASSERT_TRUE(events->StartQwest(quest));

    auto* item = GameObject::Create("Boots")->AddComponent<GameItem>();
    item->ID = 7301;
    item->ShopVariables.Name = "Boots";
    item->ShopVariables.price = 300;
    item->ShopVariables.MaxAmount = 0;   // bought again and again
    // 700 pays for two items at 300 and leaves 100, so the third purchase is refused for lack of
    // money.
    PlayerInfoManager::set_Money(700);
    ASSERT_TRUE(ShopManager::Buy(item));
    ASSERT_TRUE(ShopManager::Buy(item));
    EXPECT_EQ(store->achiveParams.achiveCounter, 2) << "once per purchase";
    EXPECT_FALSE(ShopManager::Buy(item)) << "100 money left";
    EXPECT_EQ(store->achiveParams.achiveCounter, 2) << "a refused purchase is none";
    EXPECT_EQ(task->purchases, 0) << "the shop event never reaches quest tasks";

    // A kill is sent as a cross-check: the zero purchases above mean something only if this task
    // is really connected to the manager.
    events->NpcKilledEvent(Vector3::zero, Faction::Gang, nullptr, nullptr);
    EXPECT_EQ(task->kills, 1) << "the task is the quest's current one and hears the quest-side events";
}

} // namespace
