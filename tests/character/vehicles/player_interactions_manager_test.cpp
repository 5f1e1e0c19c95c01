// The hero's link to vehicles: the choice of the nearest vehicle and the buttons, the character
// sensor's candidates and metro entrances, and the interactions a running task blocks.
#include <gtest/gtest.h>

#include <string>

#include "character/sensors/character_sensor.h"
#include "progression/metro/metro.h"
#include "progression/metro/metro_manager.h"
#include "tests/character/vehicles/hero_beside_a_car.h"
#include "tests/character/vehicles/interactions_fixture.h"
#include "ui/map/mini_map.h"

using namespace platform;
using namespace game;
using fixtures::InteractionsTest;
using fixtures::HeroHooks;

namespace {

// Both list orders must end in the same choice. First the farther car is listed first and the
// nearer one replaces it; then the nearer one is first and the farther one does not take its
// place. ChooseNearestVehicle is called directly after the hero is moved, so no frame runs between
// filling the list and choosing from it.
TEST_F(InteractionsTest, TheNearestEnterableCandidateIsChosenInListOrder) {
    auto* second = pool->GetFromPool<DrivableCar>(carTemplate);
    second->transform()->set_position({0, 0.5f, 8.0f});
    Frames(20);
    hero->transform()->set_position({-3.0f, 0, 5.0f});   // 3.x m from the second car, 5.x m from the first
    interactions->NewNearestVehicle(car);
    interactions->NewNearestVehicle(second);
    interactions->NewNearestVehicle(car);   // once only
    EXPECT_EQ(interactions->nearestVehicles.size(), 2u);
    interactions->ChooseNearestVehicle();
    EXPECT_EQ(interactions->LastDrivableVehicle.get(), second) << "the later, nearer one";
    EXPECT_TRUE(getIn->activeSelf());

    // Both the list and the last choice are dropped, since a leftover LastDrivableVehicle would
    // let the second half pass without a choice being made.
    interactions->ClearNearestVehicle();
    interactions->LastDrivableVehicle = nullptr;
    interactions->NewNearestVehicle(second);
    interactions->NewNearestVehicle(car);
    interactions->ChooseNearestVehicle();
    EXPECT_EQ(interactions->LastDrivableVehicle.get(), second) << "nearer first: only it qualifies";

    // A lone candidate 6 m away or more is dropped and the button hides.
    interactions->ClearNearestVehicle();
    interactions->NewNearestVehicle(car);
    hero->transform()->set_position({-6.5f, 0, 0});
    interactions->ChooseNearestVehicle();
    EXPECT_TRUE(interactions->nearestVehicles.empty());
    EXPECT_FALSE(getIn->activeSelf());
}

// The third argument of SwitchInOutVehicleButtons picks between a change at once and one five
// seconds later. The checks at 4.9 s and 5.1 s close in on the delay from both sides; until it
// ends the get-in button stays up.
TEST_F(InteractionsTest, ButtonsChangeAtOnceOrFiveSecondsLater) {
    interactions->inVehicle = true;   // no choice of candidates meanwhile
    interactions->SwitchInOutVehicleButtons(true, false, false);
    EXPECT_TRUE(getIn->activeSelf());
    EXPECT_FALSE(getOut->activeSelf());
    interactions->SwitchInOutVehicleButtons(false, true, true);
    Frames(Steps(4.9f));
    EXPECT_TRUE(getIn->activeSelf());
    Frames(Steps(0.2f));
    EXPECT_FALSE(getIn->activeSelf());
    EXPECT_TRUE(getOut->activeSelf());
    // The car's picture on the get-in button.
    interactions->GetInSprites.Car = std::make_shared<Sprite>();
    // The picture follows the kind of the last vehicle, so the car is set before the switch.
    interactions->LastDrivableVehicle = car;
    interactions->SwitchInOutVehicleButtons(true, false, false);
    EXPECT_EQ(getIn->GetComponent<Image>()->sprite, interactions->GetInSprites.Car);
    // One missing button is enough for the warning; the get-in button is still set here.
    interactions->GetOutVehicleButton = nullptr;
    interactions->SwitchInOutVehicleButtons(true, false, false);
    EXPECT_TRUE(log.Contains(LogType::Warning, "GetOutButton or GetInButton is not set"));
}

// The sensor's callback is called by hand, so no physics contact has to be arranged. What the same
// car body leads to depends on hero->MoveToCar: a get-in candidate when it is false, an obstacle
// when it is true.
TEST_F(HeroHooks, TheCharacterSensorOffersVehiclesAndMetroEntrances) {
    auto* sensor = GameObject::Create("CharacterSensor", hero->transform())->AddComponent<CharacterSensor>();
    Collider* carBody = car->GetVehicleStatus()->GetMainCollider();
    ASSERT_NE(carBody, nullptr);
    sensor->OnTriggerStay(*carBody);
    sensor->OnTriggerStay(*carBody);
    ASSERT_EQ(interactions->nearestVehicles.size(), 1u) << "once";
    EXPECT_EQ(interactions->nearestVehicles[0].get(), car);
    EXPECT_FALSE(car->obstacle);
    // While the hero walks to a door, the vehicles he passes are obstacles instead.
    interactions->ClearNearestVehicle();
    hero->MoveToCar = true;
    sensor->OnTriggerStay(*carBody);
    EXPECT_TRUE(interactions->nearestVehicles.empty());
    EXPECT_TRUE(car->obstacle);
    // The walk is ended and its obstacle withdrawn, so that the metro half starts with nothing
    // left over from the car.
    hero->MoveToCar = false;
    interactions->RemoveObstacles();

    GameObject* metroButton = GameObject::Create("GetInMetro");
    metroButton->SetActive(false);
    interactions->GetInMetroButton = metroButton;
    auto* metros = GameObject::Create("MetroManager")->AddComponent<MetroManager>();
    GameObject* entrance = GameObject::Create("Entrance");
    auto* metro = entrance->AddComponent<Metro>();
    // The trigger sits on a child while Metro is on the parent, so the sensor has to look up the
    // hierarchy from the collider it touched.
    GameObject* stairs = GameObject::Create("Stairs", entrance->transform());
    auto* trigger = stairs->AddComponent<BoxCollider>();
    trigger->set_isTrigger(true);
    hero->defMoveState = Player::MoveState::Fly;
    sensor->OnTriggerStay(*trigger);
    EXPECT_FALSE(metroButton->activeSelf()) << "not while flying";
    hero->defMoveState = Player::MoveState::Default;
    sensor->OnTriggerStay(*trigger);
    EXPECT_TRUE(metroButton->activeSelf());
    EXPECT_EQ(metros->CurrentMetro.get(), metro);
}

// The button is shown first, so that its hiding afterwards comes from the task.
// InteractionWithVehicle, which seats the hero in other tests, now leaves him on foot but still
// clears the obstacle added just before, so a refused entry leaves no car marked.
TEST_F(HeroHooks, AMassacreTaskHidesTheGetInButtonAndLeavesTheHeroAtTheDoor) {
    interactions->NewNearestVehicle(car);
    StandBy(car, {-2.0f, 0, 0.3f});
    interactions->ChooseNearestVehicle();
    ASSERT_TRUE(getIn->activeSelf());
    events->MassacreTaskActive = true;
    EXPECT_FALSE(interactions->InteractionsAllowed());
    interactions->ChooseNearestVehicle();
    EXPECT_FALSE(getIn->activeSelf());
    interactions->AddObstacle(car);
    interactions->InteractionWithVehicle();
    EXPECT_FALSE(interactions->inVehicle);
    EXPECT_FALSE(car->obstacle) << "the obstacles are switched off";
}

// Each way in or out re-aims the arrow once: the entry makes 1, the exit 2, and the instant pair
// brings the count to 4. After the exits and the instant entry the map's target is read with no
// frame in between, so it has to change within the call.
TEST_F(HeroHooks, TheMapFollowsTheCarWhileDrivenAndTheQuestArrowIsReaimed) {
    auto* map = GameObject::Create("MiniMap")->AddComponent<MiniMap>();
    map->ResetTarget();
    EXPECT_EQ(map->Target.get(), hero->transform());
    StandBy(car, {-2.0f, 0, 0.3f});
    Enter();
    EXPECT_EQ(map->Target.get(), car->transform());
    EXPECT_EQ(events->qwestArrowRefreshes, 1);
    interactions->sitInVehicle = true;
    interactions->GetOutFromVehicle(false);
    EXPECT_EQ(map->Target.get(), hero->transform());
    EXPECT_EQ(events->qwestArrowRefreshes, 2);
    interactions->InstantEnterVehicle(car, false);
    EXPECT_EQ(map->Target.get(), car->transform());
    interactions->InstantExitVehicle(false);
    EXPECT_EQ(map->Target.get(), hero->transform());
    EXPECT_EQ(events->qwestArrowRefreshes, 4);
}

TEST_F(InteractionsTest, TheAdOffersCountersAreCreatedOnceAndAnOwnedStaminaDoublingIsApplied) {
    const std::string today = Clock::Now().ToString("MM/dd/yyyy");
    struct Key {
        std::string name;
        int value;
    };
    for (const Key& key : {Key{"luckdrawcount", 0}, Key{"GiftPackage1", 0}, Key{"GiftPackage4", 0}, Key{"FreeStamina0", 1},
                           Key{today + "luckCount", 0}, Key{today + "skillPointss", 0}}) {
        SCOPED_TRACE(key.name);
        // The key's presence is asserted first because five of the six expected values are 0,
        // which reading a missing key could give as well.
        ASSERT_TRUE(PlayerPrefs::HasKey(key.name));
        EXPECT_EQ(PlayerPrefs::GetInt(key.name), key.value);
    }
    // Counters already there are kept; with the doubling owned, the meter doubles at the start.
    PlayerPrefs::SetInt("luckdrawcount", 7);
    // The stored flag reads backwards: 1, the value it is created with, means the doubling is not
    // owned, and 0 means it is.
    PlayerPrefs::SetInt("FreeStamina0", 0);
    CharacterStat& stamina = hero->stats.stamina;
    // Starting at 40 of 100 tells a refill from a plain doubling: the maximum goes to 200 and the
    // current value to 200 too, not to 80.
    stamina.Setup(40.0f, 100.0f);
    interactions->InitLuckDraw();
    EXPECT_EQ(PlayerPrefs::GetInt("luckdrawcount"), 7);
    EXPECT_FLOAT_EQ(stamina.Max, 200.0f);
    EXPECT_FLOAT_EQ(stamina.Current, 200.0f);
    EXPECT_TRUE(log.ContainsSubstring("--------addStaminaHandler---------max-----200"));
}

} // namespace

namespace game::testing {
namespace {

using WhereTheHeroIs = HeroBesideACar;

// One call answers for three situations, taken in turn: on foot it gives the hero's own position,
// knocked down the ragdoll's hips, and at the wheel the car's position.
TEST_F(WhereTheHeroIs, AtTheWheelTheCarKnockedDownTheRagdollOtherwiseTheBody) {
    EXPECT_EQ(interactions->GetPlayerPosition(), Position());
    hero->ReplaceOnRagdoll(true, Vector3(0, 50, 400), false);
    Steps(40);
    Transform* hips = hero->GetRagdollHips();
    ASSERT_NE(hips, nullptr);
    // Without this gap the next check could not tell the hips from the spot where the hero himself
    // was left.
    ASSERT_GT(Vector3::Distance(hips->position(), Position()), 1.0f) << "the body was pushed away from where he fell";
    EXPECT_EQ(interactions->GetPlayerPosition(), hips->position());
    EXPECT_EQ(players->PlayerAsTarget(), hero->GetCurrentRagdoll()->GetComponent<HitEntity>()) << "NPCs shoot the body";
    // The ragdoll is put away before he is seated, so that the last answer can come from the car
    // and not from a body still lying about.
    hero->ResetRagdoll();
    Steps(5);
    interactions->InstantEnterVehicle(car, false);
    Steps(5);
    EXPECT_EQ(interactions->GetPlayerPosition(), car->transform()->position());
}

} // namespace
} // namespace game::testing
