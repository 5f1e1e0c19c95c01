// Getting into the parked car: the walk to the door (timed out, cancelled, the car going away),
// entering from either side, pulling a driver out, the instant entry, and driving.
#include <gtest/gtest.h>

#include "character/abilities/super_kick.h"
#include "progression/items/stuff_helper.h"
#include "tests/character/vehicles/hero_beside_a_car.h"
#include "tests/character/vehicles/interactions_fixture.h"
#include "vehicles_traffic/drivers/dummy_driver.h"
#include "vehicles_traffic/vehicles/drivable_bike.h"
#include "vehicles_traffic/helicopter/drivable_helicopter.h"
#include "vehicles_traffic/vehicles/drivable_motorcycle.h"
#include "vehicles_traffic/vehicles/drivable_tank.h"

using namespace platform;
using namespace game;
using fixtures::InteractionsTest;
using fixtures::HeroHooks;

namespace {

// GetIntoVehicle takes its target from LastDrivableVehicle, so the tests set that field before
// calling it. The call only starts the walk: MoveToCar is set, CarToMove holds the door point and
// the car is marked as an obstacle. Seating comes later, here through the timeout.
TEST_F(InteractionsTest, AWalkThatTimesOutSeatsTheHeroAtOnce) {
    interactions->LastDrivableVehicle = car;
    interactions->GetIntoVehicle();
    ASSERT_TRUE(hero->MoveToCar);
    EXPECT_EQ(hero->CarToMove.get(), car->VehiclePoints.EnterFromPositions[0].get());
    EXPECT_TRUE(car->obstacle) << "the car is an obstacle for the walk";
    // The hero's own fixed step walks him (no agent in this fixture, so he stands still).
    int steps = 0;
    // The 12 s cap keeps a walk that never ends from hanging the test: the loop gives up and the
    // checks below fail instead.
    while (!interactions->inVehicle && steps < Steps(12.0f)) {
        Frame();
        ++steps;
    }
    // A frame lasts 0.02 s, so the frame count times 0.02 is the length of the walk in seconds.
    // The tolerance of 0.1 allows five frames either way.
    EXPECT_NEAR(steps * 0.02f, PlayerInteractionsManager::MoveToCarTimeout, 0.1f);
    EXPECT_TRUE(interactions->inVehicle);
    EXPECT_TRUE(interactions->sitInVehicle) << "seated without the animation";
    EXPECT_FALSE(hero->MoveToCar);
    EXPECT_FALSE(car->obstacle);
    ASSERT_TRUE(car->controller);
    EXPECT_TRUE(car->CurrentDriver) << "the seat's driver status";
    EXPECT_EQ(hero->transform()->parent(), car->transform());
}

// MoveToCarStep is called directly with a chosen stick value, so no frames run between the checks
// and the timer changes only through these calls.
TEST_F(InteractionsTest, TheStickCancelsTheWalkAndAFastCarHoldsTheTimeout) {
    interactions->LastDrivableVehicle = car;
    interactions->GetIntoVehicle();
    ASSERT_TRUE(hero->MoveToCar);
    // Rolling away faster than 7 km/h keeps the timeout from running.
    car->MainRigidbody()->set_velocity(car->transform()->forward() * 3.0f);
    // The car moves at 3 m/s, which is 10.8 km/h and so above the 7 km/h limit. A step with the
    // stick at rest must leave the timer at exactly 0, and the walk goes on.
    interactions->MoveToCarStep(Vector2::zero);
    EXPECT_EQ(hero->MoveToCarTimer, 0.0f);
    // A push on the stick ends the walk in this same step and must also clear the obstacle flag,
    // or the car would stay an obstacle with nobody walking to it.
    interactions->MoveToCarStep(Vector2(0, 1));
    EXPECT_FALSE(hero->MoveToCar);
    EXPECT_FALSE(car->obstacle);
    EXPECT_FALSE(interactions->inVehicle);
    EXPECT_FALSE(interactions->MoveToCarStep(Vector2::zero)) << "no walk any more";
}

TEST_F(InteractionsTest, ACarGoingAwayDuringTheWalkEndsIt) {
    interactions->LastDrivableVehicle = car;
    interactions->GetIntoVehicle();
    ASSERT_TRUE(hero->MoveToCar);
    // Asserted, because with the car still in the scene the next step would simply continue the
    // walk and the checks would say nothing about a car that has gone.
    ASSERT_TRUE(pool->ReturnToPool(car->gameObject()));
    // The loss of the car is dealt with in the next walk step, even with the stick at rest; the
    // hero must end up on foot, not seated in a pooled car.
    interactions->MoveToCarStep(Vector2::zero);
    EXPECT_FALSE(hero->MoveToCar);
    EXPECT_FALSE(interactions->inVehicle);
}

TEST_F(InteractionsTest, EnteringFromEitherSideDrawsTheHeroToTheDoor) {
    // Whether he starts at x = -2 or x = 2, he must arrive at the same point, index 0 of
    // EnterFromPositions. Each pass ends with him out of the car, so the second one also starts on
    // foot.
    for (float side : {-2.0f, 2.0f}) {
        StandBy(car, {side, 0, 0.3f});
        Enter();
        EXPECT_TRUE(interactions->inVehicle);
        EXPECT_FALSE(interactions->MovePlayerToVehicle) << "arrived";
        EXPECT_NEAR(Vector3::Distance(hero->transform()->position(), car->VehiclePoints.EnterFromPositions[0]->position()),
                    0.0f, 1e-3f);
        EXPECT_EQ(hero->transform()->parent(), car->transform());
        // While seated the hero is a child of the car with his own component disabled and his body
        // kinematic, so the car carries him and physics does not move him separately.
        EXPECT_FALSE(hero->enabled());
        EXPECT_TRUE(hero->rigidbody->isKinematic());
        // Set by hand to mark the seating as complete before the exit is asked for; the other exit
        // tests do the same after Enter.
        interactions->sitInVehicle = true;
        interactions->GetOutFromVehicle(false);
        Frames(5);
        EXPECT_FALSE(interactions->inVehicle);
    }
}

// A DummyDriver on a child of the car is enough for the seat to count as taken. Entry then goes
// through forceEnter and uses index 3 of EnterFromPositions, counted from zero, rather than index
// 0 as with an empty seat.
TEST_F(InteractionsTest, ADriverInTheSeatIsPulledOutThroughTheThirdPoint) {
    GameObject* driver = GameObject::Create("Driver", car->transform());
    driver->AddComponent<DummyDriver>();
    StandBy(car, {-2.0f, 0, 0.3f});
    Enter();
    EXPECT_TRUE(interactions->forceEnter);
    EXPECT_NEAR(Vector3::Distance(hero->transform()->position(), car->VehiclePoints.EnterFromPositions[3]->position()),
                0.0f, 1e-3f);
}

TEST_F(InteractionsTest, InstantEnterAndExit) {
    interactions->InstantEnterVehicle(car, false);
    EXPECT_TRUE(interactions->inVehicle);
    EXPECT_TRUE(car->controller);
    EXPECT_EQ(interactions->LastDrivableVehicle.get(), car);
    // InstantExitVehicle returns the vehicle that was left. The repeated call below returns the
    // same car although the hero is already on foot, so a caller can't take a non-null result as
    // proof that an exit took place.
    EXPECT_EQ(interactions->InstantExitVehicle(false), car);
    EXPECT_FALSE(interactions->inVehicle);
    EXPECT_FALSE(car->controller);
    EXPECT_EQ(hero->transform()->parent(), nullptr);
    EXPECT_EQ(interactions->InstantExitVehicle(false), car) << "the last vehicle, already left";
}

TEST_F(InteractionsTest, TheHerosHealthRefillsWhileDriving) {
    hero->Health.Setup(50.0f, 100.0f);
    hero->Health.RegenPerSecond = 10.0f;
    StandBy(car, {-2.0f, 0, 0.3f});
    Enter();
    // Read after Enter, so health regained while getting in does not count. From 50 of 100 at 10
    // per second, one second adds 10 and stays well below the maximum, where clamping would spoil
    // the sum. The tolerance of 0.5 is worth 0.05 s of refill.
    const float seated = hero->Health.Current;
    Frames(Steps(1.0f));
    EXPECT_NEAR(hero->Health.Current - seated, 10.0f, 0.5f);
}

TEST_F(InteractionsTest, NoGettingInDuringASuperKick) {
    // The kick's state is the game's one flag; put back whatever happens below.
    struct KickState {
        KickState() { SuperKick::isInKickState = true; }
        ~KickState() { SuperKick::isInKickState = false; }
    };
    // Set once for both attempts, so the kick flag is the only difference between them. The second
    // call, after the block has cleared the flag, shows that the first was refused because of the
    // kick and not for want of a vehicle.
    interactions->LastDrivableVehicle = car;
    {
        KickState kicking;
        interactions->GetIntoVehicle();
        EXPECT_FALSE(hero->MoveToCar) << "refused in the middle of a kick";
        EXPECT_FALSE(car->obstacle);
    }
    interactions->GetIntoVehicle();
    EXPECT_TRUE(hero->MoveToCar);
}

TEST_F(InteractionsTest, TwoWheelersAndHelicoptersAreRightedBeforeTheWalk) {
    struct Case {
        const char* name;
        DrivableVehicle* vehicle;
        Vector3 tilt;       // pitch, heading, roll it stands with
        Vector3 expected;   // pitch, heading, roll when the walk starts
        float lift;         // how far it is raised
    };
    // Only the roll is taken out; pitch and heading must survive, as the bicycle shows by going
    // from (5, 40, 25) to (5, 40, 0). The motorbike lying at 90 degrees is also raised by 1, while
    // the one leaning at 20 degrees keeps its height.
    const Case cases[] = {
        {"a motorbike on its side", Vehicle<DrivableMotorcycle>("Moto", {10, 0.6f, 0}), {0, 30, 90}, {0, 30, 0}, 1.0f},
        {"a leaning motorbike", Vehicle<DrivableMotorcycle>("Moto2", {10, 0.6f, 8}), {0, 30, 20}, {0, 30, 0}, 0.0f},
        {"a leaning bicycle", Vehicle<DrivableBike>("Bicycle", {-10, 0.6f, 0}), {5, 40, 25}, {5, 40, 0}, 0.0f},
        {"a rolled helicopter", Vehicle<DrivableHelicopter>("Copter", {0, 0.6f, 12}), {5, 50, 15}, {5, 50, 0}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rigidbody* body = c.vehicle->MainRigidbody();
        body->set_isKinematic(true);   // the test reads the pose the walk starts from
        c.vehicle->transform()->set_rotation(Quaternion::Euler(c.tilt.x, c.tilt.y, c.tilt.z));
        const Vector3 at = c.vehicle->transform()->position();
        // The previous pass leaves this flag set, and the assertion after GetIntoVehicle would
        // then pass without a new walk having started.
        hero->MoveToCar = false;
        interactions->LastDrivableVehicle = c.vehicle;
        interactions->GetIntoVehicle();
        ASSERT_TRUE(hero->MoveToCar);
        const Vector3 euler = c.vehicle->transform()->eulerAngles();
        // Euler angles wrap round, so a plain difference could fail for a correct pose: 359.95
        // against 0 is 0.05 degrees off by DeltaAngle but 359.95 by subtraction.
        EXPECT_NEAR(Mathf::DeltaAngle(euler.x, c.expected.x), 0.0f, 0.1f);
        EXPECT_NEAR(Mathf::DeltaAngle(euler.y, c.expected.y), 0.0f, 0.1f);
        EXPECT_NEAR(Mathf::DeltaAngle(euler.z, c.expected.z), 0.0f, 0.1f);
        EXPECT_NEAR(c.vehicle->transform()->position().y - at.y, c.lift, 1e-4f);
        if (c.vehicle->GetVehicleType() != VehicleType::Copter) {
            // Masked with the flag before comparing, since the body may hold other constraints at
            // the same time.
            EXPECT_TRUE((body->constraints() & RigidbodyConstraints::FreezeRotationZ) == RigidbodyConstraints::FreezeRotationZ)
                << "it does not fall over again during the walk";
        }
        interactions->RemoveObstacles();
    }
}

TEST_F(InteractionsTest, EachKindWalksToItsOwnDoorWithItsOwnSeatTimeOut) {
    // Distinct time-outs, so a kind that takes the other's shows.
    interactions->CarTweakingTime = 3.0f;
    interactions->MotocycleTweakingTime = 4.0f;
    constexpr float kLeftOver = 5.0f;   // the time-out of the vehicle entered before
    auto* moto = Vehicle<DrivableMotorcycle>("Moto", {10, 0.6f, 0});
    auto* bicycle = Vehicle<DrivableBike>("Bicycle", {-10, 0.6f, 0});
    auto* copter = Vehicle<DrivableHelicopter>("Copter", {0, 0.6f, 12});
    // The casts give the braced list a single element type; with three different pointer types the
    // loop would not compile.
    for (DrivableVehicle* v : {static_cast<DrivableVehicle*>(moto), static_cast<DrivableVehicle*>(bicycle),
                               static_cast<DrivableVehicle*>(copter)})
        v->MainRigidbody()->set_isKinematic(true);   // they stand where they were put
    Frames(2);   // the bodies take the places the vehicles were put at, and come to rest there
    struct Case {
        const char* name;
        DrivableVehicle* vehicle;
        Vector3 stand;   // where the hero stands, in the vehicle's frame
        int door;
        float timeOut;
    };
    // Only the motorbike is tried from both sides, and its door follows the hero: x = 2 leads to
    // index 0 and x = -2 to index 1. The bicycle shares the motorbike's time-out of 4, not the
    // car's 3.
    const Case cases[] = {
        {"a car", car, {-2, 0, 0.3f}, 0, 3.0f},
        {"a motorbike, the hero on the side of the first point", moto, {2, 0, 0}, 0, 4.0f},
        {"a motorbike, the hero on the other side", moto, {-2, 0, 0}, 1, 4.0f},
        {"a bicycle", bicycle, {-2, 0, 0}, 0, 4.0f},
        {"a helicopter keeps the time-out it found", copter, {-2, 0, 0}, 0, kLeftOver},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StandBy(c.vehicle, c.stand);
        hero->MoveToCar = false;
        // Reset to 5 before each entry, so a value written for the previous vehicle can't pass for
        // this one's. The helicopter case relies on it: 5 afterwards means that nothing was
        // written.
        interactions->tweakTimeOut = kLeftOver;
        interactions->LastDrivableVehicle = c.vehicle;
        interactions->GetIntoVehicle();
        ASSERT_TRUE(hero->MoveToCar);
        EXPECT_EQ(hero->CarToMove.get(), c.vehicle->VehiclePoints.EnterFromPositions[c.door].get());
        EXPECT_FLOAT_EQ(interactions->tweakTimeOut, c.timeOut);
        EXPECT_TRUE(c.vehicle->obstacle) << "the vehicle is an obstacle for the walk";
        interactions->RemoveObstacles();
        EXPECT_FALSE(c.vehicle->obstacle) << "remembered, so the end of the walk switches it off";
    }
    // A tank has no door to walk to: the hero is inside at once, unseen, and nothing became
    // an obstacle.
    hero->rootModel = GameObject::Create("Model", hero->transform());
    auto* tank = Vehicle<DrivableTank>("Tank", {-10, 0.6f, 12});
    StandBy(tank, {-2, 0, 0});
    hero->MoveToCar = false;
    interactions->tweakTimeOut = kLeftOver;
    interactions->LastDrivableVehicle = tank;
    interactions->GetIntoVehicle();
    EXPECT_FALSE(hero->MoveToCar);
    EXPECT_TRUE(interactions->inVehicle);
    EXPECT_FALSE(hero->rootModel->activeSelf());
    EXPECT_FALSE(tank->obstacle);
    EXPECT_FLOAT_EQ(interactions->tweakTimeOut, kLeftOver);
}

// A vehicle that records the damage its driver's seat takes.
class ListeningCar : public DrivableVehicle {
    COMPONENT(ListeningCar)
public:
    void OnDriverStatusDamageEvent(float damage, HitEntity* owner) override {
        // Each hit adds one entry, so the size of the list counts the hits that reached the
        // vehicle and the entries keep their amounts in order.
        heard.push_back(damage);
        (void)owner;
    }
    std::vector<float> heard;
};

TEST_F(InteractionsTest, TheVehicleHearsTheDamageOfItsDriversSeatUntilTheHeroGetsOut) {
    auto* listening = Vehicle<ListeningCar>("ListeningCar", {10, 0.6f, 0});
    Frames(5);
    interactions->InstantEnterVehicle(listening, false);
    // Kept as a plain pointer because the car drops its CurrentDriver on exit, and the same status
    // object must be hit again afterwards.
    DriverStatus* seat = listening->CurrentDriver.get();
    ASSERT_NE(seat, nullptr);
    seat->OnHit(DamageType::Bullet, nullptr, 5.0f, seat->transform()->position(), Vector3::forward);
    ASSERT_EQ(listening->heard.size(), 1u);
    EXPECT_FLOAT_EQ(listening->heard[0], 5.0f);

    interactions->InstantExitVehicle(false);
    seat->Init(hero->gameObject(), true);   // the pooled status, taken again by someone else
    // The same object takes a second hit. Were the car still subscribed, the list would grow to 2;
    // it has to stay at 1.
    seat->OnHit(DamageType::Bullet, nullptr, 5.0f, seat->transform()->position(), Vector3::forward);
    EXPECT_EQ(listening->heard.size(), 1u) << "unhooked when the status went back to the pool";
}

} // namespace

namespace {

using SeatedHero = game::testing::HeroBesideACar;

TEST_F(SeatedHero, SeatedTheHatAndBackItemsArePutAwayAndComeBackOnTheWayOut) {
    StuffHelper* equipment = players->CurrentStuffHelper.get();
    ASSERT_NE(equipment, nullptr);
    // Both placeholders are dereferenced below, so a missing one must stop the test here.
    ASSERT_TRUE(equipment->HatPlaceholder && equipment->BackPlaceholder);
    interactions->LastDrivableVehicle = car;
    interactions->InteractionWithVehicle();
    ASSERT_TRUE(interactions->inVehicle);
    moves->tweakStart = true;   // the seat animation's event
    // In this fixture Steps runs the given number of frames, so seconds are divided by Dt. In
    // InteractionsTest it only converts seconds into a count for Frames.
    Steps(static_cast<int>(1.0f / Dt));
    EXPECT_TRUE(equipment->HatPlaceholder->activeSelf()) << "still aligning to the seat";
    // This makes 2.5 s in all since the seat event. The items are still shown after 1 s and must
    // be hidden by now, with tweakStart cleared as well.
    Steps(static_cast<int>(1.5f / Dt));
    EXPECT_FALSE(moves->tweakStart);
    EXPECT_FALSE(equipment->HatPlaceholder->activeSelf());
    EXPECT_FALSE(equipment->BackPlaceholder->activeSelf());
    interactions->MovePlayerToVehicle = false;
    interactions->GetOutFromVehicle(false);
    EXPECT_FALSE(interactions->inVehicle);
    EXPECT_TRUE(equipment->HatPlaceholder->activeSelf());
    EXPECT_TRUE(equipment->BackPlaceholder->activeSelf());
}

} // namespace
