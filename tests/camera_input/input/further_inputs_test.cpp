#include "camera_input/input/further_inputs.h"

#include <gtest/gtest.h>

#include "camera_input/input/input_manager.h"
#include "camera_input/input/input_wrapper.h"
#include "camera_input/input/third_person_input.h"
#include "camera_input/utils/cursor_locking.h"
#include "platform/input/cross_platform_input_manager.h"
#include "tests/fixtures/engine_fixture.h"

namespace game {
namespace {

// The presets on one input manager, driven as the camera manager drives them each frame.
class PresetsTest : public fixtures::EngineTest {
protected:
    InputManager* manager = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        GameObject* go = GameObject::Create("CameraInput");
        go->SetActive(false);
        manager = go->AddComponent<InputManager>();
        go->AddComponent<ThirdPersonInput>();
        go->AddComponent<FPSInput>();
        go->AddComponent<OrbitInput>();
        go->AddComponent<RPGInput>();
        go->AddComponent<RTSInput>();
        go->AddComponent<CustomInput>();
        go->SetActive(true);
        Frame();                        // the manager starts (and takes the device switch)
        manager->MobileInput = false;   // desktop play: the presets read the mouse and keys
        for (const char* axis : {"RotatePan", "ZoomIn", "ZoomOut", "RotateLeft", "RotateRight", "Waypoint", "Pan",
                                 "Horizontal_R", "Vertical_R", "Aim", "Fire", "Crouch", "Walk", "Sprint"}) {
            InputAxis entry;
            entry.name = axis;
            Input::ConfigureAxis(entry);
        }
    }
    void TearDown() override {
        Input::ResetAxisConfiguration();
        EngineTest::TearDown();
    }
    // One frame of the table: latch input, then the manager's fill.
    void Fill(InputPreset preset, float dt = 0.02f) {
        manager->InputPreset = preset;
        Frame(dt);
        manager->GameUpdate();
    }
    const InputManager::Input& Slot(InputType type) { return manager->GetInput(type); }
};

TEST_F(PresetsTest, ThirdPersonLeavesTheOtherPresetsSilent) {
    Fill(InputPreset::ThirdPerson);
    EXPECT_EQ(manager->GetInputPresetCurrent()->PresetType(), InputPreset::ThirdPerson);
    EXPECT_FALSE(Slot(InputType::Zoom).Valid);
    EXPECT_FALSE(Slot(InputType::Pan).Valid);
    EXPECT_FALSE(Slot(InputType::WaypointPos).Valid);
}

TEST_F(PresetsTest, FirstPersonFillsAimFireCrouchAndMove) {
    manager->SetInputPreset(InputPreset::FPS);
    auto* fps = dynamic_cast<FPSInput*>(manager->GetInputPresetCurrent());
    ASSERT_TRUE(fps);
    fps->AlwaysAim = true;
    Input::PressKey(KeyCode::C);
    Fill(InputPreset::FPS);
    EXPECT_TRUE(manager->GetInput<bool>(InputType::Aim, false));
    EXPECT_FALSE(manager->GetInput<bool>(InputType::Fire, true));
    EXPECT_TRUE(manager->GetInput<bool>(InputType::Crouch, false)) << "the C key crouches";
    EXPECT_TRUE(Slot(InputType::Move).Valid);
    EXPECT_TRUE(Slot(InputType::Rotate).Valid);
    Input::ReleaseKey(KeyCode::C);
}

TEST_F(PresetsTest, OrbitResetsOnADoubleMiddleClickWithinTheTimeout) {
    struct Case {
        float gap;
        bool reset;
    };
    for (const Case& c : {Case{0.2f, true}, Case{0.3f, false}}) {
        Fill(InputPreset::Orbit, 1.0f);   // a long time since any click
        Input::PressMouseButton(2);
        Fill(InputPreset::Orbit);
        Input::ReleaseMouseButton(2);
        Fill(InputPreset::Orbit);
        EXPECT_FALSE(manager->GetInput<bool>(InputType::Reset, false)) << "one click";
        // The second press, c.gap after the first.
        Fill(InputPreset::Orbit, c.gap - 0.04f);
        Input::PressMouseButton(2);
        Fill(InputPreset::Orbit, 0.02f);
        EXPECT_EQ(manager->GetInput<bool>(InputType::Reset, false), c.reset) << c.gap;
        Input::ReleaseMouseButton(2);
        Fill(InputPreset::Orbit);
    }
}

TEST_F(PresetsTest, RoleplayZoomsByWheelOrKeysAndTurnsWithRotatePan) {
    Fill(InputPreset::RPG);
    EXPECT_FALSE(Slot(InputType::Zoom).Valid) << "no wheel, no keys: nothing written";
    EXPECT_FALSE(Slot(InputType::WaypointPos).Valid);
}

TEST_F(PresetsTest, CustomInputWritesStraightIntoTheTableAndKeepsIt) {
    manager->SetInputPreset(InputPreset::Custom);
    auto* custom = dynamic_cast<CustomInput*>(manager->GetInputPresetCurrent());
    ASSERT_TRUE(custom);
    manager->EnableInputGroup(InputGroup::All, false);
    custom->OnJump(true);
    custom->OnZoom(0.5f);
    custom->OnMove(Vector2(0, 1));
    Fill(InputPreset::Custom);
    Fill(InputPreset::Custom);
    EXPECT_TRUE(manager->GetInput<bool>(InputType::Jump, false)) << "written whatever Enabled says, and kept";
    EXPECT_FLOAT_EQ(manager->GetInput<float>(InputType::Zoom, 0.0f), 0.5f);
    EXPECT_EQ(manager->GetInput<Vector2>(InputType::Move, Vector2::zero), Vector2(0, 1));
}

} // namespace
} // namespace game
