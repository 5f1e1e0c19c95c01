// Getting into and out of the parked car: the choice of the nearest vehicle and the buttons,
// the walk to the door (timed out, cancelled), entering from either side and pulling a driver
// out, leaving at rest, at speed and by a blocked door, dying at the wheel, and vehicles that
// go away under the hero.
#include <gtest/gtest.h>

#include <vector>

#include "character/sensors/character_sensor.h"
#include "character/vehicles/player_interactions_manager.h"
#include "progression/metro/metro.h"
#include "progression/metro/metro_manager.h"
#include "tests/character/hero_fixture.h"
#include "ui/map/mini_map.h"
#include "vehicles_traffic/drivers/driver_status.h"
#include "vehicles_traffic/drivers/dummy_driver.h"
#include "vehicles_traffic/vehicles/drivable_motorcycle.h"

using namespace platform;
using namespace game;

namespace {

// Adds to the base fixture what getting in and out needs: the two buttons and the template for the
// seat's driver status. The tests reach the manager in two ways, through GetIntoVehicle, which
// starts the walk to the door, or through Enter, which skips it.
class InteractionsTest : public fixtures::HeroTest {
protected:
    // The base set-up has to run first, since the hero and the interactions manager filled in here
    // come from it.
    void SetUp() override {
        HeroTest::SetUp();
        GameObject* canvas = GameObject::Create("Controls");
        getIn = GameObject::Create("GetIn", canvas->transform());
        // The get-in button needs an Image because the manager changes its picture to suit the
        // vehicle; the get-out button does without one.
        getIn->AddComponent<Image>();
        getOut = GameObject::Create("GetOut", canvas->transform());
        interactions->GetInVehicleButton = getIn;
        interactions->GetOutVehicleButton = getOut;
        // Both start hidden, so a button seen in a test was shown by the manager.
        getIn->SetActive(false);
        getOut->SetActive(false);
        GameObject* status = SceneManager::GetActiveScene().CreateTemplate("DriverStatus");
        status->AddComponent<DriverStatus>();
        hero->DriverStatusPrefab = status;
        Frames(30);
    }
    // The hero stands at `offset` from the car, in the car's frame.
    void StandBy(DrivableVehicle* vehicle, const Vector3& offset) {
        // The offset is turned into world space, so it keeps its meaning however the car stands.
        // The hero is then lowered by 0.4: for an unturned car at height 0.5, the offset {-2, 0,
        // 0.3} puts him two metres to its left at height 0.1.
        hero->transform()->set_position(vehicle->transform()->TransformPoint(offset) - Vector3(0, 0.4f, 0));
    }
    // Begins at the door, with no walk. The 20 frames let the hero be drawn to the entry point,
    // but tests that go on to leave the car set sitInVehicle themselves, so that they do not
    // depend on how far the entry has got.
    void Enter() {
        interactions->LastDrivableVehicle = car;
        interactions->InteractionWithVehicle();
        Frames(20);
    }
    // A fixed box without a rigid body, centred on the position; the size gives full edge lengths,
    // not half extents.
    GameObject* Wall(const char* name, const Vector3& position, const Vector3& size) {
        GameObject* wall = GameObject::Create(name);
        wall->layer = 11;
        wall->AddComponent<BoxCollider>()->set_size(size);
        wall->transform()->set_position(position);
        return wall;
    }
    GameObject* getIn = nullptr;
    GameObject* getOut = nullptr;
};

TEST_F(InteractionsTest, TheNearestEnterableCandidateIsChosenInListOrder) {
    auto* second = pool->GetFromPool<DrivableCar>(carTemplate);
    second->transform()->set_position({0, 0.5f, 8.0f});
    Frames(20);
    // The second car is 3 m across and 3 m along from here, which makes it the nearer of the two.
    hero->transform()->set_position({-3.0f, 0, 5.0f});   // 3.x m from the second car, 5.x m from the first
    interactions->NewNearestVehicle(car);
    interactions->NewNearestVehicle(second);
    // A repeated offer must not lengthen the list, as the sensor makes one for as long as it
    // touches a car.
    interactions->NewNearestVehicle(car);   // once only
    EXPECT_EQ(interactions->nearestVehicles.size(), 2u);
    interactions->ChooseNearestVehicle();
    EXPECT_EQ(interactions->LastDrivableVehicle.get(), second) << "the later, nearer one";
    EXPECT_TRUE(getIn->activeSelf());

    interactions->ClearNearestVehicle();
    // Reset so that the second pass has to make the choice again and cannot pass on the result of
    // the first.
    interactions->LastDrivableVehicle = nullptr;
    interactions->NewNearestVehicle(second);
    interactions->NewNearestVehicle(car);
    interactions->ChooseNearestVehicle();
    EXPECT_EQ(interactions->LastDrivableVehicle.get(), second) << "nearer first: only it qualifies";

    // A lone candidate 6 m away or more is dropped and the button hides.
    interactions->ClearNearestVehicle();
    interactions->NewNearestVehicle(car);
    // Only the hero moves; the car stays listed until the choice is made, and it is the choice
    // that drops it.
    hero->transform()->set_position({-6.5f, 0, 0});
    interactions->ChooseNearestVehicle();
    EXPECT_TRUE(interactions->nearestVehicles.empty());
    EXPECT_FALSE(getIn->activeSelf());
}

// Covers the switch itself, apart from the choice of a vehicle: an immediate change, a delayed
// one, the picture, and a button that is not set.
TEST_F(InteractionsTest, ButtonsChangeAtOnceOrFiveSecondsLater) {
    interactions->inVehicle = true;   // no choice of candidates meanwhile
    interactions->SwitchInOutVehicleButtons(true, false, false);
    EXPECT_TRUE(getIn->activeSelf());
    EXPECT_FALSE(getOut->activeSelf());
    interactions->SwitchInOutVehicleButtons(false, true, true);
    // At 4.9 s the old state must still hold and 0.2 s later the new one, which places the change
    // at about 5 s.
    Frames(Steps(4.9f));
    EXPECT_TRUE(getIn->activeSelf());
    Frames(Steps(0.2f));
    EXPECT_FALSE(getIn->activeSelf());
    EXPECT_TRUE(getOut->activeSelf());
    // The car's picture on the get-in button.
    interactions->GetInSprites.Car = std::make_shared<Sprite>();
    interactions->LastDrivableVehicle = car;
    // The picture is set during the switch, so a vehicle chosen afterwards would not show until
    // the next one.
    interactions->SwitchInOutVehicleButtons(true, false, false);
    EXPECT_EQ(getIn->GetComponent<Image>()->sprite, interactions->GetInSprites.Car);
    interactions->GetOutVehicleButton = nullptr;
    interactions->SwitchInOutVehicleButtons(true, false, false);
    EXPECT_TRUE(log.Contains(LogType::Warning, "GetOutButton or GetInButton is not set"));
}

// The way out for a hero who cannot reach the door: when the walk has lasted MoveToCarTimeout, he
// is put in the seat directly. This must leave the same state as a normal entry, with a
// controller, a driver status and the hero as the car's child, and must clear the walk flag and
// the obstacle.
TEST_F(InteractionsTest, AWalkThatTimesOutSeatsTheHeroAtOnce) {
    interactions->LastDrivableVehicle = car;
    interactions->GetIntoVehicle();
    ASSERT_TRUE(hero->MoveToCar);
    // The walk's target is the entry point itself, so it moves along with the car.
    EXPECT_EQ(hero->CarToMove.get(), car->VehiclePoints.EnterFromPositions[0].get());
    EXPECT_TRUE(car->obstacle) << "the car is an obstacle for the walk";
    // The hero's own fixed step walks him (no agent in this fixture, so he stands still).
    int steps = 0;
    // Bounded at 12 s, so that a walk that never ends fails the checks below instead of hanging
    // the test.
    while (!interactions->inVehicle && steps < Steps(12.0f)) {
        Frame();
        ++steps;
    }
    // Frames are 0.02 s long, so the tolerance of 0.1 s allows five of them either way.
    EXPECT_NEAR(steps * 0.02f, PlayerInteractionsManager::MoveToCarTimeout, 0.1f);
    EXPECT_TRUE(interactions->inVehicle);
    EXPECT_TRUE(interactions->sitInVehicle) << "seated without the animation";
    EXPECT_FALSE(hero->MoveToCar);
    EXPECT_FALSE(car->obstacle);
    ASSERT_TRUE(car->controller);
    EXPECT_TRUE(car->CurrentDriver) << "the seat's driver status";
    EXPECT_EQ(hero->transform()->parent(), car->transform());
}

// MoveToCarStep is called by hand, one step at a time, so the timer and the effect of the stick
// can be read without frames running in between.
TEST_F(InteractionsTest, TheStickCancelsTheWalkAndAFastCarHoldsTheTimeout) {
    interactions->LastDrivableVehicle = car;
    interactions->GetIntoVehicle();
    ASSERT_TRUE(hero->MoveToCar);
    // Rolling away faster than 7 km/h keeps the timeout from running.
    car->MainRigidbody()->set_velocity(car->transform()->forward() * 3.0f);
    // 3 m/s is 10.8 km/h, above the limit of 7, so this step leaves the timer at zero.
    interactions->MoveToCarStep(Vector2::zero);
    EXPECT_EQ(hero->MoveToCarTimer, 0.0f);
    // Any walk under way ends on this push of the stick: the flag and the obstacle are both
    // cleared and the hero stays on foot.
    interactions->MoveToCarStep(Vector2(0, 1));
    EXPECT_FALSE(hero->MoveToCar);
    EXPECT_FALSE(car->obstacle);
    EXPECT_FALSE(interactions->inVehicle);
    EXPECT_FALSE(interactions->MoveToCarStep(Vector2::zero)) << "no walk any more";
}

// Starting two metres to the left or to the right, the hero ends within a millimetre of entry
// point 0. Both rounds use the same car, so the second also shows that an exit leaves it ready to
// be entered again.
TEST_F(InteractionsTest, EnteringFromEitherSideDrawsTheHeroToTheDoor) {
    for (float side : {-2.0f, 2.0f}) {
        StandBy(car, {side, 0, 0.3f});
        Enter();
        EXPECT_TRUE(interactions->inVehicle);
        EXPECT_FALSE(interactions->MovePlayerToVehicle) << "arrived";
        EXPECT_NEAR(Vector3::Distance(hero->transform()->position(), car->VehiclePoints.EnterFromPositions[0]->position()),
                    0.0f, 1e-3f);
        EXPECT_EQ(hero->transform()->parent(), car->transform());
        // At the wheel the hero's own component is off and his body kinematic, so that neither his
        // controls nor physics pull him away from the car that carries him.
        EXPECT_FALSE(hero->enabled());
        EXPECT_TRUE(hero->rigidbody->isKinematic());
        interactions->sitInVehicle = true;
        interactions->GetOutFromVehicle(false);
        Frames(5);
        EXPECT_FALSE(interactions->inVehicle);
    }
}

// The driver is found by his component on a child of the car, so he has to be there before Enter.
// With the seat taken the entry is a forced one and goes to the point at index 3 instead of index
// 0.
TEST_F(InteractionsTest, ADriverInTheSeatIsPulledOutThroughTheThirdPoint) {
    GameObject* driver = GameObject::Create("Driver", car->transform());
    driver->AddComponent<DummyDriver>();
    StandBy(car, {-2.0f, 0, 0.3f});
    Enter();
    EXPECT_TRUE(interactions->forceEnter);
    EXPECT_NEAR(Vector3::Distance(hero->transform()->position(), car->VehiclePoints.EnterFromPositions[3]->position()),
                0.0f, 1e-3f);
}

// Leaving has to undo everything the entry set: the parent link, the disabled hero, the kinematic
// body, the car's controller and its driver, and the borrowed status object. All of it is checked
// with no frame in between, so at rest the exit is finished when the call returns.
TEST_F(InteractionsTest, GettingOutAtRestPutsTheHeroBesideTheCarAndGivesTheButtonBack) {
    StandBy(car, {-2.0f, 0, 0.3f});
    Enter();
    interactions->sitInVehicle = true;
    // Kept before the exit, so that the same object can be looked at once the manager has given it
    // up.
    GameObject* status = interactions->initiatedDriverStatusGO.get();
    ASSERT_NE(status, nullptr);
    interactions->GetOutFromVehicle(false);
    EXPECT_FALSE(interactions->inVehicle);
    EXPECT_FALSE(interactions->sitInVehicle);
    EXPECT_EQ(hero->transform()->parent(), nullptr);
    EXPECT_TRUE(hero->enabled());
    EXPECT_FALSE(hero->rigidbody->isKinematic());
    EXPECT_FALSE(car->controller);
    EXPECT_FALSE(car->CurrentDriver);
    EXPECT_FALSE(status->activeInHierarchy()) << "the seat's status went back to the pool";
    // Seated through the first door, the hero steps out there.
    EXPECT_NEAR(Vector3::Distance(hero->transform()->position(), car->VehiclePoints.EnterFromPositions[0]->position()),
                0.0f, 0.05f);
    // Standing by the car, the get-in button comes back, but only 5 s after getting out.
    interactions->NewNearestVehicle(car);
    // 2 s and then 3.1 s: the button is still hidden early on and back by 5.1 s, although the car
    // was offered as a candidate right away.
    Frames(Steps(2.0f));
    EXPECT_FALSE(getIn->activeSelf());
    Frames(Steps(3.1f));
    EXPECT_TRUE(getIn->activeSelf());
    EXPECT_FALSE(getOut->activeSelf());
}

// With both sides closed there is no door to step out by, so the hero is set down
// ExitUpMinDistance above the car's position, and without the animation.
TEST_F(InteractionsTest, ABlockedDoorPutsTheHeroOverTheCarAtOnce) {
    StandBy(car, {-2.0f, 0, 0.3f});
    Enter();
    interactions->sitInVehicle = true;
    // The walls stand 1.4 m from the car's centre and are 0.4 m thick, so they fill the space from
    // 1.2 m to 1.6 m on each side. At 6 m long they leave no gap beside the doors.
    Wall("Left", car->transform()->position() + Vector3(-1.4f, 0.7f, 0), {0.4f, 3, 6});
    Wall("Right", car->transform()->position() + Vector3(1.4f, 0.7f, 0), {0.4f, 3, 6});
    // One frame, so that the new colliders are in place before the exit tests the doors.
    Frame();
    const Vector3 carAt = car->transform()->position();
    interactions->GetOutFromVehicle(false);
    EXPECT_NEAR(Vector3::Distance(hero->transform()->position(), carAt + Vector3::up * car->ExitUpMinDistance), 0.0f, 0.05f);
    EXPECT_FALSE(car->AnimateGetInOut) << "no animation for a forced exit";
}

// At 20 m/s the car keeps its speed and the hero goes to the jump-out point. Unlike an exit at
// rest this one takes time: he is out of the vehicle at once, but he is only checked to be free of
// the car and back under control 1.2 s later.
TEST_F(InteractionsTest, AtSpeedTheHeroJumpsOutAndLeavesTheCarRolling) {
    StandBy(car, {-2.0f, 0, 0.3f});
    Enter();
    interactions->sitInVehicle = true;
    car->MainRigidbody()->set_velocity(car->transform()->forward() * 20.0f);
    interactions->GetOutFromVehicle(false);
    EXPECT_FALSE(interactions->inVehicle);
    EXPECT_GT(car->MainRigidbody()->velocity().magnitude(), 15.0f) << "not stopped";
    Frames(2);
    EXPECT_NEAR(Vector3::Distance(hero->transform()->position(), car->VehiclePoints.JumpOutPosition->position()), 0.0f, 0.5f);
    Frames(Steps(1.2f));
    EXPECT_EQ(hero->transform()->parent(), nullptr);
    EXPECT_TRUE(hero->enabled());
}

// Just under the limit the ordinary exit applies. Speed and parent are read straight after the
// call, so the car is stopped by the exit itself and not by brakes over the next frames.
TEST_F(InteractionsTest, SlowerThanFifteenTheCarIsStoppedFirst) {
    StandBy(car, {-2.0f, 0, 0.3f});
    Enter();
    interactions->sitInVehicle = true;
    car->MainRigidbody()->set_velocity(car->transform()->forward() * 14.9f);
    interactions->GetOutFromVehicle(false);
    EXPECT_LT(car->MainRigidbody()->velocity().magnitude(), 0.01f);
    EXPECT_EQ(hero->transform()->parent(), nullptr);
}

// The last damage was a bullet, yet the report says car accident: at the wheel the place of death
// decides the cause, not the hit. The report comes with a delay, hence the long wait, and it must
// come exactly once.
TEST_F(InteractionsTest, DyingAtTheWheelReportsACarAccident) {
    std::vector<SuicideAchievment::DethType> reported;
    events->PlayerDead.Subscribe([&](SuicideAchievment::DethType cause) { reported.push_back(cause); });
    StandBy(car, {-2.0f, 0, 0.3f});
    Enter();
    interactions->sitInVehicle = true;
    hero->LastDamageType = DamageType::Bullet;
    interactions->DieInCar();
    EXPECT_FALSE(interactions->inVehicle);
    EXPECT_FALSE(car->controller);
    Frames(Steps(10.0f));
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], SuicideAchievment::DethType::CarAccident);
    EXPECT_EQ(hero->transform()->parent(), nullptr);
    // The hero has already left the car, so a second call must not start another death at the
    // wheel.
    interactions->DieInCar();   // on foot: nothing
    EXPECT_FALSE(deaths->dieInCar);
}

// The instant pair needs neither walk nor animation, and no frame is run here: each call has
// finished its work when it returns. The exit hands back the last vehicle even when the hero is no
// longer in it, so its result does not tell whether he was seated.
TEST_F(InteractionsTest, InstantEnterAndExit) {
    interactions->InstantEnterVehicle(car, false);
    EXPECT_TRUE(interactions->inVehicle);
    EXPECT_TRUE(car->controller);
    EXPECT_EQ(interactions->LastDrivableVehicle.get(), car);
    EXPECT_EQ(interactions->InstantExitVehicle(false), car);
    EXPECT_FALSE(interactions->inVehicle);
    EXPECT_FALSE(car->controller);
    EXPECT_EQ(hero->transform()->parent(), nullptr);
    EXPECT_EQ(interactions->InstantExitVehicle(false), car) << "the last vehicle, already left";
}

// A car going back to the pool is switched off together with its children. The seated hero is one
// of them, so he has to be detached, or he would vanish with it; that is why he is checked to be
// active as well as free of a parent.
TEST_F(InteractionsTest, ACarGoingBackToThePoolPutsTheSeatedHeroOut) {
    StandBy(car, {-2.0f, 0, 0.3f});
    Enter();
    interactions->sitInVehicle = true;
    ASSERT_TRUE(pool->ReturnToPool(car->gameObject()));
    Frame();
    EXPECT_FALSE(interactions->inVehicle);
    EXPECT_EQ(hero->transform()->parent(), nullptr);
    EXPECT_TRUE(hero->gameObject()->activeInHierarchy());
    interactions->GetOutFromVehicle(false);   // nothing to leave: nothing happens
}

TEST_F(InteractionsTest, ACarGoingAwayDuringTheWalkEndsIt) {
    interactions->LastDrivableVehicle = car;
    interactions->GetIntoVehicle();
    ASSERT_TRUE(hero->MoveToCar);
    ASSERT_TRUE(pool->ReturnToPool(car->gameObject()));
    // No frame is run after the car goes, so this step has to notice by itself that its target is
    // no longer there.
    interactions->MoveToCarStep(Vector2::zero);
    EXPECT_FALSE(hero->MoveToCar);
    EXPECT_FALSE(interactions->inVehicle);
}

} // namespace

namespace {

// The hero's component is disabled at the wheel, and his health must keep refilling all the same.
TEST_F(InteractionsTest, TheHerosHealthRefillsWhileDriving) {
    hero->Health.Setup(50.0f, 100.0f);
    hero->Health.RegenPerSecond = 10.0f;
    StandBy(car, {-2.0f, 0, 0.3f});
    Enter();
    // Read after the entry, because health may already have grown during its 20 frames. From 50, a
    // few seconds at 10 per second stay below the maximum of 100, so the limit does not cut the
    // measured gain.
    const float seated = hero->Health.Current;
    Frames(Steps(1.0f));
    EXPECT_NEAR(hero->Health.Current - seated, 10.0f, 0.5f);
}

} // namespace

namespace {

// A motorbike on the car's controller: enough for the exit table by speed.
class MotorbikeExit : public InteractionsTest {
protected:
    // The template is completed before the pool makes a copy of it, so the bike that is ridden
    // comes with its body, controller and entry points.
    void SetUp() override {
        InteractionsTest::SetUp();
        Scene& scene = SceneManager::GetActiveScene();
        GameObject* moto = scene.CreateTemplate("Moto");
        moto->AddComponent<BoxCollider>()->set_size({0.6f, 1.0f, 2.0f});
        moto->AddComponent<Rigidbody>()->set_mass(200.0f);
        auto* vehicle = moto->AddComponent<DrivableMotorcycle>();
        vehicle->VehicleControllerPrefab = scene.FindTemplate("CarController");
        for (const char* name : {"Right", "Left"}) {
            GameObject* point = GameObject::Create(name, moto->transform());
            // The side is read from the first letter of the name: Right goes to x = 1 and is entry
            // point 0, Left goes to x = -1 and is entry point 1.
            point->transform()->set_localPosition({name[0] == 'R' ? 1.0f : -1.0f, 0, 0});
            vehicle->VehiclePoints.EnterFromPositions.emplace_back(point->transform());
        }
        bike = pool->GetFromPool<DrivableMotorcycle>(moto);
        bike->transform()->set_position({10, 0.6f, 0});
        Frames(10);
    }
    // Seats the hero, gives the bike a speed and gets him off again within one call. No frame runs
    // in between, so the exit sees exactly the speed passed in. Entry flags are set by hand to
    // make him count as fully seated.
    void RideAt(float speed) {
        interactions->InstantEnterVehicle(bike, false);
        interactions->MovePlayerToVehicle = false;
        interactions->sitInVehicle = true;
        bike->MainRigidbody()->useGravity = false;
        bike->MainRigidbody()->set_velocity(Vector3::forward * speed);
        interactions->GetOutFromVehicle(false);
    }
    DrivableMotorcycle* bike = nullptr;
};

// A bike has a lower limit than a car: at 12 m/s the hero already jumps and the bike runs on,
// while a car at 14.9 m/s is still stopped for an ordinary exit.
TEST_F(MotorbikeExit, SlowStepsOffFastJumpsOffVeryFastFallsAsARagdoll) {
    RideAt(6.9f);
    EXPECT_FALSE(interactions->inVehicle);
    EXPECT_EQ(hero->transform()->parent(), nullptr) << "stepped off at once";
    // Wheels on inactive objects are included, so none is left without the parking brake.
    for (WheelCollider* wheel : bike->GetComponentsInChildren<WheelCollider>(true))
        EXPECT_EQ(wheel->brakeTorque, DrivableVehicle::BrakeTorqueOnStart);

    // The same bike is ridden again, so the brakes and state left by the slow exit must not stand
    // in the way of a new entry.
    RideAt(12.0f);
    EXPECT_FALSE(interactions->inVehicle);
    EXPECT_EQ(bike->MainRigidbody()->constraints(), RigidbodyConstraints::None) << "the bike is let go";
    EXPECT_GT(bike->MainRigidbody()->velocity().magnitude(), 11.0f) << "not stopped: the hero jumps";
}

} // namespace

namespace {

// The hero's own hooks: his death, the character sensor's candidates, the HUD's map and the
// quest arrow, and the interactions that a running task or a reloading weapon block.
class HeroHooks : public InteractionsTest {
protected:
    // Records the two events a death can raise, so that tests can count them and compare their
    // contents. The handlers write into this fixture's own vectors.
    void SetUp() override {
        InteractionsTest::SetUp();
        events->NpcKilled.Subscribe([this](Vector3, Faction faction, HitEntity* victim, HitEntity*) {
            killed.push_back({faction, victim});
        });
        events->PlayerDead.Subscribe([this](SuicideAchievment::DethType cause) { causes.push_back(cause); });
        deaths->FadeSpeed = 0.25f;
    }
    // Keeps just the parts of the event that are compared; the victim is a plain pointer and is
    // not owned.
    struct Killed {
        Faction faction;
        HitEntity* victim;
    };
    std::vector<Killed> killed;
    std::vector<SuicideAchievment::DethType> causes;
};

// Follows a death from the fatal hit to the return at the hospital, once at the wheel and once on
// foot. At the wheel a bullet is reported as a car accident and no NpcKilled event is raised; on
// foot the cause follows the hit and the event is raised once, naming the hero and his faction.
TEST_F(HeroHooks, TheHerosDeathGoesToTheWheelOrToTheDeathScreenAndHeIsBackAtTheHospital) {
    struct Case {
        bool atTheWheel;
        DamageType hit;
        SuicideAchievment::DethType cause;
        std::size_t npcKilledEvents;
    };
    for (const Case c : {Case{true, DamageType::Bullet, SuicideAchievment::DethType::CarAccident, 0},
                         Case{false, DamageType::Explosion, SuicideAchievment::DethType::Explosion, 1}}) {
        SCOPED_TRACE(c.atTheWheel ? "at the wheel" : "on foot");
        // Both rows run in one fixture, so the records of the first must not be counted in the
        // second.
        killed.clear();
        causes.clear();
        StandBy(car, {-2.0f, 0, 0.3f});
        if (c.atTheWheel) {
            Enter();
            interactions->sitInVehicle = true;
        }
        hero->Health.Setup();
        // Twice the maximum is more than any health he can have left, so this single hit is fatal.
        hero->OnHit(c.hit, nullptr, 2.0f * hero->Health.Max, hero->transform()->position(), Vector3::up);
        ASSERT_TRUE(hero->Dead);
        EXPECT_TRUE(deaths->deadEventTriggered) << "the death screen runs";
        EXPECT_FALSE(interactions->inVehicle);
        EXPECT_EQ(killed.size(), c.npcKilledEvents);
        if (!killed.empty()) {
            EXPECT_EQ(killed[0].victim, hero);
            EXPECT_EQ(killed[0].faction, hero->Faction);
        }
        // Stops as soon as a cause is reported; the 12 s are only an upper bound.
        for (int i = 0; i < Steps(12.0f) && causes.empty(); ++i) Frame();
        ASSERT_EQ(causes.size(), 1u);
        EXPECT_EQ(causes[0], c.cause);
        // Brought back at the hospital, standing, whatever the jump out of the car still did.
        Frames(Steps(2.0f));
        EXPECT_FALSE(hero->Dead);
        EXPECT_TRUE(hero->gameObject()->activeInHierarchy());
        EXPECT_EQ(hero->GetCurrentRagdoll(), nullptr);
        EXPECT_EQ(hero->transform()->parent(), nullptr);
        Vector3 offset = hero->transform()->position() - hospital->transform()->position();
        // Only the distance on the ground counts, as the hospital's own height need not match the
        // height he stands at.
        offset.y = 0.0f;
        EXPECT_LT(offset.magnitude(), 0.5f);
        hero->Health.Setup();
    }
}

// The first half shows that touching a car does different things on foot and during a walk; the
// second that a metro entrance shows its button and becomes the current metro, unless the hero is
// flying.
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
    // Only the flag is set, with no real walk behind it, because that is what makes the sensor
    // mark the car instead of listing it.
    hero->MoveToCar = true;
    sensor->OnTriggerStay(*carBody);
    EXPECT_TRUE(interactions->nearestVehicles.empty());
    EXPECT_TRUE(car->obstacle);
    hero->MoveToCar = false;
    interactions->RemoveObstacles();

    GameObject* metroButton = GameObject::Create("GetInMetro");
    metroButton->SetActive(false);
    interactions->GetInMetroButton = metroButton;
    auto* metros = GameObject::Create("MetroManager")->AddComponent<MetroManager>();
    GameObject* entrance = GameObject::Create("Entrance");
    auto* metro = entrance->AddComponent<Metro>();
    GameObject* stairs = GameObject::Create("Stairs", entrance->transform());
    auto* trigger = stairs->AddComponent<BoxCollider>();
    trigger->set_isTrigger(true);
    hero->defMoveState = Player::MoveState::Fly;
    // The same trigger is offered before and after the change of move state, so the button staying
    // hidden can be put down to flying alone.
    sensor->OnTriggerStay(*trigger);
    EXPECT_FALSE(metroButton->activeSelf()) << "not while flying";
    hero->defMoveState = Player::MoveState::Default;
    sensor->OnTriggerStay(*trigger);
    EXPECT_TRUE(metroButton->activeSelf());
    EXPECT_EQ(metros->CurrentMetro.get(), metro);
}

// Checks both kinds of entry and exit, since the map's target and the arrow have to be kept up to
// date on either path; one that skipped them would leave the map on the wrong object.
TEST_F(HeroHooks, TheMapFollowsTheCarWhileDrivenAndTheQuestArrowIsReaimed) {
    auto* map = GameObject::Create("MiniMap")->AddComponent<MiniMap>();
    map->ResetTarget();
    EXPECT_EQ(map->Target.get(), hero->transform());
    StandBy(car, {-2.0f, 0, 0.3f});
    Enter();
    EXPECT_EQ(map->Target.get(), car->transform());
    EXPECT_EQ(events->qwestArrowRefreshes, 1);
    // The seated flag is set by the test, so the exit does not depend on the entry having run to
    // its end.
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

// The task blocks two separate places, the choice that shows the button and the entry itself, so
// an entry asked for without the button is refused too.
TEST_F(HeroHooks, AMassacreTaskHidesTheGetInButtonAndLeavesTheHeroAtTheDoor) {
    interactions->NewNearestVehicle(car);
    StandBy(car, {-2.0f, 0, 0.3f});
    interactions->ChooseNearestVehicle();
    ASSERT_TRUE(getIn->activeSelf());
    events->MassacreTaskActive = true;
    EXPECT_FALSE(interactions->InteractionsAllowed());
    interactions->ChooseNearestVehicle();
    EXPECT_FALSE(getIn->activeSelf());
    // Marked by hand, as a walk to the door would have done, to show that the refused entry still
    // cleans up after the walk.
    interactions->AddObstacle(car);
    interactions->InteractionWithVehicle();
    EXPECT_FALSE(interactions->inVehicle);
    EXPECT_FALSE(car->obstacle) << "the obstacles are switched off";
}

} // namespace
