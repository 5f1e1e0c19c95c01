/*
 * Drives seven camera modes in a real rig and checks the pose or inner state each one reaches. A
 * test switches mode through the manager, waits out the blend, then either lets frames run or
 * writes input slots and calls PostUpdate itself. Results are read from the camera's transform or
 * from the mode's own fields, with limits taken from its configuration where possible. The target,
 * manager and camera are shared by the helpers, and SetUp has to find them before a mode can be
 * activated.
 */
#include "camera_input/modes/further_camera_modes.h"

#include <gtest/gtest.h>

#include <cmath>

#include "camera_input/camera/camera_manager.h"
#include "camera_input/config/config.h"
#include "camera_input/config/debug_config.h"
#include "camera_input/config/empty_config.h"
#include "camera_input/config/fps_config.h"
#include "camera_input/config/look_at_config.h"
#include "camera_input/config/orbit_config.h"
#include "camera_input/config/rpg_config.h"
#include "camera_input/config/rts_config.h"
#include "camera_input/input/game_input.h"
#include "camera_input/input/input_manager.h"
#include "content/camera_rig.h"
#include "tests/fixtures/engine_fixture.h"

namespace game {
namespace {

// False for NaN as well as for either infinity, in any of the three components.
bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The game's rig with the package's further modes placed beside the game's own.
class FurtherModesTest : public fixtures::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        target = GameObject::Create("Hero")->transform();
        // The target has to exist before the rig is built around it. The callback receives the
        // rig's root, and a frame runs after it before the manager is used.
        content::BuildCameraRig(target, [](GameObject* root) {
            Add<FPSConfig, FPSCameraMode>(root, "FPS");
            Add<DebugConfig, DebugCameraMode>(root, "Debug");
            Add<EmptyConfig, EmptyCameraMode>(root, "Empty");
            Add<LookAtConfig, LookAtCameraMode>(root, "LookAt");
            Add<OrbitConfig, OrbitCameraMode>(root, "Orbit");
            Add<RPGConfig, RPGCameraMode>(root, "RPG");
            Add<RTSConfig, RTSCameraMode>(root, "RTS");
        });
        Frame();
        manager = CameraManager::Instance();
        ASSERT_TRUE(manager);
        camera = manager->VelmoCamera.get();
    }
    template <class C, class M>
    static void Add(GameObject* root, const char* name) {
        GameObject* go = GameObject::Create(name, root->transform());
        // The configuration goes on before the mode, so it is already on the object when the mode
        // is added.
        go->AddComponent<C>();
        go->AddComponent<M>();
    }
    // Returns null when the mode found under the type is not an M, which is why callers assert on
    // the result. The blend has to be over before a pose is compared, or the former mode would
    // still show in it.
    template <class M>
    M* Activate(CameraMode::Type type) {
        auto* mode = dynamic_cast<M*>(manager->SetMode(type, true));
        Frames(40);   // past the fast blend
        return mode;
    }
    // Puts a value straight into the manager's slot and marks it valid. Callers follow it with
    // PostUpdate, with no frame in between that could refill the slot.
    void Write(InputType type, const InputManager::Value& value) {
        InputManager::Input& slot = InputManager::Instance()->GetInput(type);
        slot.Value = value;
        slot.Valid = true;
    }
    Vector3 CamPos() const { return camera->transform()->position(); }

    Transform* target = nullptr;
    CameraManager* manager = nullptr;
    Camera* camera = nullptr;
};

TEST_F(FurtherModesTest, EveryModeRegistersUnderItsType) {
    // The empty mode is the one registered under Type::None.
    const CameraMode::Type types[] = {CameraMode::Type::FPS,    CameraMode::Type::Debug, CameraMode::Type::None,
                                      CameraMode::Type::LookAt, CameraMode::Type::Orbit, CameraMode::Type::RPG,
                                      CameraMode::Type::RTS};
    for (CameraMode::Type type : types) {
        CameraMode* mode = manager->GetCameraModeByType(type);
        ASSERT_TRUE(mode) << CameraMode::TypeName(type);
        EXPECT_EQ(mode->ModeType(), type);
    }
}

TEST_F(FurtherModesTest, FirstPersonSitsAtTheEyeAndHidesTheTargetAfterItsHold) {
    // The renderer sits on a child of the target, so hiding has to reach below the target object
    // itself.
    GameObject* body = GameObject::Create("Body", target);
    auto* renderer = body->AddComponent<MeshRenderer>();
    auto* mode = Activate<FPSCameraMode>(CameraMode::Type::FPS);
    ASSERT_TRUE(mode);
    // The offset is set after activation, so the frames that follow cover both the move to the new
    // eye height and the delay before hiding.
    mode->Configuration()->SetVector3("Default", "TargetOffset", Vector3(0, 1.7f, 0));
    Frames(60);
    EXPECT_NEAR(Vector3::Distance(CamPos(), Vector3(0, 1.7f, 0)), 0.0f, 1e-3f);
    EXPECT_FALSE(renderer->enabled()) << "HideTarget is on by default";
    target->set_position(Vector3(5, 0, 5));
    Frame();
    EXPECT_NEAR(Vector3::Distance(CamPos(), Vector3(5, 1.7f, 5)), 0.0f, 1e-3f) << "it follows the target";
    // The renderer must come back through the mode change alone; nothing here enables it again.
    manager->SetMode(CameraMode::Type::ThirdPerson, true);
    Frames(2);
    EXPECT_TRUE(renderer->enabled()) << "shown again when the mode ends";
}

TEST_F(FurtherModesTest, FirstPersonPitchStaysWithinItsLimits) {
    auto* mode = Activate<FPSCameraMode>(CameraMode::Type::FPS);
    ASSERT_TRUE(mode);
    for (int i = 0; i < 100; ++i) {
        // The slot is written anew on each pass, and a hundred turns of 10 push well beyond the
        // limit, so the final angle shows the clamp and not the sum of the input.
        Write(InputType::Rotate, Vector2(0.0f, 10.0f));
        mode->PostUpdate();
    }
    // rotY is in radians and grows when looking up, while the limit is in degrees with up as
    // negative; hence the sign change and the conversion.
    const float down = -mode->rotY * Mathf::Rad2Deg;
    EXPECT_NEAR(down, -80.0f, 1e-3f) << "looking up is limited by RotationYMin";
}

TEST_F(FurtherModesTest, LookAtTurnsToThePointAndCallsBack) {
    auto* mode = Activate<LookAtCameraMode>(CameraMode::Type::LookAt);
    ASSERT_TRUE(mode);
    mode->Target = nullptr;   // no per-step re-aim at the target
    int finished = 0;
    mode->RegisterFinishCallback([&] { ++finished; });
    // The point lies straight along +x from the camera, so the expected forward vector is simply
    // (1, 0, 0).
    const Vector3 point = CamPos() + Vector3(10, 0, 0);
    mode->LookAt(point, 0.5f);
    // At 0.02 s a frame, ten frames make 0.2 s of the 0.5 s turn, so the callback is not due yet.
    // Twenty more bring it to 0.6 s, past the end.
    Frames(10);
    EXPECT_EQ(finished, 0);
    Frames(20);
    EXPECT_EQ(finished, 1);
    // A dot product above 0.999 means the view is within about 2.6 degrees of the point.
    EXPECT_GT(Vector3::Dot(camera->transform()->forward(), Vector3(1, 0, 0)), 0.999f);
    Frames(10);
    EXPECT_EQ(finished, 1) << "once per look";
}

TEST_F(FurtherModesTest, OrbitZoomsAndTurnsAroundTheLookPoint) {
    auto* mode = Activate<OrbitCameraMode>(CameraMode::Type::Orbit);
    ASSERT_TRUE(mode);
    // Both distances are measured from this one saved point, so a change can come only from the
    // camera's own movement.
    const Vector3 look = mode->cameraTarget;
    const float before = Vector3::Distance(CamPos(), look);
    Write(InputType::Zoom, 1.0f);
    mode->PostUpdate();
    const float after = Vector3::Distance(CamPos(), look);
    EXPECT_LT(after, before) << "zooming in comes closer";
    // Without this zero the earlier zoom could act again in the next PostUpdate and change the
    // distance that turning is meant to keep.
    Write(InputType::Zoom, 0.0f);
    Write(InputType::Rotate, Vector2(50.0f, 0.0f));
    mode->PostUpdate();
    EXPECT_NEAR(Vector3::Distance(CamPos(), look), after, 1e-3f) << "turning keeps the distance";
}

TEST_F(FurtherModesTest, RoleplayPitchFollowsTheZoomAndTheCameraFollowsTheTarget) {
    auto* mode = Activate<RPGCameraMode>(CameraMode::Type::RPG);
    ASSERT_TRUE(mode);
    Config* config = mode->Configuration();
    const float nearAngle = config->GetFloat("AngleZoomMin");
    const float farAngle = config->GetFloat("AngleY");
    // The distance is set directly instead of through zoom input. The pitch moves there over
    // several frames, hence the wait and the half degree of tolerance.
    mode->distance = config->GetFloat("DistanceMin");
    Frames(30);
    EXPECT_NEAR(mode->pitchDeg, nearAngle, 0.5f);
    mode->distance = config->GetFloat("DistanceMax");
    Frames(30);
    EXPECT_NEAR(mode->pitchDeg, farAngle, 0.5f);

    target->set_position(Vector3(20, 0, 0));
    // Moving the target by 20 at once leaves the follow point behind. The check accepts a
    // remaining gap below 1, since a spring only draws closer with time.
    Frames(200);
    EXPECT_LT(Vector3::Distance(mode->followPoint, target->position()), 1.0f) << "the spring catches up";
    EXPECT_TRUE(Finite(CamPos()));
}

TEST_F(FurtherModesTest, StrategyLookPointStaysOnTheMap) {
    auto* mode = Activate<RTSCameraMode>(CameraMode::Type::RTS);
    ASSERT_TRUE(mode);
    Config* config = mode->Configuration();
    // The push is towards +x and +z throughout, so the two upper borders are the ones tested by
    // movement. The lower x border is covered by the direct ClampToMap call below.
    for (int i = 0; i < 500; ++i) {
        Write(InputType::Move, Vector2(1, 1));
        mode->PostUpdate();
    }
    const Vector2 size = config->GetVector2("MapSize");
    const float soft = config->GetFloat("SoftBorder");
    EXPECT_LE(mode->cameraTarget.x, size.x * 0.5f + soft + 1e-3f);
    EXPECT_LE(mode->cameraTarget.z, size.y * 0.5f + soft + 1e-3f);
    // The map is centred on the origin, so its edge is half the size plus the soft border.
    const float edge = config->GetVector2("MapSize").x * 0.5f + config->GetFloat("SoftBorder");
    // The x of -80 lies beyond the edge and becomes -edge; the height 3 and the z of 10 come
    // through untouched.
    EXPECT_EQ(mode->ClampToMap(Vector3(-80, 3, 10)), Vector3(-edge, 3, 10));
}

TEST_F(FurtherModesTest, NonFiniteInputNeverReachesThePose) {
    for (CameraMode::Type type : {CameraMode::Type::FPS, CameraMode::Type::Orbit, CameraMode::Type::RPG, CameraMode::Type::RTS}) {
        CameraMode* mode = manager->SetMode(type, true);
        Frames(30);
        // Bad and good components are mixed on purpose: a check of one component alone would let
        // the other through.
        Write(InputType::Rotate, Vector2(std::nanf(""), 1.0f));
        Write(InputType::Move, Vector2(INFINITY, 0.0f));
        Write(InputType::Zoom, std::nanf(""));
        mode->PostUpdate();
        // The extra frames show whether a bad value was stored in the mode's state, from where it
        // would spoil later poses too.
        Frames(3);
        EXPECT_TRUE(Finite(CamPos())) << CameraMode::TypeName(type);
    }
}

TEST_F(FurtherModesTest, EmptyAndDebugModesHoldOrMoveOnlyByTheirOwnInput) {
    Activate<EmptyCameraMode>(CameraMode::Type::None);
    // Taken after the blend, so the exact comparison below sees no leftover movement from the
    // former mode.
    const Vector3 held = CamPos();
    target->set_position(Vector3(30, 0, 0));
    Frames(30);
    EXPECT_EQ(CamPos(), held) << "the empty mode never moves the camera";

    auto* debug = Activate<DebugCameraMode>(CameraMode::Type::Debug);
    ASSERT_TRUE(debug);
    const Vector3 start = CamPos();
    Input::PressKey(KeyCode::W);
    // Fifty frames of 0.02 s make the one second that the expected distance is based on. The frame
    // after the release lets the key go up before the distance is read.
    Frames(50);
    Input::ReleaseKey(KeyCode::W);
    Frame();
    const float moved = Vector3::Distance(CamPos(), start);
    EXPECT_NEAR(moved, debug->Configuration()->GetFloat("MoveSpeed") * 10.0f * 1.0f, 0.5f) << "MoveSpeed × 10 per second";
}

} // namespace
} // namespace game
