// The walking machine: standing up when the hero gets in and sitting down (animator off) when
// he leaves, and walking and turning only by the root motion of its clips.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "camera_input/input/game_input.h"
#include "camera_input/input/input_manager.h"
#include "content/templates/mech.h"
#include "tests/vehicles_traffic/vehicle_fixture.h"
#include "vehicles_traffic/mech/drivable_mech.h"
#include "vehicles_traffic/mech/mech_animation_controller.h"
#include "vehicles_traffic/mech/mech_controller.h"

using namespace game;

namespace {

class WalkingMachine : public fixtures::VehicleTest {
protected:
    void SetUp() override {
        VehicleTest::SetUp();
        machines = content::BuildMechTemplates(platform::SceneManager::GetActiveScene());
        mech = pool->GetFromPool(machines.Bigfoot)->GetComponent<DrivableMech>();
        mech->transform()->set_position({-40, 0.05f, 20});
        animator = mech->GetComponent<Animator>();
        Frames(5);
    }
    void Stick(Vector2 move) {
        InputManager::Input& slot = InputManager::Instance()->GetInput(InputType::Move);
        slot.Valid = true;
        slot.Enabled = true;
        slot.Value = move;
    }
    float Yaw() const { return mech->transform()->eulerAngles().y; }
    std::string State() { return animator->currentStateName(0); }

    content::MechTemplates machines;
    DrivableMech* mech = nullptr;
    Animator* animator = nullptr;
};

TEST_F(WalkingMachine, ItStandsUpWhenTheHeroGetsInAndSitsDownWithItsAnimatorOffWhenHeLeaves) {
    EXPECT_FALSE(animator->enabled()) << "parked, it sits";
    TakeWheel(mech);
    ASSERT_NE(dynamic_cast<MechBigfootController*>(mech->controller.get()), nullptr);
    EXPECT_TRUE(animator->enabled());
    EXPECT_EQ(mech->MainRigidbody()->constraints(),
              RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ);
    Frames(3);
    EXPECT_NE(State().find("StandUp"), std::string::npos) << State();
    Frames(Steps(1.2f));
    EXPECT_NE(State().find("Move"), std::string::npos) << State();

    MechAnimationController* animation = mech->AnimationController.get();
    mech->GetOut();
    EXPECT_EQ(mech->MainRigidbody()->constraints(), RigidbodyConstraints::None);
    Frames(3);
    EXPECT_NE(State().find("SitDown"), std::string::npos) << State();
    EXPECT_TRUE(animator->enabled()) << "it sits down first";
    Frames(Steps(animation->DisableAnimatorDelay) + 2);
    EXPECT_FALSE(animator->enabled());

    // Getting in again stands it up again, upright whatever it leant to meanwhile.
    mech->transform()->set_rotation(Quaternion::Euler(10, 30, 5));
    interactions->inVehicle = interactions->sitInVehicle = false;
    TakeWheel(mech);
    EXPECT_TRUE(animator->enabled());
    EXPECT_GT(Vector3::Dot(mech->transform()->up(), Vector3::up), 0.999f);
    EXPECT_NEAR(Yaw(), 30.0f, 0.5f);
}

TEST_F(WalkingMachine, ItWalksAndTurnsByTheRootMotionOfItsClips) {
    struct Case {
        const char* name;
        Vector2 stick;
        float forwardSpeed;   // metres per second along its heading
        float turnSpeed;      // degrees per second
    } cases[] = {
        {"forward", {0, 1}, content::MechWalkSpeed, 0},
        {"half back", {0, -0.5f}, -content::MechBackSpeed * 0.5f, 0},
        {"turn right", {1, 0}, 0, content::MechTurnSpeed},
        {"turn left", {-1, 0}, 0, -content::MechTurnSpeed},
    };
    TakeWheel(mech);
    Frames(Steps(1.5f));   // stood up
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stick(c.stick);
        Frames(Steps(0.5f));   // the blend settles
        const Vector3 start = mech->transform()->position();
        const Vector3 heading = mech->transform()->forward();
        const float yaw = Yaw();
        Frames(Steps(2.0f));
        const float along = Vector3::Dot(mech->transform()->position() - start, heading) / 2.0f;
        float turned = Mathf::DeltaAngle(yaw, Yaw()) / 2.0f;
        EXPECT_NEAR(along, c.forwardSpeed, 0.35f);
        EXPECT_NEAR(turned, c.turnSpeed, 4.0f);
        EXPECT_GT(Vector3::Dot(mech->transform()->up(), Vector3::up), 0.999f) << "it never tips over";
        Stick(Vector2::zero);
        Frames(Steps(0.5f));
    }
    // Without the hero nothing moves it: the stick reaches no animator.
    mech->GetOut();
    Frames(Steps(2.0f));
    Stick(Vector2(0, 1));
    const Vector3 parked = mech->transform()->position();
    Frames(Steps(2.0f));
    EXPECT_LT(Vector3::Distance(parked, mech->transform()->position()), 0.05f);
}

} // namespace

namespace {

TEST_F(WalkingMachine, UnderALowRoofItSaysSoAndStaysSittingWhileTheHeroCanStillLeave) {
    GameObject* roof = GameObject::Create("Roof");
    roof->layer = layers::ComplexStaticObject;
    roof->AddComponent<BoxCollider>()->set_size({8, 0.5f, 8});
    roof->transform()->set_position(mech->transform()->position() + Vector3(0, 3.0f, 0));
    Frame();
    platform::LogCapture logs;
    TakeWheel(mech);
    Frames(Steps(1.5f));
    EXPECT_FALSE(animator->enabled()) << "it stays sitting";
    bool told = false;
    for (const std::string& line : logs.Texts(LogType::Warning)) told = told || line.find("no room to stand up") != std::string::npos;
    EXPECT_TRUE(told);
    mech->GetOut();
    Frames(Steps(2.0f));
    EXPECT_EQ(mech->controller.get(), nullptr);
    EXPECT_FALSE(animator->enabled());
}

} // namespace

namespace {

// The spider-legged machine leans its body to the surface its down ray finds, keeping its
// heading (also standing on flat ground, its feet a hair inside the ground's collider), and
// with nothing within reach below turns back upright to the world's identity.
TEST_F(WalkingMachine, TheSpiderLeansToTheSurfaceUnderItAndWithNothingBelowTurnsBackToTheIdentity) {
    auto* spider = pool->GetFromPool(machines.Spider)->GetComponent<DrivableMech>();
    const Vector3 at(40, 0.05f, 20);
    spider->transform()->set_position(at);
    spider->transform()->set_rotation(Quaternion::Euler(0, 90, 0));
    Frames(5);
    TakeWheel(spider);
    auto* legs = dynamic_cast<MechSpiderController*>(spider->controller.get());
    ASSERT_NE(legs, nullptr);
    Rigidbody* frame = spider->MainRigidbody();
    const auto put = [&](const Vector3& where) {
        frame->set_isKinematic(true);   // from here on only the legs turn it
        spider->transform()->set_position(where);
        frame->set_position(where);
    };
    // A slope of 20 degrees, its top just under the machine put a metre above the ground.
    const Vector3 overSlope = at + Vector3(0, 1, 0);
    const Quaternion tilt = Quaternion::Euler(0, 0, 20);
    const Vector3 normal = tilt * Vector3::up;
    GameObject* slope = GameObject::Create("Slope");
    slope->layer = layers::ComplexStaticObject;
    slope->AddComponent<BoxCollider>()->set_size({20, 1, 20});
    slope->transform()->set_rotation(tilt);
    slope->transform()->set_position(overSlope - normal * 0.55f);
    slope->SetActive(false);

    struct Case {
        const char* name;
        std::function<void()> change;
        Vector3 up;      // the body's up at the end
        float yaw;       // its heading at the end, degrees
    } cases[] = {
        {"standing on the flat ground", [] {}, Vector3::up, 90.0f},
        {"on the slope", [&] {
             slope->SetActive(true);
             put(overSlope);
         },
         normal, 90.0f},
        {"over the flat ground again", [&] { slope->SetActive(false); }, Vector3::up, 90.0f},
        {"lifted clear of everything", [&] { put(at + Vector3(0, 10, 0)); }, Vector3::up, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        Frames(Steps(4.0f));
        EXPECT_GT(Vector3::Dot(spider->transform()->up(), c.up), std::cos(2.0f * Mathf::Deg2Rad));
        const Vector3 heading = Vector3::ProjectOnPlane(spider->transform()->forward(), Vector3::up).normalized();
        EXPECT_GT(Vector3::Dot(heading, Quaternion::Euler(0, c.yaw, 0) * Vector3::forward), std::cos(3.0f * Mathf::Deg2Rad));
    }
}

} // namespace
