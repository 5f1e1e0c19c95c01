#include <gtest/gtest.h>

#include <cmath>

#include "camera_input/camera/camera_manager.h"
#include "camera_input/modes/camera_mode.h"
#include "tests/camera_input/camera/pose_mode.h"
#include "tests/fixtures/engine_fixture.h"

namespace {

using namespace game;
using camera_test::PoseMode;

// A rig of two pose modes: A (first at wake) at the origin looking north with 60 degrees,
// B ten units east looking south with 40 degrees.
class CameraManagerTest : public fixtures::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* root = GameObject::Create("Rig");
        GameObject* camObj = GameObject::Create("Camera", root->transform());
        camera = camObj->AddComponent<Camera>();
        a = AddMode("A", root, CameraMode::Type::Debug, Vector3(0, 0, 0), Vector3(0, 0, 10), 60.0f);
        b = AddMode("B", root, CameraMode::Type::FPS, Vector3(10, 0, 0), Vector3(10, 0, -10), 40.0f);
        target = GameObject::Create("Target")->transform();
        GameObject* managerObj = GameObject::Create("CameraManager", root->transform());
        managerObj->SetActive(false);
        manager = managerObj->AddComponent<CameraManager>();
        manager->VelmoCamera = camera;
        manager->ActivateModeOnStart = a;
        manager->CameraTarget = target;
        managerObj->SetActive(true);
        Frame();
    }

    PoseMode* AddMode(const char* name, GameObject* root, CameraMode::Type type, Vector3 pos, Vector3 lookAt, float fov) {
        auto* mode = GameObject::Create(name, root->transform())->AddComponent<PoseMode>();
        mode->type = type;
        mode->pos = pos;
        mode->lookAt = lookAt;
        mode->fov = fov;
        return mode;
    }

    Vector3 CamPos() const { return camera->transform()->position(); }

    // Frames of 1/60 s until the blend ends; the blend time in seconds (or -1 after 3 s).
    float BlendSeconds() {
        for (int i = 1; i <= 180; ++i) {
            Frame(1.0f / 60.0f);
            if (!manager->IsTransitioning()) return static_cast<float>(i) / 60.0f;
        }
        return -1.0f;
    }

    Camera* camera = nullptr;
    PoseMode* a = nullptr;
    PoseMode* b = nullptr;
    Transform* target = nullptr;
    CameraManager* manager = nullptr;
};

TEST_F(CameraManagerTest, TheFirstModeTakesTheCameraAtWakeWithoutABlend) {
    EXPECT_EQ(manager->GetCurrentCameraMode(), a);
    EXPECT_FALSE(manager->IsTransitioning());
    EXPECT_EQ(CamPos(), Vector3(0, 0, 0));
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60.0f);
    EXPECT_TRUE(a->gameObject()->activeSelf());
    EXPECT_FALSE(b->gameObject()->activeSelf());
    EXPECT_EQ(a->Target.get(), target);
    // Each phase reaches the active mode only.
    EXPECT_GT(a->frames, 0);
    EXPECT_GT(a->fixedSteps, 0);
    EXPECT_GT(a->posts, 0);
    EXPECT_EQ(b->frames + b->posts + b->fixedSteps, 0);
}

TEST_F(CameraManagerTest, NormalAndFastBlendsEaseFromTheOldPoseAndEndOnTime) {
    // The smooth time shrinks linearly from the blend speed to nothing over the maximum time;
    // the step after the maximum (smooth time 0) lands on the goal, so the blend ends at the
    // latest in the frame after it: at 60 frames a second frame 61 of a normal blend (1 s) and
    // 31 of a fast one (0.5 s). It cannot end before the 10 m move and the field of view have
    // come within their tolerances (0.0316 m, 0.001 degrees), which the critically damped
    // approach reaches at frame 56 (normal) and 27 (fast); the half turn ends it in between.
    struct Case {
        bool fast;
        int firstFrame, lastFrame;
    };
    for (const Case& c : {Case{false, 56, 61}, Case{true, 27, 31}}) {
        manager->SetMode(a, false);
        while (manager->IsTransitioning()) Frame(1.0f / 60.0f);
        Frame();
        ASSERT_EQ(CamPos(), Vector3(0, 0, 0));

        int finished = 0;
        const int token = manager->RegisterTransitionCallback([&finished] { ++finished; });
        manager->SetMode(b, c.fast);
        EXPECT_EQ(manager->FastTranslation, c.fast);
        EXPECT_TRUE(manager->IsTransitioning());
        EXPECT_FLOAT_EQ(manager->TransitionSpeed(), c.fast ? 0.2f : 0.5f);
        EXPECT_FLOAT_EQ(manager->TransitionTimeMax(), c.fast ? 0.5f : 1.0f);
        Frame(1.0f / 60.0f);
        // Under way: between the two poses, the field of view between 60 and 40.
        EXPECT_GT(CamPos().x, 0.0f) << c.fast;
        EXPECT_LT(CamPos().x, 10.0f) << c.fast;
        EXPECT_LT(camera->fieldOfView, 60.0f);
        EXPECT_GT(camera->fieldOfView, 40.0f);
        EXPECT_EQ(finished, 0);
        const float seconds = BlendSeconds() + 1.0f / 60.0f;
        const int frame = static_cast<int>(std::lround(seconds * 60.0f));
        EXPECT_GE(frame, c.firstFrame) << c.fast;
        EXPECT_LE(frame, c.lastFrame) << c.fast;
        EXPECT_EQ(finished, 1);
        Frame();
        EXPECT_EQ(CamPos(), Vector3(10, 0, 0));
        EXPECT_LT(Quaternion::Angle(camera->transform()->rotation(), Quaternion::LookRotation(Vector3::back)), 0.01f);
        EXPECT_FLOAT_EQ(camera->fieldOfView, 40.0f);
        EXPECT_EQ(finished, 1);
        manager->UnregisterTransitionCallback(token);
    }
}

TEST_F(CameraManagerTest, ASwitchDuringABlendRestartsFromThePoseOnScreen) {
    manager->SetMode(b, false);
    Frames(10, 1.0f / 60.0f);
    const Vector3 shown = CamPos();
    ASSERT_GT(shown.x, 0.5f);
    ASSERT_LT(shown.x, 9.5f);
    manager->SetMode(a, false);
    EXPECT_EQ(manager->OldModeTransform().pos, shown);
    EXPECT_FLOAT_EQ(manager->OldModeTransform().speedRatio, 1.0f);
    EXPECT_EQ(manager->OldModeTransform().posVel, Vector3::zero);
    Frame(1.0f / 60.0f);
    // The new blend leaves from where the camera was, not from B's pose.
    EXPECT_LT(CamPos().x, shown.x);
    EXPECT_GT(CamPos().x, 0.0f);
    EXPECT_GT(BlendSeconds(), 0.0f);
    EXPECT_EQ(CamPos(), Vector3(0, 0, 0));
}

TEST_F(CameraManagerTest, SwitchingToTheActiveModeChangesNothing) {
    const int inits = a->inits;
    EXPECT_EQ(manager->SetMode(a, true), a);
    EXPECT_FALSE(manager->IsTransitioning());
    EXPECT_FALSE(manager->FastTranslation);
    EXPECT_EQ(a->inits, inits);
    // A real switch re-initialises the new mode and deactivates the old one.
    manager->SetMode(CameraMode::Type::FPS, false);
    EXPECT_EQ(manager->GetCurrentCameraMode(), b);
    EXPECT_EQ(a->deactivations, 1);
    EXPECT_EQ(b->activations, 1);
    EXPECT_FALSE(a->gameObject()->activeSelf());
    manager->ResetCameraMode();
    EXPECT_EQ(manager->GetCurrentCameraMode(), a);
}

TEST_F(CameraManagerTest, AnUnregisteredTypeFailsWithTheFixedTextAndKeepsTheActiveMode) {
    try {
        manager->SetMode(CameraMode::Type::Fly, false);
        FAIL() << "no failure";
    } catch (const Failure& failure) {
        EXPECT_STREQ(failure.what(), "Camera Manager not contains moode for 'Fly' mode type.");
    }
    EXPECT_EQ(manager->GetCurrentCameraMode(), a);
    EXPECT_FALSE(manager->IsTransitioning());
}

TEST_F(CameraManagerTest, WithNoModeNothingRunsAndTheCameraStandsStill) {
    manager->SetMode(nullptr, false);
    const int posts = a->posts;
    camera->transform()->set_position(Vector3(3, 4, 5));
    Frames(5);
    EXPECT_EQ(a->posts, posts);
    EXPECT_EQ(CamPos(), Vector3(3, 4, 5));
}

TEST_F(CameraManagerTest, BlendTimesOfZeroOrLessNeverLeaveThePoseNonFinite) {
    struct Case {
        float speed, timeMax;
    };
    for (const Case& c : {Case{0.0f, 0.0f}, Case{-1.0f, -1.0f}, Case{0.5f, 0.0f}, Case{0.0f, 1.0f}}) {
        manager->NormalTransitionSpeed = c.speed;
        manager->NormalTransitionTimeMax = c.timeMax;
        manager->SetMode(manager->GetCurrentCameraMode() == a ? static_cast<CameraMode*>(b) : a, false);
        for (int i = 0; i < 30; ++i) {
            Frame(1.0f / 60.0f);
            const Vector3 p = CamPos();
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << c.speed << " " << c.timeMax;
            ASSERT_TRUE(std::isfinite(camera->fieldOfView));
        }
        EXPECT_FALSE(manager->IsTransitioning()) << c.speed << " " << c.timeMax;
    }
}

TEST_F(CameraManagerTest, ANonFinitePoseFromTheModeIsReplacedByTheLastGoodOne) {
    Frames(2);
    a->pos = Vector3(std::nanf(""), 0, 0);
    Frame();
    EXPECT_EQ(CamPos(), Vector3(0, 0, 0));
    EXPECT_TRUE(log.ContainsSubstring("the last good pose is kept"));
    a->pos = Vector3(1, 2, 3);
    Frame();
    EXPECT_EQ(CamPos(), Vector3(1, 2, 3));
}

TEST_F(CameraManagerTest, WithTimeStoppedTheModeIsSkippedAndABlendEnds) {
    manager->SetMode(b, false);
    Frames(3, 1.0f / 60.0f);
    const int posts = b->posts;
    Time::timeScale = 0.0f;
    Frame(1.0f / 60.0f);
    EXPECT_EQ(b->posts, posts);
    EXPECT_FALSE(manager->IsTransitioning());
    Time::timeScale = 1.0f;
}

TEST_F(CameraManagerTest, TheFrustumTestCountsPointsWithinHalfABoxOfTheView) {
    // Mode A stands at the origin looking along +z with a 60 degree field of view.
    camera->nearClipPlane = 0.3f;
    camera->farClipPlane = 100.0f;
    struct Case {
        Vector3 point;
        bool inside;
    };
    const float edge = std::tan(30.0f * Mathf::Deg2Rad) * 10.0f;   // the top plane at z = 10
    const Case cases[] = {
        {{0, 0, 10}, true},  {{0, 0, -10}, false},    {{0, 0, 150}, false},
        {{0, 0, 99.97f}, true}, {{0, edge + 0.03f, 10}, true}, {{0, edge + 0.5f, 10}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(manager->IsInCameraFrustrum(c.point), c.inside) << c.point;
}

TEST_F(CameraManagerTest, CameraStatusSwitchesTheCameraObject) {
    manager->SetCameraStatus(false);
    EXPECT_FALSE(camera->gameObject()->activeSelf());
    manager->SetCameraStatus(true);
    EXPECT_TRUE(camera->gameObject()->activeSelf());
}

TEST_F(CameraManagerTest, TargetsAndDefaultConfigurationsReachTheModes) {
    Transform* other = GameObject::Create("Other")->transform();
    manager->SetCameraTarget(other);
    EXPECT_EQ(a->Target.get(), other);
    manager->SetDefaultConfiguration(CameraMode::Type::FPS, "Aim");
    EXPECT_EQ(b->DefaultConfiguration, "Aim");
    EXPECT_THROW(manager->SetDefaultConfiguration(CameraMode::Type::Shop, "Aim"), Failure);
}

TEST(CameraManagerWake, AMissingTargetGetsADummyWithTheWarning) {
    Debug::SetConsoleEcho(false);
    Engine::Instance().Reset();
    LogCapture log;
    GameObject* root = GameObject::Create("Rig");
    root->AddComponent<Camera>();
    GameObject::Create("CameraManager", root->transform())->AddComponent<CameraManager>();
    EXPECT_TRUE(log.Contains("Empty CameraTarget! Creating dummy one..."));
    ASSERT_NE(CameraManager::Instance(), nullptr);
    ASSERT_NE(CameraManager::Instance()->CameraTarget.get(), nullptr);
    EXPECT_EQ(CameraManager::Instance()->CameraTarget->gameObject()->name, "DummyTarget");
    EXPECT_EQ(CameraManager::Instance()->GetCurrentCameraMode(), nullptr);
    Engine::Instance().Frame(0.02f);
    Engine::Instance().Reset();
    Debug::SetConsoleEcho(true);
}

} // namespace
