// The scene behaviour of particular quests: the boss shown only at his quest's collect task and
// moving it on when he dies, the skull shown while its quest runs, the door that opens once its
// quest is done, and the boat ride that waits for the pirates and fails the quest when the hero
// dies on board.
#include <gtest/gtest.h>

#include "combat/npc/base_npc.h"
#include "combat/npc/base_status_npc.h"
#include "combat/npc/controllers/smart_humanoid_controller.h"
#include "combat/npc/humanoid_npc.h"
#include "combat/npc/humanoid_status_npc.h"
#include "combat/npc/npc_links.h"
#include "combat/npc/smart/smart_humanoid_weapon_controller.h"
#include "combat/npc/smart/weapon_for_smart_humanoid_npc.h"
#include "combat/weapons/ranged_weapon.h"
#include "platform/animation/animator_controller_builder.h"
#include "progression/quests/scripted_quests.h"
#include "progression/respawners/object_respawner.h"
#include "tests/progression/quests/quest_fixture.h"

namespace {

using namespace game;
using platform::Vector3;

// Here quests are run through the manager, and the scene objects are watched for how they react to
// task starts, deaths and trigger events.
class ScriptedQuestsTest : public fixtures::QuestTest {
protected:
    // One item is enough for the task, but the boss tests give none, so any step past it must come
    // from the boss's death.
    static std::shared_ptr<CollectItemsTask> Collect(Faction faction) {
        auto task = std::make_shared<CollectItemsTask>();
        task->InitialCountToCollect = 1;
        task->PickupType = QwestPickupType::Case;
        task->TargetFaction = faction;
        return task;
    }
    // A collider of an object tagged as the hero is, or not.
    static Collider* Visitor(bool hero) {
        GameObject* object = GameObject::Create(hero ? "HeroBody" : "Passer");
        if (hero) object->tag = "Player";
        return object->AddComponent<SphereCollider>();
    }
};

TEST_F(ScriptedQuestsTest, TheBossShowsOnlyAtHisQuestsCollectTaskAndHisDeathMovesTheQuestOn) {
    // The collect task stands between two reach tasks, so the test can see the boss absent before
    // it and the quest moving to a real task after it.
    auto quest = Quest("Kill the boss", {Reach({10, 0, 0}), Collect(Faction::Boss), Reach({20, 0, 0})});
    auto other = Quest("Errand", {Reach({30, 0, 0})});
    Manager({quest, other});

    // The boss as his respawner placed him: an NPC whose status is a child.
    GameObject* boss = GameObject::Create("Boss");
    boss->SetActive(false);
    GameObject* statusObject = GameObject::Create("Status", boss->transform());
    auto* status = statusObject->AddComponent<BaseStatusNPC>();
    boss->AddComponent<BaseNPC>()->StatusNpc = status;
    boss->AddComponent<BossNpcSwithcOff>();
    auto* respawner = GameObject::Create("BossRespawner")->AddComponent<ObjectRespawner>();
    // The respawner is given the boss directly and has no prefab, because the script needs it just
    // to find the object it controls.
    respawner->controlledObject = boss;
    auto* script = GameObject::Create("BossQuest")->AddComponent<BossQuest>();
    script->questName = "Kill the boss";
    script->BossRespawner = respawner;
    // One frame lets the script start and begin listening before the boss appears or any quest
    // starts.
    Frame();

    boss->SetActive(true);
    Frame();   // the check waits for the end of the frame he came in
    EXPECT_FALSE(boss->activeSelf()) << "no quest runs: the boss switches himself off";
    // A second quest runs beside the boss's own from here on, to show that neither the boss nor
    // his death touches a quest of another name.
    ASSERT_TRUE(events->StartQwest(Read("Errand")));
    ASSERT_TRUE(events->StartQwest(Read("Kill the boss")));
    EXPECT_FALSE(boss->activeSelf()) << "the quest's first task is not the collect task";

    ReachCurrentPoint("Kill the boss");
    // The cast gives null for any other kind of task, so this checks the kind of the current task
    // and not merely that there is one.
    ASSERT_NE(dynamic_cast<CollectItemsTask*>(Read("Kill the boss")->GetCurrentTask()), nullptr);
    EXPECT_TRUE(boss->activeSelf()) << "the collect task's start brings the boss out";

    // Hidden while alive (his sector went away): the quest stays at its task.
    status->Health.Current = 10.0f;
    boss->SetActive(false);
    EXPECT_NE(dynamic_cast<CollectItemsTask*>(Read("Kill the boss")->GetCurrentTask()), nullptr);
    boss->SetActive(true);
    // His own check runs again each time he is switched on, so a frame has to pass before it is
    // known that he stays.
    Frame();
    EXPECT_TRUE(boss->activeSelf());

    // Dead: the quest goes on past the collect task, whatever was collected.
    status->Health.Current = 0.0f;
    boss->SetActive(false);
    // The collect task wanted one item and got none, so it was the death that moved the quest to
    // its third task.
    EXPECT_NE(dynamic_cast<ReachPointTask*>(Read("Kill the boss")->GetCurrentTask()), nullptr);
    EXPECT_TRUE(Active("Errand")) << "the other quest is untouched";

    // The script goes before the manager: the manager's next task start reaches no dead handler.
    Object::DestroyImmediate(script->gameObject());
    // Errand has a single task, so reaching its point completes it. Getting through this call is
    // part of the test: a handler left behind by the destroyed script could be called here.
    ReachCurrentPoint("Errand");
    EXPECT_FALSE(Active("Errand"));
}

// The boss as the city has him: a guard placed by his respawner when his site comes up at the
// quest's first task, a fighter with a gun in his weapon case. He keeps out of the city until
// the collect task, and then comes out armed.
TEST_F(ScriptedQuestsTest, TheBossPlacedBeforeHisCollectTaskComesOutWithHisGun) {
    auto quest = Quest("Kill the boss", {Reach({10, 0, 0}), Collect(Faction::Boss), Reach({20, 0, 0})});
    Manager({quest});

    // Everything the respawner copies is made as a template, so nothing of the boss stands in the
    // scene until he is placed.
    Scene& scene = SceneManager::GetActiveScene();
    GameObject* caseTemplate = scene.CreateTemplate("BossWeaponCase");
    auto* weaponCase = caseTemplate->AddComponent<WeaponForSmartHumanoidNPC>();
    GameObject* hand = GameObject::Create("Right", caseTemplate->transform());
    // The gun hangs under the object that serves as the right-hand placeholder, and the case is
    // linked to the boss below through his links component.
    weaponCase->RightHandWeaponPlaceholder = hand;
    auto* gun = GameObject::Create("Gun", hand->transform())->AddComponent<RangedWeapon>();
    gun->Name = "Pistol";
    gun->AmmoCartridgeCapacity = 12;
    gun->AmmoOutOfCartridgeCount = 36;

    auto* simple = scene.CreateTemplate("SimpleController")->AddComponent<BaseControllerNPC>();
    auto* smart = scene.CreateTemplate("SmartController")->AddComponent<SmartHumanoidController>();
    smart->WeaponController = smart->gameObject()->AddComponent<SmartHumanoidWeaponController>();
    GameObject* bossTemplate = scene.CreateTemplate("Boss");
    auto* links = bossTemplate->AddComponent<SpecificNPCLinks>();
    links->UsingWeapons = weaponCase;
    auto* npc = bossTemplate->AddComponent<HumanoidNPC>();
    auto* status = bossTemplate->AddComponent<HumanoidStatusNPC>();
    status->Faction = Faction::Boss;
    // Health starts full at 400, so switching him off before the collect task cannot be taken for
    // his death.
    status->Health.Setup(400.0f, 400.0f);
    npc->Controllers = {{BaseNPC::NPCControllerType::Simple, simple}, {BaseNPC::NPCControllerType::Smart, smart}};
    // The quiet controller is the simple one. If he later has the smart one, it came from being
    // placed as a guard and not from his default.
    npc->QuietControllerType = BaseNPC::NPCControllerType::Simple;
    npc->RootModel = GameObject::Create("Model", bossTemplate->transform());
    npc->SpecificNpcLinks = links;
    npc->StatusNpc = status;
    // The body and its status refer to each other, and both links are set on the template so that
    // the placed boss has them too.
    status->BaseNPC = npc;
    bossTemplate->AddComponent<BossNpcSwithcOff>();

    // His site: up while the quest runs, as the city's site switch has it.
    GameObject* site = GameObject::Create("BossSite");
    // The respawner sits under a site that is off, so it places nobody until the test switches the
    // site on.
    site->SetActive(false);
    GameObject* spot = GameObject::Create("BossRespawner", site->transform());
    auto* respawner = spot->AddComponent<ObjectRespawner>();
    respawner->ObjectPrefab = bossTemplate;
    respawner->ObjectType = RespawnedObjectType::Entity;
    respawner->SpawnGuardNpc = true;
    // The script stands outside the site and is therefore active from the beginning, before there
    // is a boss for it to find.
    auto* script = GameObject::Create("BossQuest")->AddComponent<BossQuest>();
    script->questName = "Kill the boss";
    script->BossRespawner = respawner;
    Frame();

    ASSERT_TRUE(events->StartQwest(Read("Kill the boss")));
    // The order is the point of this test: the quest is already running, at its first task, when
    // the boss is placed, so he has to be put away at once and brought back later.
    site->SetActive(true);
    Frame();
    // The boss is taken from the respawner, since he is a copy made in the scene and not the
    // template built above. The pointer is used again after he has been off, so the same object
    // must come back.
    GameObject* boss = respawner->controlledObject.get();
    ASSERT_NE(boss, nullptr) << "placed when the site comes up";
    EXPECT_FALSE(boss->activeSelf()) << "the quest is not at its collect task yet";

    ReachCurrentPoint("Kill the boss");
    Frame();
    ASSERT_TRUE(boss->activeSelf()) << "the collect task brings him out";
    // The cast gives null if he still has the simple controller, which would mean that he came
    // back as a quiet citizen.
    auto* controller = dynamic_cast<SmartHumanoidController*>(boss->GetComponent<BaseNPC>()->CurrentController());
    ASSERT_NE(controller, nullptr) << "a guard fights";
    SmartHumanoidWeaponController* holder = controller->WeaponController.get();
    ASSERT_NE(holder, nullptr);
    // One gun was put in the case, so one weapon is expected. An empty list here would mean that
    // being switched off and on had lost his weapons.
    EXPECT_EQ(holder->Weapons.size(), 1u) << "his case's weapons";
    ASSERT_NE(holder->CurrentWeapon(), nullptr) << "a gun in hand, so he shoots";
    EXPECT_EQ(holder->CurrentWeapon()->Name, "Pistol");
}

TEST_F(ScriptedQuestsTest, TheSkullIsShownExactlyWhileItsQuestRuns) {
    auto quest = Quest("Find the skull", {Reach({10, 0, 0}), Reach({20, 0, 0})});
    // The other quest has two tasks as well, because the end of the test needs one more task start
    // after the skull's quest is over.
    auto other = Quest("Errand", {Reach({30, 0, 0}), Reach({40, 0, 0})});
    Manager({quest, other});
    GameObject* skull = GameObject::Create("Skull");
    auto* script = GameObject::Create("SkullQuest")->AddComponent<SkullQuest>();
    script->questName = "Find the skull";
    script->Skull = skull;
    Frame();
    EXPECT_FALSE(skull->activeSelf()) << "hidden from the start";

    ASSERT_TRUE(events->StartQwest(Read("Errand")));
    EXPECT_FALSE(skull->activeSelf());
    ASSERT_TRUE(events->StartQwest(Read("Find the skull")));
    EXPECT_TRUE(skull->activeSelf());
    // The first of two points is reached, so the quest moves on inside itself and the skull must
    // not blink out at the change of task.
    ReachCurrentPoint("Find the skull");
    EXPECT_TRUE(skull->activeSelf()) << "its next task";
    ReachCurrentPoint("Find the skull");
    EXPECT_FALSE(Active("Find the skull"));
    // The end of a quest starts no task by itself, so the skull's state is left unchecked right
    // after it. Reaching the first point of Errand starts its second task, and that is when the
    // skull is hidden.
    ReachCurrentPoint("Errand");
    EXPECT_FALSE(skull->activeSelf()) << "the next task start of any quest hides it";
}

TEST_F(ScriptedQuestsTest, TheDoorOpensForTheHeroOnlyOnceItsQuestIsDone) {
    // The cases change one condition at a time: the saved completion, the tag of the visitor, and
    // the flag that opens the door without any quest.
    const struct {
        const char* name;
        bool questDone;
        bool alwaysOpen;
        bool hero;
        bool opens;
    } cases[] = {
        {"the quest not done: shut", false, false, true, false},
        {"the quest done: opens for the hero", true, false, true, true},
        {"the quest done: shut for another visitor", true, false, false, false},
        {"open without the quest", false, true, true, true},
    };
    // The controller has one state and no transitions, because the test reads the two parameters
    // and not the animation. All cases share it.
    auto controller = platform::AnimatorControllerBuilder("Door")
                          .Bool("NeedToOpen")
                          .Bool("NeedToClose")
                          .Layer("Base")
                          .State("Closed")
                          .Build();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The status is saved before the door exists, so the door finds it whenever it reads it.
        // An empty status is set in the other cases, to clear what the case before has saved.
        QwestProfile::set_QwestStatus(c.questDone ? QwestProfile::Status{{"Special delivery", true}} : QwestProfile::Status{});
        GameObject* object = GameObject::Create("Door");
        auto* animator = object->AddComponent<Animator>();
        animator->set_runtimeAnimatorController(controller);
        auto* door = object->AddComponent<DoorOpener>();
        door->IsDoorOpened = c.alwaysOpen;
        // The quest name is not set by the test, so this pins the default of the component, which
        // the saved status above has to match.
        EXPECT_EQ(door->questName, "Special delivery");
        Frame();
        Collider* visitor = Visitor(c.hero);
        door->OnTriggerEnter(*visitor);
        EXPECT_EQ(animator->GetBool("NeedToOpen"), c.opens);
        EXPECT_FALSE(animator->GetBool("NeedToClose"));
        // Leaving undoes what entering did: the door is told to close exactly when it was told to
        // open, so a visitor who could not open it does not start the closing either.
        door->OnTriggerExit(*visitor);
        EXPECT_FALSE(animator->GetBool("NeedToOpen"));
        EXPECT_EQ(animator->GetBool("NeedToClose"), c.opens);
        Object::DestroyImmediate(object);
    }
}

// Every test here begins with the quest running, the hero on foot, the ship at the first point and
// one pirate alive. The tests then call FixedUpdate themselves, so one call is one step of the
// ship.
class BoatRideTest : public ScriptedQuestsTest {
protected:
    void SetUp() override {
        ScriptedQuestsTest::SetUp();
        Manager({Quest(BoatPirateQuest::QuestName, {Reach({100, 0, 0})})});
        // A fatal failure in SetUp keeps the test body from running, so no test sails without its
        // quest.
        ASSERT_TRUE(events->StartQwest(Read(BoatPirateQuest::QuestName)));
        hero->gameObject()->tag = "Player";
        ship = GameObject::Create("Ship");
        obstacles = GameObject::Create("Obstacles");
        // The obstacles begin hidden, which makes it visible that boarding brings them out and
        // that the end of the ride takes them away.
        obstacles->SetActive(false);
        GameObject* object = GameObject::Create("BoatTrigger");
        trigger = object->AddComponent<BoxCollider>();
        trigger->set_isTrigger(true);
        ride = object->AddComponent<BoatPirateQuest>();
        ride->HeroShip = ship;
        ride->Obstacles = obstacles;
        // Six points 0.25 apart along x: three steps of 0.1 each.
        for (int k = 0; k < 6; ++k) {
            GameObject* point = GameObject::Create("Point" + std::to_string(k));
            // The points lie at x = 0, 0.25, 0.5, 0.75, 1 and 1.25, so the fifth, index 4, is at 1
            // and the last, index 5, is at 1.25.
            point->transform()->set_position(Vector3(0.25f * static_cast<float>(k), 0, 0));
            ride->Points.emplace_back(point->transform());
        }
        pirate = GameObject::Create("PirateRespawner")->AddComponent<ObjectRespawner>();
        // A pirate counts as left while his respawner still controls an object. The test clears
        // that link later to stand for his death.
        pirate->controlledObject = GameObject::Create("Pirate");
        ride->PiratesRespawners.emplace_back(pirate);
        // The ride gets a frame to start before anyone boards.
        Frame();
    }
    // Fixed steps until the ship's next point is `index` or the ride stops.
    void SailTo(int index, int maxSteps = 100) {
        // The limit on steps keeps a ship that waits from hanging the test: the loop ends and the
        // check after it fails instead. The loop also ends when the ride does, since the index may
        // then have started over.
        for (int k = 0; k < maxSteps && ride->IsQuestActive && ride->i < index; ++k) ride->FixedUpdate();
    }

    GameObject* ship = nullptr;
    GameObject* obstacles = nullptr;
    BoxCollider* trigger = nullptr;
    BoatPirateQuest* ride = nullptr;
    ObjectRespawner* pirate = nullptr;
};

TEST_F(BoatRideTest, TheShipWaitsAtTheFifthPointForThePiratesAndEndsAtTheLast) {
    ride->OnTriggerEnter(*Visitor(false));
    EXPECT_FALSE(ride->IsQuestActive) << "only the hero boards";
    ride->OnTriggerEnter(*hero->gameObject()->AddComponent<SphereCollider>());
    ASSERT_TRUE(ride->IsQuestActive);
    EXPECT_TRUE(obstacles->activeSelf());
    EXPECT_EQ(hero->transform()->parent(), ship->transform()) << "the hero rides on the ship";

    ride->FixedUpdate();
    EXPECT_NEAR(ship->transform()->position().x, 0.0f, 1e-5f) << "the first point is where the ship lies";
    // Index 4 means that the ship is now heading for the fifth point, not that it has arrived.
    SailTo(4);
    EXPECT_EQ(ride->i, 4);
    // Three steps would cover the distance, so 20 are plenty both to arrive and to sail on if
    // nothing held the ship.
    for (int k = 0; k < 20; ++k) ride->FixedUpdate();
    EXPECT_EQ(ride->i, 4) << "a pirate is left: the ship waits at the fifth point";
    EXPECT_NEAR(ship->transform()->position().x, 1.0f, 1e-4f);

    pirate->controlledObject = nullptr;
    // The last index is 5, so asking for 6 lets the ship sail past the final point and leaves it
    // to the ride to stop.
    SailTo(6);
    EXPECT_FALSE(ride->IsQuestActive) << "the last point ends the ride";
    EXPECT_NEAR(ship->transform()->position().x, 1.25f, BoatPirateQuest::ShipStep) << "closer than a step counts as there";
    EXPECT_FALSE(trigger->enabled()) << "the boat takes nobody again";
    EXPECT_FALSE(obstacles->activeSelf());
    EXPECT_EQ(hero->transform()->parent(), nullptr);
    EXPECT_TRUE(Active(BoatPirateQuest::QuestName)) << "the ride alone does not complete the quest";
}

TEST_F(BoatRideTest, TheHerosDeathOnBoardFailsTheQuestAndPutsTheShipBack) {
    // The collider is kept, because the same body boards a second time at the end.
    auto* body = hero->gameObject()->AddComponent<SphereCollider>();
    ride->OnTriggerEnter(*body);
    ASSERT_TRUE(ride->IsQuestActive);
    // The ship is turned after boarding, so its heading differs from the one at the start and the
    // reset has something to put back.
    ship->transform()->set_eulerAngles(Vector3(0, 90, 0));
    SailTo(3);
    hero->Dead = true;
    // Death is noticed in the step of the ride, so one more step is needed before anything is
    // checked.
    ride->FixedUpdate();
    EXPECT_FALSE(ride->IsQuestActive);
    EXPECT_EQ(ride->i, 0) << "the point index starts over with the ship";
    EXPECT_EQ(ship->transform()->position(), Vector3(0, 0, 0));
    EXPECT_NEAR(ship->transform()->eulerAngles().y, 0.0f, 1e-3f) << "with the heading it had at the start";
    EXPECT_EQ(hero->transform()->parent(), nullptr);
    EXPECT_FALSE(Active(BoatPirateQuest::QuestName));
    EXPECT_TRUE(Available(BoatPirateQuest::QuestName)) << "failed, it can be taken again";

    // Aboard again after the quest failed: no ride without the running quest.
    hero->Dead = false;
    // The hero is alive and tagged again and the quest is available but not started, so the
    // missing quest is the one thing that keeps him off the boat.
    ride->OnTriggerEnter(*body);
    EXPECT_FALSE(ride->IsQuestActive);
}

} // namespace
