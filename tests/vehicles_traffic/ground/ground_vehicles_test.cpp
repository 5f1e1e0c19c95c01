// The motorcycle, the bicycle and the tank of the city's templates: the rider's fall at an
// impact of 15 (14.8 on the bicycle) or with both wheels in the air, the brake ratio and the
// limited reverse, pedalling that costs stamina and stops at 10, the tank's track torque
// from its curve, its turning and its crush.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "character/hero/player.h"
#include "combat/npc/base_status_npc.h"
#include "content/templates/ground_vehicles.h"
#include "tests/vehicles_traffic/ground/ground_vehicle_fixture.h"
#include "vehicles_traffic/bicycle/bike_controller.h"
#include "vehicles_traffic/drivers/driver_status.h"
#include "vehicles_traffic/status/vehicle_status.h"
#include "vehicles_traffic/motorcycle/motorcycle_controller.h"
#include "vehicles_traffic/tank/tank_controller.h"
#include "vehicles_traffic/vehicles/drivable_bike.h"
#include "vehicles_traffic/vehicles/drivable_motorcycle.h"
#include "vehicles_traffic/vehicles/drivable_tank.h"

namespace {

using namespace game;
using platform::Vector3;

// Controllers that count the falls their impact rules ask for instead of playing them.
class CountingMotorcycle : public MotorcycleController {
    COMPONENT(CountingMotorcycle)
public:
    void DropFrom() override { ++drops; }
    int drops = 0;
};
class CountingBike : public BikeController {
    COMPONENT(CountingBike)
public:
    void DropFrom() override { ++drops; }
    int drops = 0;
};

// An NPC that records the hits it takes.
class HitRecorder : public BaseStatusNPC {
    COMPONENT(HitRecorder)
public:
    struct Hit {
        DamageType type;
        HitEntity* owner;
        float damage;
    };
    void OnHit(DamageType type, HitEntity* owner, float damage, const Vector3&, const Vector3&, float) override {
        hits.push_back({type, owner, damage});
    }
    std::vector<Hit> hits;
};

class GroundVehicles : public fixtures::GroundVehicleTest {
protected:
    Scene& scene() { return SceneManager::GetActiveScene(); }
    // The controller of a kind, put on the vehicle by hand in place of the template's.
    template <class C>
    C* Attach(DrivableVehicle* vehicle) {
        vehicle->Drive(nullptr);
        interactions->LastDrivableVehicle = vehicle;
        interactions->inVehicle = interactions->sitInVehicle = true;
        VehicleController* taken = vehicle->controller.get();
        GameObject* holder = GameObject::Create("CountingController", vehicle->transform());
        C* counting = holder->AddComponent<C>();
        if (taken) taken->set_enabled(false);
        counting->Init(vehicle);
        Frames(30);
        return counting;
    }
};

TEST_F(GroundVehicles, TheRiderFallsOffAtAnImpactOf15OrWithBothWheelsInTheAir) {
    auto* bike = Take<DrivableMotorcycle>(content::BuildMotorcycleTemplates(scene()), 0.35f);
    auto* ride = Attach<CountingMotorcycle>(bike);
    ASSERT_TRUE(ride->FrontWheelCollider && ride->RearWheelCollider);
    ASSERT_TRUE(ride->AnyWheelGrounded());
    struct Case {
        float speed;
        int drops;
    };
    for (const Case& c : {Case{15.0f, 1}, Case{-15.0f, 1}, Case{14.99f, 0}, Case{5.0f, 0}, Case{40.0f, 1}}) {
        SCOPED_TRACE(c.speed);
        ride->drops = 0;
        ride->DropFromSpeed(c.speed);
        EXPECT_EQ(ride->drops, c.drops);
    }
    // Lifted clear of the ground, any touch throws him off.
    bike->MainRigidbody()->set_position(Vector3(0, 5, 0));
    bike->MainRigidbody()->set_velocity(Vector3::zero);
    Frames(2);
    ASSERT_FALSE(ride->AnyWheelGrounded());
    ride->drops = 0;
    ride->DropFromSpeed(0.5f);
    EXPECT_EQ(ride->drops, 1);
}

TEST_F(GroundVehicles, TheMotorcycleBrakesFiveTimesHarderBehindAndBacksUpOnAQuarterTorqueBelow10) {
    auto* bike = Take<DrivableMotorcycle>(content::BuildMotorcycleTemplates(scene()), 0.35f);
    auto* ride = Ride<MotorcycleController>(bike);
    ASSERT_NE(ride, nullptr);
    Rigidbody* body = bike->MainRigidbody();
    // Rolling forward at 8 m/s, throttle fully back: braking, rear five times the front.
    body->set_velocity(bike->transform()->forward() * 8.0f);
    Axis("Vertical", -1.0f);
    Frame();
    EXPECT_FALSE(ride->reversing);
    EXPECT_TRUE(ride->isBraking);
    EXPECT_FLOAT_EQ(ride->FrontWheelCollider->brakeTorque, ride->Brake / 5.0f);
    EXPECT_FLOAT_EQ(ride->RearWheelCollider->brakeTorque, ride->Brake);
    // Standing, the same input backs up on a quarter of the torque; at 20 km/h backward, none.
    struct Case {
        float backward;   // m/s
        float torque;
    };
    for (const Case& c : {Case{0.0f, -ride->EngineTorque * 0.25f}, Case{2.0f, -ride->EngineTorque * 0.25f},
                          Case{20.0f / 3.6f, 0.0f}}) {
        SCOPED_TRACE(c.backward);
        body->set_velocity(-bike->transform()->forward() * c.backward);
        Frame();
        body->set_velocity(-bike->transform()->forward() * c.backward);
        Frame();
        EXPECT_TRUE(ride->reversing);
        EXPECT_NEAR(ride->RearWheelCollider->motorTorque, c.torque, 1e-3f);
        EXPECT_EQ(ride->RearWheelCollider->brakeTorque, 0.0f);
    }
    // Let go: both wheels hold with a twenty-fifth of the brake.
    Axis("Vertical", 0.0f);
    Frame();
    EXPECT_FLOAT_EQ(ride->FrontWheelCollider->brakeTorque, ride->Brake / 25.0f);
    EXPECT_FLOAT_EQ(ride->RearWheelCollider->brakeTorque, ride->Brake / 25.0f);
}

TEST_F(GroundVehicles, PedallingCostsAPointOfStaminaASecondAndStopsAt10AndTheRiderFallsAt14Point8) {
    GameObject* heroObject = GameObject::Create("Hero");
    auto* hero = heroObject->AddComponent<Player>();
    hero->stats.stamina.Setup(12.0f, 100.0f);
    hero->stats.stamina.RegenPerSecond = 5.0f;
    auto* bike = Take<DrivableBike>(content::BuildBicycleTemplates(scene()), 0.35f);
    heroObject->SetActive(false);   // seated: the hero's own stamina step is off
    bike->Drive(hero);
    interactions->LastDrivableVehicle = bike;
    interactions->inVehicle = interactions->sitInVehicle = true;
    auto* ride = dynamic_cast<BikeController*>(bike->controller.get());
    ASSERT_NE(ride, nullptr);
    ride->crashed = false;   // seated at once
    Axis("Vertical", 1.0f);
    // 1 s of pedalling at 50 frames a second: 12 -> 11.
    for (int i = 0; i < 50; ++i) {
        ride->crashed = false;
        Frame();
    }
    EXPECT_NEAR(hero->stats.stamina.Current, 11.0f, 0.05f);
    EXPECT_GT(ride->RearWheelCollider->motorTorque, 0.0f);
    // Down to 10: the pedals do nothing.
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_LE(hero->stats.stamina.Current, 10.0f);
    EXPECT_EQ(ride->MotorInput, 0.0f);
    EXPECT_EQ(ride->RearWheelCollider->motorTorque, 0.0f);
    EXPECT_TRUE(log.ContainsSubstring("out of breath"));
    // Coasting, it comes back.
    Axis("Vertical", 0.0f);
    const float low = hero->stats.stamina.Current;
    Frames(50);
    EXPECT_GT(hero->stats.stamina.Current, low);

    // The fall: the bicycle's own threshold.
    auto* counting = Attach<CountingBike>(bike);
    for (auto [speed, drops] : {std::pair{14.8f, 1}, std::pair{-14.8f, 1}, std::pair{14.79f, 0}}) {
        SCOPED_TRACE(speed);
        counting->drops = 0;
        counting->DropFromSpeed(speed);
        EXPECT_EQ(counting->drops, drops);
    }
}

TEST_F(GroundVehicles, ABicycleTakesNoCollisionDamage) {
    auto* bike = Take<DrivableBike>(content::BuildBicycleTemplates(scene()), 0.35f);
    Ride<BikeController>(bike);
    VehicleStatus* status = bike->GetVehicleStatus();
    ASSERT_NE(status, nullptr);
    const float before = status->Health.Current;
    GameObject* wall = ColliderBox("Wall", 11, {0, 1, 5}, {4, 2, 1});
    bike->OnCollisionEnter(Contact(wall->GetComponent<Collider>(), Vector3(0, 1, 4.5f), Vector3::back, 30.0f));
    EXPECT_EQ(status->Health.Current, before);
}

TEST_F(GroundVehicles, TankTracksTakeTheirTorqueFromTheCurveAndSteerAgainstEachOther) {
    auto* tank = Take<DrivableTank>(content::BuildTankTemplates(scene()), 0.4f);
    auto* drive = Ride<TankController>(tank);
    ASSERT_NE(drive, nullptr);
    ASSERT_TRUE(drive->TracksGrounded());
    drive->EngineTorqueCurve = AnimationCurve({Keyframe(0, 2, 0, 0), Keyframe(40, 1, 0, 0)});
    const WheelCollider& left = *drive->WheelCollidersLeft[0];
    struct Case {
        const char* what;
        float motor, steer, speed;
        float left, right;   // factors of EngineTorque
    };
    const Case cases[] = {
        {"full ahead at rest: the curve's 2", 1, 0, 0, 2, 2},
        {"full ahead at 40: the curve's 1", 1, 0, 40, 1, 1},
        {"turning on the spot: the tracks against each other", 0, 1, 0, 2, -2},
        {"half ahead, steering left", 0.5f, -0.5f, 0, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        drive->motorInput = c.motor;
        drive->steerInput = c.steer;
        drive->speed = c.speed;
        drive->reversing = false;
        EXPECT_NEAR(drive->TrackTorque(left, 1.0f), c.left * drive->EngineTorque, 1e-3f);
        EXPECT_NEAR(drive->TrackTorque(left, -1.0f), c.right * drive->EngineTorque, 1e-3f);
    }
    // Backing up: full reverse torque below 30, none above, whatever the curve.
    drive->reversing = true;
    drive->motorInput = -1.0f;
    for (auto [speed, factor] : {std::pair{10.0f, -1.0f}, std::pair{31.0f, 0.0f}}) {
        drive->speed = speed;
        EXPECT_NEAR(drive->TrackTorque(left, 1.0f), factor * drive->EngineTorque, 1e-3f);
    }
    // A curve without keys gives the full torque, and says so once.
    drive->EngineTorqueCurve = AnimationCurve();
    drive->reversing = false;
    drive->motorInput = 1.0f;
    drive->steerInput = 0.0f;
    EXPECT_NEAR(drive->TrackTorque(left, 1.0f), drive->EngineTorque, 1e-3f);
}

TEST_F(GroundVehicles, TheTankTurnsOnTheSpotOnSteeringAlone) {
    auto* tank = Take<DrivableTank>(content::BuildTankTemplates(scene()), 0.4f);
    Ride<TankController>(tank);
    const Vector3 start = tank->transform()->position();
    Axis("Horizontal", 1.0f);
    Frames(100);
    Axis("Horizontal", 0.0f);
    const Vector3 forward = tank->transform()->forward();
    const float yaw = std::atan2(forward.x, forward.z) * Mathf::Rad2Deg;
    EXPECT_GT(yaw, 15.0f);   // turned right
    EXPECT_LT(Vector3::Distance(tank->transform()->position(), start), 2.0f);
}

TEST_F(GroundVehicles, ATankCrushesAPersonItHitsAboveTheImpactSpeedFor100) {
    auto* tank = Take<DrivableTank>(content::BuildTankTemplates(scene()), 0.4f);
    GameObject* heroObject = GameObject::Create("Hero");
    auto* hero = heroObject->AddComponent<Player>();
    heroObject->SetActive(false);
    tank->Drive(hero);
    GameObject* person = ColliderBox("Person", 9, {0, 1, 4}, {0.6f, 1.8f, 0.6f});
    auto* npc = person->AddComponent<HitRecorder>();
    Collider* body = person->GetComponent<Collider>();
    tank->OnCollisionEnter(Contact(body, Vector3(0, 1, 3.7f), Vector3::back, tank->SpeedForImpact * 0.5f));
    EXPECT_TRUE(npc->hits.empty());
    tank->OnCollisionEnter(Contact(body, Vector3(0, 1, 3.7f), Vector3::back, tank->SpeedForImpact + 1.0f));
    ASSERT_EQ(npc->hits.size(), 1u);
    EXPECT_EQ(npc->hits[0].type, DamageType::Collision);
    EXPECT_EQ(npc->hits[0].damage, 100.0f);
    EXPECT_TRUE(npc->hits[0].owner == static_cast<HitEntity*>(tank->CurrentDriver.get()) || npc->hits[0].owner == hero);
    EXPECT_NE(npc->hits[0].owner, nullptr);
}

} // namespace
