// Wheel colliders: a four-wheel car rests on its suspension, drives, steers and brakes.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "tests/fixtures/engine_fixture.h"

using namespace platform;

namespace {

constexpr float kMass = 1200.0f;
constexpr float kRadius = 0.35f;

// A 1200 kg car with its wheel centres 0.8 m to the sides and 1.4 m forward and back of
// its origin, on flat ground at y = 0.
class CarTest : public fixtures::EngineTest {
protected:
    void SetUp() override {
        fixtures::EngineTest::SetUp();
        GameObject* ground = GameObject::Create("Ground");
        ground->AddComponent<BoxCollider>()->set_size({400, 1, 400});
        ground->transform()->set_position({0, -0.5f, 0});

        car = GameObject::Create("Car");
        car->transform()->set_position({0, 0.6f, 0});
        auto* chassis = car->AddComponent<BoxCollider>();
        chassis->set_center({0, 0.2f, 0});
        chassis->set_size({1.8f, 0.6f, 4.0f});
        body = car->AddComponent<Rigidbody>();
        body->set_mass(kMass);
        body->set_centerOfMass({0, -0.1f, 0});
        const char* names[] = {"FrontLeft", "FrontRight", "RearLeft", "RearRight"};
        const Vector3 places[] = {{-0.8f, 0, 1.4f}, {0.8f, 0, 1.4f}, {-0.8f, 0, -1.4f}, {0.8f, 0, -1.4f}};
        for (int i = 0; i < 4; ++i) {
            GameObject* w = GameObject::Create(names[i], car->transform());
            w->transform()->set_localPosition(places[i]);
            wheels[i] = w->AddComponent<WheelCollider>();
            wheels[i]->radius = kRadius;
            wheels[i]->suspensionDistance = 0.3f;
        }
    }
    float ForwardSpeed() const { return Vector3::Dot(body->velocity(), car->transform()->forward()); }
    void Motor(float torque) {
        wheels[2]->motorTorque = torque;
        wheels[3]->motorTorque = torque;
    }
    void Steer(float degrees) {
        wheels[0]->steerAngle = degrees;
        wheels[1]->steerAngle = degrees;
    }
    void Brake(float torque) {
        for (WheelCollider* w : wheels) w->brakeTorque = torque;
    }
    void Settle() { Frames(150); }

    GameObject* car = nullptr;
    Rigidbody* body = nullptr;
    WheelCollider* wheels[4] = {};
};

TEST_F(CarTest, RestsOnItsSuspension) {
    Settle();
    // Each spring carries a quarter of the weight: 35000 * (x - 0.15) = 1200 * 9.81 / 4.
    const float compression = 0.15f + kMass * 9.81f / 4.0f / 35000.0f;
    const float restHeight = 0.3f + kRadius - compression;
    EXPECT_NEAR(car->transform()->position().y, restHeight, 0.02f);
    EXPECT_NEAR(body->velocity().magnitude(), 0.0f, 0.02f);
    EXPECT_NEAR(car->transform()->position().x, 0.0f, 0.01f);
    EXPECT_NEAR(car->transform()->position().z, 0.0f, 0.01f);
    EXPECT_NEAR(Quaternion::Angle(car->transform()->rotation(), Quaternion::identity), 0.0f, 0.5f);
    float load = 0.0f;
    for (WheelCollider* w : wheels) {
        ASSERT_TRUE(w->isGrounded());
        WheelHit hit;
        ASSERT_TRUE(w->GetGroundHit(hit));
        EXPECT_EQ(hit.collider->gameObject()->name, "Ground");
        EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
        EXPECT_EQ(hit.normal, Vector3::up);
        EXPECT_NEAR(hit.forwardDir.z, 1.0f, 1e-3f);
        EXPECT_NEAR(hit.sidewaysDir.x, 1.0f, 1e-3f);
        load += hit.force;
        EXPECT_NEAR(w->rpm(), 0.0f, 1.0f);
        EXPECT_NEAR(w->sprungMass(), kMass / 4.0f, 1e-2f);
        Vector3 position;
        Quaternion rotation;
        w->GetWorldPose(position, rotation);
        EXPECT_NEAR(position.y, kRadius, 0.02f) << "the wheel stands on the ground";
    }
    EXPECT_NEAR(load, kMass * 9.81f, kMass * 9.81f * 0.03f);
}

TEST_F(CarTest, DrivesForwardUnderMotorTorque) {
    Settle();
    Motor(400.0f);
    Frames(150);
    // 2 * 400 N·m / 0.35 m on 1200 kg is about 1.9 m/s² before rolling losses.
    const float speed = ForwardSpeed();
    EXPECT_GT(speed, 4.0f);
    EXPECT_LT(speed, 6.0f);
    EXPECT_GT(car->transform()->position().z, 5.0f);
    EXPECT_NEAR(car->transform()->position().x, 0.0f, 0.1f) << "straight ahead";
    // The wheels roll with the car: rim speed matches the ground.
    EXPECT_NEAR(wheels[0]->rpm() * 2.0f * Mathf::PI / 60.0f * kRadius, speed, 0.2f);
    EXPECT_GT(wheels[2]->rpm(), 0.0f);
    WheelHit hit;
    ASSERT_TRUE(wheels[2]->GetGroundHit(hit));
    EXPECT_GT(hit.forwardSlip, 0.0f) << "a driven wheel slips forward";
    // Backwards with negative torque.
    Motor(-800.0f);
    Frames(250);
    EXPECT_LT(ForwardSpeed(), -1.0f);
}

TEST_F(CarTest, SteersTowardsThePositiveAngle) {
    Settle();
    Motor(400.0f);
    Frames(100);
    Steer(20.0f);
    Frames(100);
    const Vector3 forward = car->transform()->forward();
    EXPECT_GT(forward.x, 0.3f) << "turned to the right";
    EXPECT_GT(car->transform()->position().x, 1.0f);
    EXPECT_GT(body->angularVelocity().y, 0.1f);
    // Wheels point where they steer.
    Vector3 position;
    Quaternion rotation;
    wheels[0]->GetWorldPose(position, rotation);
    const Vector3 axle = rotation * Vector3::right;   // the spin turns about it
    const Vector3 carRight = car->transform()->right();
    EXPECT_NEAR(Vector3::SignedAngle(carRight, axle, car->transform()->up()), 20.0f, 0.5f);
    // Straightening up stops the turn.
    Steer(0.0f);
    Frames(100);
    EXPECT_NEAR(body->angularVelocity().y, 0.0f, 0.05f);
}

TEST_F(CarTest, BrakesToAStop) {
    Settle();
    Motor(600.0f);
    Frames(150);
    const float speed = ForwardSpeed();
    ASSERT_GT(speed, 5.0f);
    const float startZ = car->transform()->position().z;
    Motor(0.0f);
    Brake(1500.0f);
    Frames(150);
    EXPECT_NEAR(ForwardSpeed(), 0.0f, 0.05f);
    // Four brakes of 1500 N·m on 0.35 m wheels would stop 1200 kg at 14 m/s²; they lock the
    // wheels, and locked tyres slide at the friction curve's asymptote (0.5 g).
    const float distance = car->transform()->position().z - startZ;
    EXPECT_GT(distance, speed * speed / (2.0f * 0.6f * 9.81f));
    EXPECT_LT(distance, speed * speed / (2.0f * 0.4f * 9.81f));
    EXPECT_NEAR(wheels[0]->rpm(), 0.0f, 1.0f);
    // Held by the brakes, it stays put.
    const Vector3 parked = car->transform()->position();
    Frames(100);
    EXPECT_NEAR(Vector3::Distance(car->transform()->position(), parked), 0.0f, 0.02f);
}

TEST_F(CarTest, WheelsInTheAirAreNotGrounded) {
    Settle();
    car->transform()->set_position({0, 5, 0});
    Frame();
    for (WheelCollider* w : wheels) {
        EXPECT_FALSE(w->isGrounded());
        WheelHit hit;
        EXPECT_FALSE(w->GetGroundHit(hit));
        Vector3 position;
        Quaternion rotation;
        w->GetWorldPose(position, rotation);
        EXPECT_NEAR(position.y, car->transform()->position().y - 0.3f, 0.05f) << "hanging at full travel";
    }
    // A wheel spun in the air keeps spinning, and brakes stop it.
    wheels[2]->motorTorque = 50.0f;
    Frames(5);
    EXPECT_GT(wheels[2]->rpm(), 10.0f);
    wheels[2]->motorTorque = 0.0f;
    wheels[2]->brakeTorque = 500.0f;
    Frames(5);
    EXPECT_EQ(wheels[2]->rpm(), 0.0f);
}

} // namespace
