// Traffic cars on the fixture's road: lane following in simple mode, the cruise speed, barriers,
// and the despawn out of the active sectors.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/vehicles_traffic/traffic/traffic_fixture.h"
#include "vehicles_traffic/lights/traffic_light.h"
#include "vehicles_traffic/status/vehicle_status.h"

namespace {

using namespace game;
using platform::GameObject;
using platform::Vector3;

class TrafficDriverTest : public fixtures::TrafficTest {
protected:
    void SetUp() override {
        TrafficTest::SetUp();
        traffic->MaxCountVehicles = 0;
        traffic->MaxCountPedestrians = 0;
        traffic->AwakeDeferred();
        // Cars are spawned by hand here; the manager's own steps stay off.
        traffic->set_enabled(false);
    }
    // A car spawned at the road point at x heading towards +x (or -x).
    TrafficDriver* SpawnAt(float x, bool east) {
        for (int attempt = 0; attempt < 50; ++attempt) {
            if (traffic->SpawnVehicleAtPoint(RoadPointAt(x)) != 1) return nullptr;
            DrivableVehicle* car = traffic->spawnedVehicle().back().get();
            if ((car->td->toPoint->Point.x > x) == east) return car->td.get();
            pool->ReturnToPool(car->gameObject());
        }
        return nullptr;
    }
    static Vector3 ModelPosition(TrafficDriver* driver) { return driver->nonPhisicsModel->transform()->position(); }
    // A car at x heading east on the given lane.
    TrafficDriver* SpawnOnLane(float x, int lane) {
        for (int attempt = 0; attempt < 50; ++attempt) {
            TrafficDriver* driver = SpawnAt(x, true);
            if (!driver) return nullptr;
            if (driver->line == lane) return driver;
            pool->ReturnToPool(driver->drivableVehicle->gameObject());
        }
        return nullptr;
    }
};

// Far from everyone the car drops to simple mode at once: its object is off and its model drives
// along the lane, on the right of the road, from point to point at the cruise speed.
TEST_F(TrafficDriverTest, SimpleModeFollowsTheLane) {
    TrafficDriver* driver = SpawnAt(100.0f, true);
    ASSERT_NE(driver, nullptr);
    const int lane = driver->line;
    const float laneZ = 50.0f - 2.0f * (static_cast<float>(lane) - 0.5f);
    EXPECT_GE(driver->cruiseVel, 40.0f);
    EXPECT_LE(driver->cruiseVel, 59.0f);
    Frame();
    EXPECT_FALSE(driver->isPhisicsActive);
    EXPECT_FALSE(driver->drivableVehicle->gameObject()->activeSelf());
    const float x0 = ModelPosition(driver).x;
    Frames(250);   // 5 s
    const Vector3 at = ModelPosition(driver);
    EXPECT_GT(at.x - x0, 25.0f);
    EXPECT_NEAR(at.z, laneZ, 0.5f);
    EXPECT_GT(driver->toPoint->Point.x, 125.0f) << "the route moved on";
    EXPECT_NEAR(driver->velocity, driver->CalcCurrentCruiseVel(), 0.5f);
    EXPECT_NEAR(driver->CalcCurrentCruiseVel(), driver->cruiseVel * 0.7f / 3.6f, 1e-4f);
    // The car rides along under its model.
    EXPECT_LT(Vector3::Distance(driver->drivableVehicle->transform()->position(), at), 2.0f);
}

// Within 30 units of a point with a speed limit the cruise speed is capped by it.
TEST_F(TrafficDriverTest, SpeedLimitNearThePoint) {
    TrafficDriver* driver = SpawnAt(100.0f, true);
    ASSERT_NE(driver, nullptr);
    driver->toPoint->SpeedLimit = 30.0f;
    EXPECT_NEAR(driver->CalcCurrentCruiseVel(), 30.0f * 0.7f / 3.6f, 1e-4f);
    driver->toPoint->SpeedLimit = RoadPoint::NoSpeedLimit;
    EXPECT_NEAR(driver->CalcCurrentCruiseVel(), driver->cruiseVel * 0.7f / 3.6f, 1e-4f);
}

// A barrier on the pseudo-obstacle layer ahead stops the car; it goes on once the barrier is off,
// no sooner than half a second later.
TEST_F(TrafficDriverTest, BarriersStopTheCar) {
    TrafficDriver* driver = SpawnAt(100.0f, true);
    ASSERT_NE(driver, nullptr);
    GameObject* barrier = ColliderBox("Barrier", 16, {118, 1, 50}, {1, 2, 14});
    Frames(400);
    const float stoppedAt = ModelPosition(driver).x;
    EXPECT_LT(stoppedAt, 118.0f);
    EXPECT_GT(stoppedAt, 105.0f);
    EXPECT_TRUE(driver->roadBlocked);
    EXPECT_LT(driver->velocity, 0.5f);
    barrier->SetActive(false);
    Frames(20);   // 0.4 s: still waiting
    EXPECT_LT(ModelPosition(driver).x - stoppedAt, 0.3f);
    Frames(250);
    EXPECT_GT(ModelPosition(driver).x, 125.0f);
    EXPECT_FALSE(driver->roadBlocked);
}

// A car stops at a traffic light's barrier while the light shows red and yellow, and drives on
// once it turns green.
TEST_F(TrafficDriverTest, StopsAtRedAndGoesOnGreen) {
    GameObject* barrier = ColliderBox("Barrier", 16, {118, 1, 50}, {1, 2, 14}, true);
    GameObject* lightObject = GameObject::Create("TrafficLight");
    lightObject->SetActive(false);
    auto* light = lightObject->AddComponent<TrafficLight>();
    using Color = TrafficLight::TrafficLightColor;
    light->LightAndObjects = {{Color::Red, 40.0f, {platform::Ref<GameObject>(barrier)}},
                              {Color::Yellow, 1.0f, {platform::Ref<GameObject>(barrier)}},
                              {Color::Green, 20.0f, {}}};
    lightObject->SetActive(true);
    Frame();
    int steps = 0;
    while ((light->CurrentColor() != Color::Red || light->TimeLeft(platform::Time::time) < 15.0) && steps++ < 3000) Frame();
    ASSERT_EQ(light->CurrentColor(), Color::Red);
    TrafficDriver* driver = SpawnAt(100.0f, true);
    ASSERT_NE(driver, nullptr);
    Frames(500);   // 10 s of red
    EXPECT_EQ(light->CurrentColor(), Color::Red);
    EXPECT_LT(ModelPosition(driver).x, 118.0f);
    EXPECT_TRUE(driver->roadBlocked);
    steps = 0;
    while (light->CurrentColor() != Color::Green && steps++ < 3000) Frame();
    ASSERT_EQ(light->CurrentColor(), Color::Green);
    Frames(500);
    EXPECT_GT(ModelPosition(driver).x, 130.0f);
    EXPECT_FALSE(driver->roadBlocked);
}

// A blocked time that runs out at exactly 0 frees the road.
TEST_F(TrafficDriverTest, BlockedTimeAtExactlyZeroHasRunOut) {
    TrafficDriver* driver = SpawnAt(100.0f, true);
    ASSERT_NE(driver, nullptr);
    Frame();
    ASSERT_FALSE(driver->isPhisicsActive);
    driver->roadBlocked = true;
    driver->stayTimeout = 0.0f;
    driver->FixedUpdate();   // one step of the simple drive
    EXPECT_FALSE(driver->roadBlocked);
}

// A car within 15 units of the camera wakes to physics when asked, holds it for 3 s and drops back
// to simple mode once nothing keeps it.
TEST_F(TrafficDriverTest, CarsNearTheCameraWakeToPhysics) {
    TrafficDriver* driver = SpawnAt(100.0f, true);
    ASSERT_NE(driver, nullptr);
    Frame();
    ASSERT_FALSE(driver->isPhisicsActive);
    traffic->SetVehiclesPhysicsActive();
    EXPECT_FALSE(driver->isPhisicsActive) << "the camera is far";
    platform::Camera::main()->transform()->set_position(ModelPosition(driver) + Vector3(0, 5, -8));
    traffic->SetVehiclesPhysicsActive();
    EXPECT_TRUE(driver->isPhisicsActive);
    EXPECT_TRUE(driver->drivableVehicle->gameObject()->activeSelf());
    EXPECT_EQ(driver->drivableVehicle->transform()->parent(), nullptr);
    Frames(160);
    EXPECT_FALSE(driver->isPhisicsActive);
}

// A car asked for physics again after its hold ran out keeps it, with a fresh hold.
TEST_F(TrafficDriverTest, PhysicsIsKeptWhileAsked) {
    TrafficDriver* driver = SpawnAt(100.0f, true);
    ASSERT_NE(driver, nullptr);
    driver->SetPhisicsActive(true);
    driver->PhisicsCoolDownTime = 0.0f;
    driver->SetThisVehiclePhysicsActive();
    EXPECT_TRUE(driver->isPhisicsActive);
    EXPECT_FLOAT_EQ(driver->PhisicsCoolDownTime, TrafficDriver::PhysicsHoldTime);
    driver->PhisicsCoolDownTime = 1.0f;
    driver->SetThisVehiclePhysicsActive();
    EXPECT_FLOAT_EQ(driver->PhisicsCoolDownTime, 1.0f) << "within the hold nothing changes";
}

// A car standing blocked in simple mode is pushed half a unit away from a big body that overlaps
// its model's box.
TEST_F(TrafficDriverTest, BlockedCarsArePushedOut) {
    TrafficDriver* driver = SpawnAt(100.0f, true);
    ASSERT_NE(driver, nullptr);
    Frame();
    ASSERT_FALSE(driver->isPhisicsActive);
    driver->nonPhisicsModel->AddComponent<platform::BoxCollider>()->set_size({2, 1, 4});
    const Vector3 at = driver->transform()->position();
    ColliderBox("Wreck", kBigDynamic, at + Vector3(2.5f, 0, 1.0f), {1, 1, 1});   // ahead, a little to the left
    Frames(40);   // stopped by then; the next check pushes
    ASSERT_LT(driver->velocity, 0.01f);
    Frames(60);
    ASSERT_TRUE(driver->roadBlocked);
    ASSERT_NE(driver->LerpModelTo, Vector3::zero);
    EXPECT_LT(driver->LerpModelTo.x, ModelPosition(driver).x) << "back, away from the wreck";
    EXPECT_LT(driver->LerpModelTo.z, ModelPosition(driver).z);
}

// A car out of the active sectors goes back to the pool with its driver, unless it left them
// within 2 s of its spawn while its spawn point is still active.
TEST_F(TrafficDriverTest, LeavesOutOfTheActiveSectors) {
    TrafficDriver* driver = SpawnAt(175.0f, true);
    ASSERT_NE(driver, nullptr);
    DrivableVehicle* car = driver->drivableVehicle.get();
    Frame();
    // Put it at once beyond x = 200 (out of the active block): the grace keeps it.
    driver->nonPhisicsModel->transform()->set_position({215, 0.5f, 49});
    Frames(60);
    EXPECT_TRUE(pool->InUse(car->gameObject())) << "within the first 2 s";
    Frames(150);
    EXPECT_FALSE(pool->InUse(car->gameObject()));
    EXPECT_FALSE(pool->InUse(driver->gameObject()));
    EXPECT_TRUE(traffic->spawnedVehicle().empty());
    EXPECT_EQ(traffic->SpawnedVehiclesList->Count(), 0);
}

// Two cars in simple mode on one lane: the one behind stops behind the one ahead, which waits at
// a barrier, instead of driving through it; neither takes its own model's box for an obstacle.
TEST_F(TrafficDriverTest, SimpleCarsQueueBehindEachOther) {
    TrafficDriver* ahead = SpawnOnLane(125.0f, 1);
    ASSERT_NE(ahead, nullptr);
    TrafficDriver* behind = SpawnOnLane(100.0f, 1);
    ASSERT_NE(behind, nullptr);
    ColliderBox("Barrier", 16, {160, 1, 50}, {1, 2, 14});
    Frame();
    ASSERT_FALSE(ahead->isPhisicsActive);
    ASSERT_FALSE(behind->isPhisicsActive);
    ASSERT_NE(ahead->NotSeenCollider.get(), nullptr);
    EXPECT_TRUE(ahead->NotSeenCollider->enabled()) << "the model's box stands for the car in simple mode";
    {
        const auto seen = platform::Physics::OverlapSphere(ModelPosition(ahead), 0.5f, 1 << kBigDynamic);
        EXPECT_NE(std::find(seen.begin(), seen.end(), ahead->NotSeenCollider.get()), seen.end())
            << "the box is where the model is";
    }
    const float behindStart = ModelPosition(behind).x;
    Frames(1000);   // 20 s: both are long at a standstill
    const float aheadAt = ModelPosition(ahead).x;
    const float behindAt = ModelPosition(behind).x;
    EXPECT_GT(aheadAt, 145.0f) << "the car ahead drove up to the barrier";
    EXPECT_LT(aheadAt, 160.0f);
    EXPECT_GT(behindAt - behindStart, 20.0f) << "the car behind drove on up the queue";
    EXPECT_LT(behindAt, aheadAt - 4.0f) << "it stopped behind, not inside, the car ahead";
    EXPECT_TRUE(behind->roadBlocked);
    // In physics mode the model's box is off again, inside the car's own body.
    ahead->SetPhisicsActive(true);
    EXPECT_FALSE(ahead->NotSeenCollider->enabled());
}

// The start speed of a fresh car is decided in its first second by what its look-ahead trigger
// sees: half the speed of a car ahead facing the same way, a stop before a barrier, else half
// its cruise speed toward the lane's end.
TEST_F(TrafficDriverTest, StartSpeedFromWhatIsAhead) {
    enum class Ahead { SameWayCar, Barrier, Nothing };
    for (const Ahead seen : {Ahead::SameWayCar, Ahead::Barrier, Ahead::Nothing}) {
        SCOPED_TRACE(static_cast<int>(seen));
        TrafficDriver* leader = SpawnOnLane(150.0f, 1);
        ASSERT_NE(leader, nullptr);
        leader->PhisicsCoolDownTime = 100.0f;   // stays a body
        leader->DisableControll();
        platform::Rigidbody* leaderBody = leader->drivableVehicle->MainRigidbody();
        GameObject* barrier = ColliderBox("Barrier", 16, {135, 1, 50}, {1, 2, 14});
        TrafficDriver* driver = SpawnOnLane(125.0f, 1);
        ASSERT_NE(driver, nullptr);
        driver->PhisicsCoolDownTime = 100.0f;
        platform::Rigidbody* body = driver->drivableVehicle->MainRigidbody();
        EXPECT_TRUE(driver->calculateStartSpeed);
        leaderBody->set_velocity(Vector3(8, 0, 0));
        if (seen == Ahead::SameWayCar) driver->OnTriggerStay(*leaderBody->GetComponentInChildren<platform::BoxCollider>());
        if (seen == Ahead::Barrier) driver->OnTriggerStay(*barrier->GetComponent<platform::BoxCollider>());
        Frame();
        switch (seen) {
            case Ahead::SameWayCar:
                EXPECT_FALSE(driver->calculateStartSpeed);
                EXPECT_NEAR(body->velocity().x, leaderBody->velocity().x * 0.5f, 1e-3f);
                break;
            case Ahead::Barrier:
                EXPECT_FALSE(driver->calculateStartSpeed);
                EXPECT_NEAR(body->velocity().magnitude(), 0.0f, 1e-3f);
                break;
            case Ahead::Nothing: {
                EXPECT_TRUE(driver->calculateStartSpeed) << "it waits out its second";
                Frames(55);
                EXPECT_FALSE(driver->calculateStartSpeed);
                break;
            }
        }
        platform::Object::Destroy(barrier);
        pool->ReturnToPool(driver->drivableVehicle->gameObject());
        pool->ReturnToPool(leader->drivableVehicle->gameObject());
        Frame();
    }
}

// A traffic car set on fire stops where it is, its wheels braked, and burns; a repair puts the
// fire out and it drives on.
TEST_F(TrafficDriverTest, ABurningCarStops) {
    TrafficDriver* driver = SpawnAt(100.0f, true);
    ASSERT_NE(driver, nullptr);
    driver->PhisicsCoolDownTime = 100.0f;   // near the hero: a body that can be shot
    Frames(150);
    VehicleStatus* status = driver->drivableVehicle->GetVehicleStatus();
    ASSERT_NE(status, nullptr);
    ASSERT_TRUE(driver->IsControlled);
    status->OnHit(DamageType::Bullet, nullptr, status->Health.Max * 0.8f, status->transform()->position(), Vector3::up, 0.0f);
    ASSERT_TRUE(status->IsBurning());
    EXPECT_FALSE(driver->IsControlled) << "no car drives on with its engine on fire";
    platform::Rigidbody* body = driver->drivableVehicle->MainRigidbody();
    const float before = body->velocity().magnitude();
    Frames(50);
    // No pull, no wheel torque, the brakes on: it rolls to a stop.
    EXPECT_LT(body->velocity().magnitude(), before * 0.8f + 0.1f);
    for (platform::WheelCollider* wheel : driver->drivableVehicle->Wheels->GetComponentsInChildren<platform::WheelCollider>(true)) {
        EXPECT_EQ(wheel->motorTorque, 0.0f);
        EXPECT_EQ(wheel->brakeTorque, driver->brakeTorque);
    }
    status->Repair(status->Health.Max);
    EXPECT_FALSE(status->IsBurning());
    EXPECT_TRUE(driver->IsControlled);
}

} // namespace
