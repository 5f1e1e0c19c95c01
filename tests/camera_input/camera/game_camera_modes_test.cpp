/*
 * Runs the game's own camera rig frame by frame and checks where the vehicle, fly, dead and shop
 * modes put the camera. SetUp builds the rig around a target at the origin; a test then switches
 * mode through the manager, moves the target or lets frames pass, and compares the mode's public
 * fields and the camera transform with expected numbers. Elapsed time is counted in 0.02 s frames,
 * so 50 frames make one second. The stick axis sits in a static registry outside the fixture and
 * is zeroed after each test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "camera_input/camera/camera_manager.h"
#include "camera_input/collision/ignore_collision.h"
#include "camera_input/config/config.h"
#include "camera_input/modes/dead_camera_mode.h"
#include "camera_input/modes/fly_camera_mode.h"
#include "camera_input/modes/shop_camera_mode.h"
#include "camera_input/modes/vehicle_camera_mode.h"
#include "content/camera_rig.h"
#include "platform/input/cross_platform_input_manager.h"
#include "tests/fixtures/engine_fixture.h"

namespace {

using namespace game;
using Registry = CrossPlatformInputManager;

// The game's camera rig following a target at the origin that faces +z.
class GameModesTest : public fixtures::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        target = GameObject::Create("Vehicle")->transform();
        content::BuildCameraRig(target);
        Frame();
        manager = CameraManager::Instance();
        // A failed ASSERT returns from SetUp before the null manager is dereferenced; gtest then
        // skips the test body but still runs TearDown.
        ASSERT_NE(manager, nullptr);
        camera = manager->VelmoCamera.get();
    }
    void TearDown() override {
        if (Registry::AxisExists("Horizontal_R")) Registry::SetAxis("Horizontal_R", 0.0f);
        EngineTest::TearDown();
    }
    template <class M>
    M* Activate(CameraMode::Type type) {
        // Passing false selects the normal blend, so the camera is still leaving its old pose in
        // the first frames after this call.
        auto* mode = dynamic_cast<M*>(manager->SetMode(type, false));
        EXPECT_NE(mode, nullptr);
        return mode;
    }
    // One 0.02 s frame with the target moved by velocity first.
    void Drive(const Vector3& velocity, int frames) {
        for (int i = 0; i < frames; ++i) {
            // The step must match the frame length for the velocity to be true: 10 units/s moves
            // the target 0.2 units per frame. Moving before Frame() lets the modes see the new
            // position in that same frame.
            target->set_position(target->position() + velocity * 0.02f);
            Frame();
        }
    }
    float CameraYawDegrees() const {
        const Vector3 f = camera->transform()->forward();
        // Zero along +z and 90 along +x, within -180 to 180. Pitch scales x and z alike, so it
        // does not affect the result.
        return std::atan2(f.x, f.z) * Mathf::Rad2Deg;
    }

    Transform* target = nullptr;
    CameraManager* manager = nullptr;
    Camera* camera = nullptr;
};

TEST_F(GameModesTest, TheRigRegistersEveryModeTheGameActivates) {
    for (CameraMode::Type type : {CameraMode::Type::ThirdPerson, CameraMode::Type::ThirdPersonBig,
                                  CameraMode::Type::ThirdPersonVehicle, CameraMode::Type::Fly,
                                  CameraMode::Type::Dead, CameraMode::Type::Shop}) {
        ASSERT_TRUE(manager->HasCameraMode(type)) << CameraMode::TypeName(type);
        EXPECT_EQ(manager->GetCameraModeByType(type)->ModeType(), type);
    }
    EXPECT_EQ(manager->GetCurrentCameraMode()->ModeType(), CameraMode::Type::ThirdPerson);
}

TEST_F(GameModesTest, TheVehicleCameraTurnsTowardTheVelocityWithGrowingSpeedAndHysteresis) {
    auto* mode = Activate<VehicleCameraMode>(CameraMode::Type::ThirdPersonVehicle);
    // 36 km/h along +x while the car faces +z: held behind it for the first second, and
    // the stick pause of "AutoResetTimeout" (1 s, counted from the activation) before the
    // turn.
    Drive(Vector3(10, 0, 0), 50);
    EXPECT_NEAR(CameraYawDegrees(), 0.0f, 0.01f);
    EXPECT_FALSE(mode->autoCameraVelocityTurn);
    // Stops at the first frame in which the turn is on, so the growth check below begins near the
    // starting speed. Ten frames allow 0.2 s beyond the first second.
    for (int i = 0; i < 10 && !mode->autoCameraVelocityTurn; ++i) Drive(Vector3(10, 0, 0), 1);
    ASSERT_TRUE(mode->autoCameraVelocityTurn);
    // The turn speed grows by "AutoTurnAcceleration" (1.1) each frame from 5 deg/s.
    float last = mode->autoRotSpeed;
    for (int i = 0; i < 5; ++i) {
        Drive(Vector3(10, 0, 0), 1);
        EXPECT_NEAR(mode->autoRotSpeed / last, 1.1f, 1e-3f);
        last = mode->autoRotSpeed;
    }
    // Below "WhenRotateSpeed" (20 km/h) but above a tenth of it: the turn goes on.
    Drive(Vector3(5, 0, 0), 10);
    // 5 units/s is 18 km/h: too slow to start a turn, but above the 2 km/h at which a running one
    // ends. The 0.2 units/s used further down is 0.72 km/h.
    EXPECT_TRUE(mode->autoCameraVelocityTurn);
    Drive(Vector3(5, 0, 0), 100);
    EXPECT_NEAR(CameraYawDegrees(), 90.0f, 1.0f);
    // Below a tenth: it stops following.
    Drive(Vector3(0.2f, 0, 0), 10);
    EXPECT_FALSE(mode->autoCameraVelocityTurn);
}

TEST_F(GameModesTest, TouchingTheStickStopsTheAutomaticTurnAtOnce) {
    auto* mode = Activate<VehicleCameraMode>(CameraMode::Type::ThirdPersonVehicle);
    Drive(Vector3(10, 0, 0), 110);
    ASSERT_TRUE(mode->autoCameraVelocityTurn);
    // A tiny but non-zero value, to show that the slightest input ends the turn and puts its speed
    // back to the initial 5 degrees/s.
    Registry::SetAxis("Horizontal_R", 1e-4f);
    Drive(Vector3(10, 0, 0), 1);
    EXPECT_FALSE(mode->autoCameraVelocityTurn);
    EXPECT_FLOAT_EQ(mode->autoRotSpeed, 5.0f);
}

TEST_F(GameModesTest, SpeedPullsTheFlyCameraBackByAtMostItsDistance) {
    auto* mode = Activate<FlyCameraMode>(CameraMode::Type::Fly);
    Drive(Vector3::zero, 50);
    EXPECT_FLOAT_EQ(mode->rollbackDistance, 0.0f);
    // A stationary target: the held pitch is level.
    EXPECT_NEAR(camera->transform()->forward().y, 0.0f, 1e-3f);
    struct Case {
        float speed, rollback;   // "SpeedRollback" 0.03, "Distance" 2
    };
    // The expected values fit speed * 0.03 * 2, capped at 2: 10 gives 0.6, 20 gives 1.2, while 50
    // would give 3 and is held at 2.
    for (const Case& c : {Case{10.0f, 0.6f}, Case{20.0f, 1.2f}, Case{50.0f, 2.0f}, Case{200.0f, 2.0f}}) {
        Drive(Vector3(0, 0, c.speed), 40);
        EXPECT_NEAR(mode->rollbackDistance, c.rollback, 0.02f) << c.speed;
    }
}

TEST_F(GameModesTest, AnIgnoreCollisionForTheFlyModeOnlyIsPassedThroughOnlyThere) {
    GameObject* wall = GameObject::Create("Wall");
    // The box is 1 thick, so it spans z = -2.2 to -1.2. A camera 2 behind the target would stand
    // inside it, hence the full distance is possible only if the wall is ignored.
    wall->transform()->set_position(Vector3(0, 0, -1.7f));
    wall->AddComponent<BoxCollider>()->set_size(Vector3(20, 20, 1));
    wall->AddComponent<IgnoreCollision>()->NeededCameraMods = {CameraMode::Type::Fly};
    Frames(50);
    auto* fly = Activate<FlyCameraMode>(CameraMode::Type::Fly);
    Frames(50);
    EXPECT_FLOAT_EQ(fly->collisionDistance, 2.0f);
    auto* car = Activate<VehicleCameraMode>(CameraMode::Type::ThirdPersonVehicle);
    Frames(50);
    EXPECT_LT(car->collisionDistance, 1.0f);
}

TEST_F(GameModesTest, TheDeadCameraCirclesAtItsRateAndAngleKeepingItsDistance) {
    Frames(100);
    auto* mode = Activate<DeadCameraMode>(CameraMode::Type::Dead);
    mode->Configuration()->SetBool("Default", "Collision", false);
    Frames(60);   // past the blend
    const float distance = mode->targetDistance;
    const float yaw = CameraYawDegrees();
    Frames(25);   // 0.5 s at "RotationSpeed" 0.5 rad/s
    // 0.5 s * 0.5 rad/s = 0.25 rad, about 14.3 degrees. The plain subtraction holds only while the
    // yaw does not cross 180 degrees in between.
    EXPECT_NEAR(CameraYawDegrees() - yaw, 0.25f * Mathf::Rad2Deg, 0.1f);
    EXPECT_FLOAT_EQ(mode->targetDistance, distance);
    const Vector3 f = camera->transform()->forward();
    EXPECT_NEAR(-std::atan2(f.y, std::sqrt(f.x * f.x + f.z * f.z)) * Mathf::Rad2Deg, 50.0f, 0.01f);
    EXPECT_NEAR(Vector3::Distance(camera->transform()->position(), target->position()), distance, 1e-3f);
}

TEST_F(GameModesTest, TheShopCameraCoversAHundredthOfTheWayEachFrame) {
    GameObject* room = GameObject::Create("Room");
    // Moving the room away from the origin makes local and world positions differ, so mixing them
    // up would show in the checks below.
    room->transform()->set_position(Vector3(50, 0, 0));
    Transform* shown = GameObject::Create("Shown", room->transform())->transform();
    shown->set_localPosition(Vector3(0, 1, 3));
    manager->SetCameraTarget(shown);
    auto* mode = Activate<ShopCameraMode>(CameraMode::Type::Shop);
    Frames(60);   // past the blend
    GameObject* finder = mode->positionFinder.get();
    ASSERT_NE(finder, nullptr);
    EXPECT_EQ(finder->name, "Position Finder");
    EXPECT_EQ(finder->transform()->localPosition(), Vector3(-2, 1, 3));
    const Vector3 goal = finder->transform()->position();
    const float before = Vector3::Distance(camera->transform()->position(), goal);
    Frame();
    // Each frame leaves 99% of the remaining gap, for example 10, 9.9, 9.801, so the check
    // compares against the gap just measured instead of a fixed position.
    EXPECT_NEAR(Vector3::Distance(camera->transform()->position(), goal), before * 0.99f, 1e-3f);
    // Parameter-set switches are harmless here.
    mode->SetCameraConfigMode("Aim");
}

} // namespace
