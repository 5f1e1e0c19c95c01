// The hero's editor and trial components: copies of templates placed under holders, and the
// dummy character that walks by the camera-relative move input under every input preset.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "camera_input/camera/camera_manager.h"
#include "camera_input/config/rpg_config.h"
#include "camera_input/config/rts_config.h"
#include "camera_input/input/further_inputs.h"
#include "camera_input/input/game_input.h"
#include "camera_input/input/input_manager.h"
#include "camera_input/modes/further_camera_modes.h"
#include "character/hero/dummy_player.h"
#include "character/hero/player_switch_test.h"
#include "content/camera_rig.h"
#include "tests/fixtures/engine_fixture.h"

namespace game {
namespace {

using PrefabsSetuperTest = fixtures::EngineTest;

// Each holder gets one copy as its child at its pose, of its own template when it names one;
// a second set-up forgets the first copies (they stay), and deleting removes only the last set.
TEST_F(PrefabsSetuperTest, CopiesGoUnderEachHolderAndTheLastSetIsDeletedAtOnce) {
    Scene& scene = SceneManager::GetActiveScene();
    GameObject* shared = scene.CreateTemplate("Cone");
    GameObject* own = scene.CreateTemplate("Barrel");
    Transform* a = GameObject::Create("HolderA")->transform();
    a->set_position(Vector3(1, 0, 2));
    a->set_rotation(Quaternion::Euler(0, 90, 0));
    Transform* b = GameObject::Create("HolderB")->transform();
    b->set_position(Vector3(-3, 0, 5));
    b->gameObject()->AddComponent<PrefabHolder>()->Prefab = own;
    Transform* c = GameObject::Create("HolderC")->transform();
    c->gameObject()->AddComponent<PrefabHolder>();   // no template of its own: the shared one

    auto* setuper = GameObject::Create("Setuper")->AddComponent<PrefabsSetuper>();
    setuper->Prefab = shared;
    setuper->Holders = {a, b, c};
    setuper->SetMeUp();
    ASSERT_EQ(setuper->lastCreated.size(), 3u);
    const struct {
        Transform* holder;
        const char* name;
    } expected[] = {{a, "Cone(Clone)"}, {b, "Barrel(Clone)"}, {c, "Cone(Clone)"}};
    for (size_t i = 0; i < 3; ++i) {
        GameObject* copy = setuper->lastCreated[i].get();
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->name, expected[i].name);
        EXPECT_EQ(copy->transform()->parent(), expected[i].holder);
        EXPECT_LT((copy->transform()->position() - expected[i].holder->position()).magnitude(), 1e-4f);
        EXPECT_GT(Quaternion::Dot(copy->transform()->rotation(), expected[i].holder->rotation()), 0.9999f);
        EXPECT_TRUE(copy->activeInHierarchy());
    }
    const Ref<GameObject> first = setuper->lastCreated[0];

    setuper->SetMeUp();
    ASSERT_EQ(setuper->lastCreated.size(), 3u);
    setuper->DeleteLastCreated();
    EXPECT_TRUE(setuper->lastCreated.empty());
    EXPECT_TRUE(first);                       // the forgotten first set stays
    EXPECT_EQ(a->childCount(), 1);
    EXPECT_EQ(b->childCount(), 1);
}

// Without any template a holder is passed over with a warning.
TEST_F(PrefabsSetuperTest, AHolderWithoutAnyTemplateIsPassedOver) {
    auto* setuper = GameObject::Create("Setuper")->AddComponent<PrefabsSetuper>();
    setuper->Holders = {GameObject::Create("Holder")->transform(), Ref<Transform>()};
    setuper->SetMeUp();
    EXPECT_TRUE(setuper->lastCreated.empty());
    EXPECT_TRUE(log.Contains(LogType::Warning, "PrefabsSetuper: holder Holder has no template to copy"));
}

// The game's camera rig with the RPG and RTS modes beside the third-person one, their input
// presets on the camera input, and the dummy at the origin.
class DummyPlayerTest : public fixtures::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* dummyObject = GameObject::Create("Dummy");
        content::BuildCameraRig(dummyObject->transform(), [](GameObject* root) {
            Add<RPGConfig, RPGCameraMode>(root, "RPG");
            Add<RTSConfig, RTSCameraMode>(root, "RTS");
        });
        input = InputManager::Instance();
        GameObject* presets = input->gameObject();
        input->GameInputs.emplace_back(presets->AddComponent<RPGInput>());
        input->GameInputs.emplace_back(presets->AddComponent<RTSInput>());
        dummy = dummyObject->AddComponent<DummyPlayer>();
        cameras = CameraManager::Instance();
        Frame();
    }
    template <class C, class M>
    static void Add(GameObject* root, const char* name) {
        GameObject* go = GameObject::Create(name, root->transform());
        go->AddComponent<C>();
        go->AddComponent<M>();
    }
    // One fixed step with the move slot holding `move`.
    void StepWith(Vector2 move) {
        InputManager::Input& slot = input->GetInput(InputType::Move);
        slot.Valid = true;
        slot.Value = move;
        dummy->FixedUpdate();
    }
    Vector3 Pos() const { return dummy->transform()->position(); }

    InputManager* input = nullptr;
    CameraManager* cameras = nullptr;
    DummyPlayer* dummy = nullptr;
};

TEST_F(DummyPlayerTest, ThePresetFollowsTheCameraMode) {
    const struct {
        CameraMode::Type mode;
        InputPreset preset;
    } cases[] = {
        {CameraMode::Type::RPG, InputPreset::RPG},
        {CameraMode::Type::RTS, InputPreset::RTS},
        {CameraMode::Type::ThirdPerson, InputPreset::ThirdPerson},
        {CameraMode::Type::Fly, InputPreset::ThirdPerson},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(cameras->SetMode(c.mode, true)) << CameraMode::TypeName(c.mode);
        StepWith(Vector2::zero);
        ASSERT_TRUE(input->GetInputPresetCurrent()) << CameraMode::TypeName(c.mode);
        EXPECT_EQ(input->GetInputPresetCurrent()->PresetType(), c.preset) << CameraMode::TypeName(c.mode);
    }
}

// 0.1 units a step along the camera's flat axes: forward and right of a camera turned to face
// +x are +x and -z; a diagonal beyond the stick's range is cut to one unit; a disabled table,
// an empty slot or a non-finite value leave the dummy where it is.
TEST_F(DummyPlayerTest, ItStepsATenthOfAUnitAlongTheCameraRelativeInput) {
    GameObject* view = GameObject::Create("View");
    view->transform()->set_rotation(Quaternion::Euler(30, 90, 0));   // looking down toward +x
    dummy->cam = view->AddComponent<Camera>();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* what;
        Vector2 move;
        bool enabled;
        Vector3 step;
    } cases[] = {
        {"forward", Vector2(0, 1), true, Vector3(0.1f, 0, 0)},
        {"right", Vector2(1, 0), true, Vector3(0, 0, -0.1f)},
        {"half back", Vector2(0, -0.5f), true, Vector3(-0.05f, 0, 0)},
        {"beyond the range", Vector2(3, 3), true, Vector3(0.0707107f, 0, -0.0707107f)},
        {"input disabled", Vector2(0, 1), false, Vector3::zero},
        {"not a number", Vector2(nan, 1), true, Vector3::zero},
    };
    for (const auto& c : cases) {
        input->EnableInputGroup(InputGroup::All, c.enabled);
        const Vector3 before = Pos();
        StepWith(c.move);
        const Vector3 step = Pos() - before;
        EXPECT_NEAR(step.x, c.step.x, 1e-4f) << c.what;
        EXPECT_NEAR(step.y, c.step.y, 1e-4f) << c.what;
        EXPECT_NEAR(step.z, c.step.z, 1e-4f) << c.what;
        EXPECT_TRUE(std::isfinite(Pos().x) && std::isfinite(Pos().z)) << c.what;
        if (c.step.magnitude() > 0) {
            EXPECT_LT((dummy->targetPos - Pos()).magnitude(), 1e-5f) << c.what;
        }
    }
    EXPECT_TRUE(log.Contains(LogType::Warning, "DummyPlayer: a move input that is not a finite number is ignored"));
}

// Driven by the engine's own fixed steps, the dummy walks 0.1 units per step.
TEST_F(DummyPlayerTest, EachFixedStepOfTheEngineMovesIt) {
    Frames(5);
    const Vector3 start = Pos();
    for (int i = 0; i < 10; ++i) {
        InputManager::Input& slot = input->GetInput(InputType::Move);
        slot.Valid = true;
        slot.Value = Vector2(0, 1);
        Frame(0.02f);
    }
    // Ten frames of one fixed step's length hold ten fixed steps, give or take the one the
    // accumulated time rounds into the next frame.
    EXPECT_NEAR((Pos() - start).magnitude(), 1.0f, 0.101f);
}

} // namespace
} // namespace game
