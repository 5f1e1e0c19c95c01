// The car on a flat ground: speed, top speed, gears, steering, braking, the engine and the
// lights, under the throttle and steering axes.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "character/sensors/water_sensor.h"
#include "tests/vehicles_traffic/vehicle_fixture.h"
#include "vehicles_traffic/vehicles/car_details.h"

using namespace platform;
using namespace game;

namespace {

class CarDriving : public fixtures::VehicleTest {
protected:
    void SetUp() override {
        VehicleTest::SetUp();
        Frames(50);   // settle on the substrate
        controller = TakeWheel(car);
        ASSERT_NE(controller, nullptr);
        Frames(25);   // settle on the wheels
    }
    // Full throttle until the speed passes `kmh`; false when it never does within 20 s.
    bool AccelerateTo(float kmh) {
        Axis("Vertical", 1.0f);
        for (int i = 0; i < Steps(20.0f); ++i) {
            Frame();
            if (controller->speed >= kmh) return true;
        }
        return false;
    }
    CarController* controller = nullptr;
};

TEST_F(CarDriving, GearSpanAndShiftPauseFollowTheTopSpeed) {
    // (100 - 0.3 * 100) / 5 and 100 / (14 * 6).
    EXPECT_FLOAT_EQ(controller->speedToNextGear, 14.0f);
    EXPECT_NEAR(controller->shiftGearTimeOut, 100.0f / 84.0f, 1e-5f);
    EXPECT_EQ(controller->currGear, 0);
    EXPECT_TRUE(controller->inited);
    for (const Ref<WheelCollider>& wheel : controller->wheels) EXPECT_EQ(wheel->brakeTorque, 0.0f);
    EXPECT_EQ(controller->wheels.size(), 4u);
    EXPECT_EQ(controller->steerWheels.size(), 2u);
    // Each attach starts the engine at the start pitch with the first engine clip.
    controller->EngineAudioSource->set_pitch(1.3f);
    car->GetOut();
    Frame();
    controller = TakeWheel(car);
    EXPECT_FLOAT_EQ(controller->EngineAudioSource->pitch(), CarController::StartPitch);
}

// The speed in km/h after `steps` fixed steps of full throttle from standstill in gear 0, by
// the drive and the gear shifting alone: a pull of 0.75 x 800000 x 0.02 = 12 kN times the gear
// effect on 1.2 t (10 m/s² at a gear effect of 1), the body's drag of 0.05, and each shift up
// halving the gear effect, which then grows back towards 1 by |rate| x dt a step once the
// shift pause of 100 / 84 s is over.
float PulledSpeed(int steps) {
    const float dt = 0.02f, s = 14.0f, pause = 100.0f / 84.0f;
    float v = 0.0f, gearEffect = 1.0f, timer = 0.0f;   // m/s, then km/h as the controller reads it
    int gear = 0;
    for (int i = 0; i < steps; ++i) {
        const float kmh = v * 3.6f;
        timer -= dt;
        if (!(timer > 0.0f || std::fabs(kmh) < 0.1f)) {
            const float rate = 1.0f - 0.5f * (gear / 6.0f + (kmh - (gear - 1) * s) / s);
            if (kmh > s && gear <= 5 && kmh > s * gear) {
                ++gear;
                gearEffect = 0.5f;
                timer = pause;
            }
            gearEffect = Mathf::Lerp(gearEffect, 1.0f, std::fabs(rate) * dt);
        }
        v += 12000.0f * gearEffect / 1200.0f * dt;
        v /= 1.0f + 0.05f * dt;
    }
    return v * 3.6f;
}

TEST_F(CarDriving, ReachesSixtyInAboutTwoAndAHalfSecondsAndHoldsTheTopSpeed) {
    Axis("Vertical", 1.0f);
    Frames(Steps(2.0f));
    const float atTwo = controller->speed;
    // The pull alone gives 40.9 km/h at 2 s (in second gear). The wheels' motor torque of
    // 0.02 x 30000 / 4 = 150 N m each can add at most 4 x 150 / 0.35 m = 1714 N, that is
    // 1.43 m/s² or 10.3 km/h over the 2 s, and nothing takes speed away but the drag.
    const float pulled = PulledSpeed(Steps(2.0f));
    EXPECT_NEAR(pulled, 40.87f, 0.01f);
    EXPECT_GE(atTwo, pulled);
    EXPECT_LE(atTwo, pulled + 4.0f * 150.0f / 0.35f / 1200.0f * 2.0f * 3.6f);
    Frames(Steps(8.0f));
    EXPECT_NEAR(controller->speed, car->MaxSpeed, 2.0f) << "no pull above the top speed";
    EXPECT_NEAR(car->Speed(), controller->speed, 1.0f);
    EXPECT_NEAR(car->transform()->position().x, 0.0f, 0.5f) << "straight ahead";
}

TEST_F(CarDriving, TopSpeedFollowsTheDrivingStatAndReverseIsHalf) {
    struct Case {
        float multiplier;
        bool reverse;
        float expected;
    };
    for (const Case& c : std::vector<Case>{{1.0f, false, 100.0f}, {1.0f, true, 50.0f}, {1.5f, false, 150.0f},
                                           {1.5f, true, 75.0f}}) {
        car->playerMaxSpeedStatMultiplyer = c.multiplier;
        EXPECT_FLOAT_EQ(controller->CalcMaxSpeed(c.reverse), c.expected) << c.multiplier << " " << c.reverse;
    }
    car->playerMaxSpeedStatMultiplyer = 1.0f;
    // Backwards the pull stops at half the top speed; only the wheels' last torque is left.
    Axis("Vertical", -1.0f);
    Frame();
    const float startTime = Time::time;
    for (int i = 0; i < Steps(10.0f) && controller->speed > -50.0f; ++i) Frame();
    const float pulled = Time::time - startTime;
    ASSERT_LT(pulled, 3.0f);
    const float atHalf = controller->speed;
    Frames(Steps(1.0f));
    const float gainedPerSecond = atHalf - controller->speed;
    EXPECT_GT(gainedPerSecond, 0.0f);
    EXPECT_LT(gainedPerSecond, 0.25f * 50.0f / pulled) << "far below the pulled rate";
}

TEST_F(CarDriving, GearsRiseOneAtATimeAtLeastAShiftPauseApartAndNeverPassSix) {
    Axis("Vertical", 1.0f);
    int gear = controller->currGear;
    float lastShift = -100.0f;
    int shifts = 0;
    for (int i = 0; i < Steps(12.0f); ++i) {
        Frame();
        if (controller->currGear != gear) {
            EXPECT_EQ(controller->currGear, gear + 1) << "one gear up at a time under full throttle";
            EXPECT_GE(Time::time - lastShift, controller->shiftGearTimeOut - 0.021f);
            lastShift = Time::time;
            gear = controller->currGear;
            ++shifts;
        }
        ASSERT_LE(controller->currGear, CarController::GearsCount);
    }
    EXPECT_EQ(gear, 6);
    EXPECT_EQ(shifts, 6);
    // Letting go and reversing drops back to gear 0 once the car rolls backwards.
    Axis("Vertical", -1.0f);
    for (int i = 0; i < Steps(10.0f) && controller->speed > -5.0f; ++i) Frame();
    Frames(Steps(2.0f));
    EXPECT_EQ(controller->currGear, 0);
}

TEST_F(CarDriving, ThrottleAgainstTheMotionBrakesWithLightsAndStopsShort) {
    ASSERT_TRUE(AccelerateTo(60.0f));
    const float startZ = car->transform()->position().z;
    const float startSpeed = ForwardSpeed();
    Axis("Vertical", -1.0f);
    Frame();
    EXPECT_TRUE(controller->isBraking);
    for (const Ref<WheelCollider>& wheel : controller->wheels) {
        EXPECT_EQ(wheel->motorTorque, 0.0f);
        EXPECT_EQ(wheel->brakeTorque, CarController::PullForce);
    }
    auto* interior = dynamic_cast<CarSpecific*>(controller->VehicleSpecific.get());
    ASSERT_NE(interior, nullptr);
    for (const Ref<GameObject>& light : interior->Taillights) EXPECT_TRUE(light->activeSelf());
    int steps = 0;
    while (ForwardSpeed() > 0.1f && steps < Steps(10.0f)) {
        Frame();
        ++steps;
    }
    const float distance = car->transform()->position().z - startZ;
    // The reversed pull (10 m/s²) and the locked tyres (about 5 m/s²) together.
    EXPECT_LT(distance, startSpeed * startSpeed / (2.0f * 9.0f));
    EXPECT_GT(distance, startSpeed * startSpeed / (2.0f * 20.0f));
    EXPECT_LT(steps * 0.02f, 2.0f);
    // Released: no braking, the lights go off.
    Axis("Vertical", 0.0f);
    Frames(2);
    EXPECT_FALSE(controller->isBraking);
    for (const Ref<GameObject>& light : interior->Taillights) EXPECT_FALSE(light->activeSelf());
}

TEST_F(CarDriving, BrakeSoundOnlyAboveOneGearSpan) {
    auto* interior = dynamic_cast<CarSpecific*>(controller->VehicleSpecific.get());
    ASSERT_NE(interior, nullptr);
    interior->BrakeSound = AudioClip::Create("Brake", 44100, 1, 44100, false);
    // Re-attach so the controller picks up the brake clip (the pool hands the same interior back).
    car->GetOut();
    Frames(5);
    controller = TakeWheel(car);
    ASSERT_TRUE(controller->BrakeAudioSource->clip());
    ASSERT_TRUE(AccelerateTo(10.0f));
    Axis("Vertical", -1.0f);
    Frame();
    EXPECT_TRUE(controller->isBraking);
    EXPECT_FALSE(controller->BrakeAudioSource->isPlaying()) << "10 km/h is below one gear span (14)";
    Axis("Vertical", 1.0f);
    ASSERT_TRUE(AccelerateTo(40.0f));
    Axis("Vertical", -1.0f);
    Frame();
    EXPECT_TRUE(controller->BrakeAudioSource->isPlaying());
}

TEST_F(CarDriving, SteeringTurnsTheFrontWheelsAndTheCar) {
    ASSERT_TRUE(AccelerateTo(30.0f));
    Axis("Horizontal", 1.0f);
    Frame();
    EXPECT_FLOAT_EQ(controller->steerWheels[0]->steerAngle, CarController::SteerMaxAngle);
    EXPECT_FLOAT_EQ(controller->steerWheels[1]->steerAngle, CarController::SteerMaxAngle);
    for (const Ref<WheelCollider>& wheel : controller->wheels)
        if (wheel.get() != controller->steerWheels[0].get() && wheel.get() != controller->steerWheels[1].get()) {
            EXPECT_EQ(wheel->steerAngle, 0.0f) << "rear wheels do not steer";
        }
    Frames(Steps(1.0f));
    EXPECT_GT(car->transform()->forward().x, 0.3f) << "turned to the right";
    Axis("Horizontal", -0.5f);
    Frame();
    EXPECT_FLOAT_EQ(controller->steerWheels[0]->steerAngle, -15.0f);
    // Upright through the turn: the anti-roll keeps the body level.
    EXPECT_GT(car->transform()->up().y, 0.95f);
}

TEST_F(CarDriving, NothingPullsWithTheSeatEmpty) {
    interactions->sitInVehicle = false;
    Axis("Vertical", 1.0f);
    Frames(Steps(1.0f));
    EXPECT_LT(std::fabs(ForwardSpeed() * 3.6f), 1.0f);
    interactions->sitInVehicle = true;
    Frames(Steps(1.0f));
    EXPECT_GT(ForwardSpeed() * 3.6f, 10.0f);
}

TEST_F(CarDriving, ExitNeedsAWheelOnTheGround) {
    EXPECT_TRUE(controller->EnabledToExit());
    car->transform()->set_position({0, 6, 0});
    Frame();
    EXPECT_FALSE(controller->EnabledToExit());
}

TEST_F(CarDriving, DrowningMakesTheHeroLeaveAndBrakes) {
    WaterSensor* sensor = car->WaterSensor.get();
    ASSERT_NE(sensor, nullptr);
    sensor->waterTriggersCount = 1;   // inside a water volume
    Frame();
    EXPECT_TRUE(interactions->inVehicle) << "in water but not deep: nothing happens";
    car->DeepInWater = true;
    std::vector<Ref<WheelCollider>> wheels = controller->wheels;
    Frame();
    EXPECT_TRUE(log.Contains("Drawing()"));
    EXPECT_FALSE(interactions->inVehicle);
    EXPECT_FALSE(controller->IsInitialized);
    EXPECT_FALSE(car->controller) << "the hero left: the controller is detached";
    for (const Ref<WheelCollider>& wheel : wheels) EXPECT_EQ(wheel->brakeTorque, CarController::BrakeTorque);
}

TEST_F(CarDriving, ScratchSparksOnlyForGrazingContacts) {
    GameObject* sparks = SceneManager::GetActiveScene().CreateTemplate("Sparks");
    controller->ScratchParticles = sparks;
    struct Case {
        const char* what;
        Vector3 normal;
        Vector3 relativeVelocity;
        bool sparks;
    };
    const std::vector<Case> cases = {
        {"grazing a wall at speed", Vector3::right, {0.5f, 0, 10}, true},
        {"head on", Vector3::forward * -1.0f, {0, 0, 10}, false},
        {"grazing too slowly", Vector3::right, {0.1f, 0, 2}, false},
        {"at 45 degrees", Vector3::right, {7, 0, 7}, true},
        {"steeper than the angle", Vector3::right, {8, 0, 4}, false},
    };
    for (const Case& c : cases) {
        const int before = pool->ConfigOf("Sparks") ? pool->ConfigOf("Sparks")->ItemsInUse : 0;
        Collision hit;
        hit.relativeVelocity = c.relativeVelocity;
        hit.contacts.push_back(ContactPoint{{1, 0.5f, 0}, c.normal, {}, {}, 0.0f});
        controller->Particles(hit);
        const int after = pool->ConfigOf("Sparks") ? pool->ConfigOf("Sparks")->ItemsInUse : 0;
        EXPECT_EQ(after - before, c.sparks ? 1 : 0) << c.what;
    }
    Frames(Steps(1.1f));
    EXPECT_EQ(pool->ConfigOf("Sparks")->ItemsInUse, 0) << "each spark effect goes back after a second";
}

} // namespace
