// The wheel components: the collider's radius growing in the air and shrinking back, the
// visual wheel following the collider, and the motorcycle's counter-turned fake wheel.
#include <gtest/gtest.h>

#include <vector>

#include "tests/vehicles_traffic/vehicle_fixture.h"
#include "vehicles_traffic/wheels/motorcycle_fake_wheel_controller.h"
#include "vehicles_traffic/wheels/simple_wheel_controller.h"

using namespace platform;
using namespace game;

namespace {

// Hands the tests a car whose four wheel controllers are already gathered. The frames before and
// after TakeWheel give the car time to settle.
class WheelsTest : public fixtures::VehicleTest {
protected:
    void SetUp() override {
        VehicleTest::SetUp();
        Frames(30);
        ASSERT_NE(TakeWheel(car), nullptr);
        Frames(30);
        for (SimpleWheelController* w : car->GetComponentsInChildren<SimpleWheelController>()) wheels.push_back(w);
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can index wheels
        // without checking its size.
        ASSERT_EQ(wheels.size(), 4u);
    }
    std::vector<SimpleWheelController*> wheels;
};

TEST_F(WheelsTest, RadiusGrowsByHalfInTheAirAndShrinksBackExactlyOnTheGround) {
    const float start = wheels[0]->startWheelRadius;
    EXPECT_FLOAT_EQ(start, 0.35f);
    EXPECT_FLOAT_EQ(wheels[0]->maxWheelRadius, 0.525f);
    body->useGravity = false;
    car->transform()->set_position({0, 10, 0});
    // With gravity off and the speed cleared, the car hangs at height 10 and its wheels stay off
    // the ground while they grow.
    body->set_velocity(Vector3::zero);
    // 0.02 per 0.1 s: half the radius takes under a second; it never passes the maximum.
    float last = start;
    // From 0.35 to 0.525 is 0.175, nine steps of 0.02 or about 0.9 s, so 1.5 s leaves time to
    // reach the maximum and stay there.
    for (int i = 0; i < Steps(1.5f); ++i) {
        Frame();
        const float r = wheels[0]->Wheel->radius;
        EXPECT_GE(r, last);
        // The bound leaves room for one step of 0.02 above the maximum.
        EXPECT_LT(r, wheels[0]->maxWheelRadius + 0.021f);
        last = r;
    }
    EXPECT_GT(last, wheels[0]->maxWheelRadius - 1e-4f);
    body->useGravity = true;
    car->transform()->set_position({0, 0.6f, 0});
    Frames(Steps(2.0f));
    // Compared without a tolerance: the radius must end on the start value itself, which repeated
    // float steps of 0.02 need not hit.
    for (SimpleWheelController* w : wheels) EXPECT_EQ(w->Wheel->radius, start) << w->gameObject()->name;
    // Reset puts the start radius back at once.
    wheels[1]->Wheel->radius = 0.5f;
    wheels[1]->ResetWheelCollider();
    EXPECT_EQ(wheels[1]->Wheel->radius, start);
}

TEST_F(WheelsTest, TheVisualWheelTakesTheColliderPose) {
    Axis("Vertical", 1.0f);
    Axis("Horizontal", 0.5f);
    Frames(20);
    for (SimpleWheelController* w : wheels) {
        Vector3 position;
        Quaternion rotation;
        w->Wheel->GetWorldPose(position, rotation);
        ASSERT_NE(w->WheelModel.get(), nullptr);
        EXPECT_EQ(w->WheelModel.get(), w->transform()->GetChild(0)) << "the first child by default";
        EXPECT_NEAR(Vector3::Distance(w->WheelModel->position(), position), 0.0f, 1e-4f);
        EXPECT_NEAR(Quaternion::Angle(w->WheelModel->rotation(), rotation), 0.0f, 0.1f);
    }
}

TEST_F(WheelsTest, ABikeWheelKeepsItsPointAndTakesOnlyTheHeight) {
    SimpleWheelController* w = wheels[0];
    GameObject* point = GameObject::Create("WheelPoint", car->transform());
    // The point sits well above the wheel, so the height check below fails if the model takes its
    // height from the point instead of the collider.
    point->transform()->set_localPosition({-0.2f, 2.0f, 1.0f});
    w->WheelPoint = point->transform();
    w->IsBikeWheel = true;
    Frame();
    Vector3 position;
    Quaternion rotation;
    w->Wheel->GetWorldPose(position, rotation);
    EXPECT_NEAR(w->WheelModel->position().x, point->transform()->position().x, 1e-4f);
    EXPECT_NEAR(w->WheelModel->position().z, point->transform()->position().z, 1e-4f);
    EXPECT_NEAR(w->WheelModel->position().y, position.y, 1e-4f);
}

TEST_F(WheelsTest, MotorcycleFakeWheelTurnsAgainstItsPhysicalWheel) {
    GameObject* phys = GameObject::Create("Phys");
    GameObject* fake = GameObject::Create("Fake");
    auto* controller = fake->AddComponent<MotorcycleFakeWheelController>();
    controller->PhysWheel = phys->transform();
    // The second case turns about two axes, where negating the Euler angles does not give the
    // inverse. The last goes back to no rotation, so a turn left over from the case before would
    // show.
    for (const Vector3& euler : std::vector<Vector3>{{0, 0, 30}, {10, 45, 0}, {0, 0, 0}}) {
        phys->transform()->set_localRotation(Quaternion::Euler(euler));
        Frame();
        // A rotation times its inverse is the identity, so an angle near zero means the fake wheel
        // undoes the physical one: 30 degrees about z needs -30.
        EXPECT_NEAR(Quaternion::Angle(fake->transform()->localRotation() * phys->transform()->localRotation(),
                                      Quaternion::identity),
                    0.0f, 0.05f);
    }
    controller->PhysWheel = nullptr;
    Frame();   // no wheel: left as it is
}

} // namespace
