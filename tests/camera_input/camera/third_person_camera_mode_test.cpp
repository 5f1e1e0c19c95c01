#include <gtest/gtest.h>

#include <cmath>

#include "camera_input/camera/camera_manager.h"
#include "camera_input/collision/camera_collision.h"
#include "camera_input/config/config.h"
#include "camera_input/input/game_input.h"
#include "camera_input/input/input_manager.h"
#include "camera_input/modes/third_person_camera_mode.h"
#include "camera_input/modes/third_person_camera_mode_big.h"
#include "content/camera_rig.h"
#include "platform/input/cross_platform_input_manager.h"
#include "tests/fixtures/engine_fixture.h"

namespace {

using namespace game;
using Registry = CrossPlatformInputManager;

// The game's camera rig following a target at the origin that faces +z.
class ThirdPersonTest : public fixtures::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        target = GameObject::Create("Hero")->transform();
        content::BuildCameraRig(target);
        Frame();
        manager = CameraManager::Instance();
        ASSERT_NE(manager, nullptr);
        mode = dynamic_cast<ThirdPersonCameraMode*>(manager->GetCurrentCameraMode());
        ASSERT_NE(mode, nullptr);
        camera = manager->VelmoCamera.get();
        config = mode->Configuration();
        ASSERT_NE(config, nullptr);
    }
    void TearDown() override {
        for (const char* axis : {"Horizontal_R", "Vertical_R", "Horizontal", "Vertical"})
            if (Registry::AxisExists(axis)) Registry::SetAxis(axis, 0.0f);
        EngineTest::TearDown();
    }
    void Seconds(float s) { Frames(static_cast<int>(std::lround(s / 0.02f))); }
    Vector3 CamPos() const { return camera->transform()->position(); }
    // Downward pitch of the camera, degrees.
    float DownPitch() const {
        const Vector3 f = camera->transform()->forward();
        return -std::atan2(f.y, std::sqrt(f.x * f.x + f.z * f.z)) * Mathf::Rad2Deg;
    }
    GameObject* Box(const char* name, Vector3 centre, Vector3 size) {
        GameObject* box = GameObject::Create(name);
        box->transform()->set_position(centre);
        box->AddComponent<BoxCollider>()->set_size(size);
        return box;
    }

    Transform* target = nullptr;
    CameraManager* manager = nullptr;
    ThirdPersonCameraMode* mode = nullptr;
    Camera* camera = nullptr;
    Config* config = nullptr;
};

TEST_F(ThirdPersonTest, TheCameraSettlesBehindTheTargetAtTheWantedDistance) {
    Seconds(3.0f);
    EXPECT_NEAR(mode->targetDistance, 2.0f, 0.01f);
    EXPECT_NEAR(mode->currCollisionTargetDist, 1.0f, 0.01f);
    // Behind the hero (it faces +z), level with the default pitch of 0.
    EXPECT_NEAR(CamPos().x, 0.0f, 0.01f);
    EXPECT_NEAR(CamPos().z, -2.0f, 0.02f);
    EXPECT_NEAR(DownPitch(), 0.0f, 0.1f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60.0f);
}

TEST_F(ThirdPersonTest, WithoutSpringOrDeadZoneTheFollowPointIsTheFilteredTarget) {
    for (int i = 1; i <= 20; ++i) {
        target->set_position(Vector3(0.1f * static_cast<float>(i), 0, 0));
        Frame();
        EXPECT_EQ(mode->targetPos, mode->targetFilter.GetValue()) << i;
    }
    // Lagging while it moves; on the target once the filter has caught up.
    Seconds(0.5f);
    EXPECT_EQ(mode->targetPos, Vector3(2.0f, 0, 0));
}

TEST_F(ThirdPersonTest, TheDeadZoneHoldsTheFollowPointUntilTheTargetLeavesItsEllipse) {
    config->SetVector2("Default", "DeadZone", Vector2(1.0f, 2.0f));
    Seconds(1.5f);
    ASSERT_EQ(mode->targetPos, Vector3::zero);
    struct Case {
        Vector3 to;          // where the target goes
        Vector3 expected;    // the follow point once it has settled
    };
    // The camera looks along +z: the ellipse is 1 across (x) and 2 along (z) the view.
    const Case cases[] = {
        {{0.8f, 0, 0}, {0, 0, 0}},      // inside the inner circle
        {{0, 0, 1.5f}, {0, 0, 0}},      // inside the ellipse along the view
        {{3.0f, 0, 0}, {2.0f, 0, 0}},   // out sideways: pulled to 1 short of it
        {{0, 0, 5.0f}, {0, 0, 3.0f}},   // out along the view: 2 short of it
        {{-3.0f, 0, 0}, {-2.0f, 0, 0}},
    };
    for (const Case& c : cases) {
        // Each case starts with the target and the follow point at the origin.
        mode->targetPos = Vector3::zero;
        mode->targetFilter.Reset(Vector3::zero);
        target->set_position(c.to);
        Seconds(0.5f);
        EXPECT_LT((mode->targetPos - c.expected).magnitude(), 0.05f) << c.to << " got " << mode->targetPos;
    }
}

TEST_F(ThirdPersonTest, TheSpringTrailsTheTargetWithItsSmoothTime) {
    config->SetFloat("Default", "Spring", 0.3f);
    Seconds(1.0f);
    target->set_position(Vector3(4, 0, 0));
    Seconds(0.3f);
    const float x = mode->targetPos.x;
    EXPECT_GT(x, 0.5f);
    EXPECT_LT(x, 3.9f);
    Seconds(3.0f);
    EXPECT_NEAR(mode->targetPos.x, 4.0f, 0.01f);
}

TEST_F(ThirdPersonTest, HeldRotationInputStopsAtThePitchLimits) {
    Seconds(1.1f);   // past the hold behind the hero
    struct Case {
        float vertical;
        float downPitch;
    };
    for (const Case& c : {Case{1.0f, -80.0f}, Case{-1.0f, 80.0f}}) {
        Registry::SetAxis("Vertical_R", c.vertical);
        for (int i = 0; i < 30; ++i) {
            Frame();
            ASSERT_LE(std::fabs(DownPitch()), 80.01f);
        }
        EXPECT_NEAR(DownPitch(), c.downPitch, 0.05f) << c.vertical;
        // Let go: the pitch stays while the hero stands still.
        Registry::SetAxis("Vertical_R", 0.0f);
        Frames(10);
        EXPECT_NEAR(DownPitch(), c.downPitch, 0.05f) << c.vertical;
    }
}

TEST_F(ThirdPersonTest, TheResetInputSnapsTheCameraBehindTheHero) {
    Seconds(3.0f);
    Registry::SetAxis("Horizontal_R", 0.1f);
    Frames(5);
    Registry::SetAxis("Horizontal_R", 0.0f);
    Frame();
    ASSERT_GT(std::fabs(CamPos().x), 0.3f) << CamPos();
    mode->activateTimeout = 0.1f;   // as the Reset input sets it
    Frame();
    EXPECT_NEAR(CamPos().x, 0.0f, 0.01f);
    EXPECT_NEAR(CamPos().z, -2.0f, 0.02f);
}

TEST_F(ThirdPersonTest, NonFiniteRotationInputIsIgnored) {
    Seconds(3.0f);
    const Vector3 before = CamPos();
    Registry::SetAxis("Horizontal_R", std::nanf(""));
    Frames(3);
    const Vector3 after = CamPos();
    EXPECT_TRUE(std::isfinite(after.x) && std::isfinite(after.y) && std::isfinite(after.z));
    EXPECT_LT((after - before).magnitude(), 0.01f);
    EXPECT_TRUE(log.ContainsSubstring("the rotation input is not a finite number"));
}

TEST_F(ThirdPersonTest, ADestroyedTargetLeavesTheCameraWhereItWas) {
    Seconds(1.0f);
    Object::Destroy(target->gameObject());
    Frame();   // gone at the end of this frame
    const Vector3 before = CamPos();
    Seconds(1.0f);
    EXPECT_EQ(CamPos(), before);
    EXPECT_TRUE(log.ContainsSubstring("the camera target was destroyed"));
}

TEST_F(ThirdPersonTest, DisabledInputFreezesTheCamera) {
    Seconds(1.0f);
    mode->disableInput = true;
    const Vector3 before = CamPos();
    target->set_position(Vector3(5, 0, 5));
    Seconds(0.5f);
    EXPECT_EQ(CamPos(), before);
    // The follow point still moves in the fixed step.
    EXPECT_GT(mode->targetPos.x, 1.0f);
}

TEST_F(ThirdPersonTest, AWallBehindTheHeroPullsTheCameraInAndLetsItBackOut) {
    Seconds(2.0f);
    GameObject* wall = Box("Wall", Vector3(0, 0, -1.7f), Vector3(20, 20, 1));   // front face at z = -1.2
    Seconds(5.0f);
    // The wall stands 1.2 behind the look point: 1.2 - the 0.5 tolerance, pulled in by
    // ClipSpeed per step.
    EXPECT_NEAR(mode->collisionDistance, 0.7f, 0.01f);
    EXPECT_NEAR(mode->targetDistance, 0.7f, 0.02f);
    EXPECT_GT(CamPos().z, -1.2f);
    // A camera this close to the hero switches to the near clip distance for close views.
    EXPECT_FLOAT_EQ(camera->nearClipPlane, CameraCollision::LowDistanceNearClipPlanes);
    Object::Destroy(wall);
    Seconds(3.0f);
    EXPECT_NEAR(mode->targetDistance, 2.0f, 0.01f);
    EXPECT_FLOAT_EQ(camera->nearClipPlane, 0.01f);
}

TEST_F(ThirdPersonTest, TheBigModeHasItsOwnTypeAndSets) {
    CameraMode* big = manager->GetCameraModeByType(CameraMode::Type::ThirdPersonBig);
    ASSERT_NE(big, nullptr);
    EXPECT_NE(big, mode);
    manager->SetMode(big, false);
    EXPECT_EQ(big->ModeType(), CameraMode::Type::ThirdPersonBig);
    ASSERT_NE(big->Configuration(), nullptr);
    EXPECT_STREQ(big->Configuration()->ClassName(), "ThirdPersonConfigBIG");
    Seconds(3.0f);
    EXPECT_NEAR(CamPos().z, -2.0f, 0.02f);
}

TEST_F(ThirdPersonTest, SwitchingSetsByNameEasesTheValuesAtTwiceTheFrameTime) {
    Seconds(1.0f);
    mode->SetCameraConfigMode("Aim");
    EXPECT_EQ(config->GetCurrentMode(), "Aim");
    // The 0.25 s transition of the set runs in about 0.125 s.
    Frames(3);
    EXPECT_LT(camera->fieldOfView, 60.0f);
    EXPECT_GT(camera->fieldOfView, 40.0f);
    Frames(4);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40.0f);
    mode->SetCameraConfigMode("NoSuchSet");
    EXPECT_EQ(config->GetCurrentMode(), "Aim");
}

} // namespace
