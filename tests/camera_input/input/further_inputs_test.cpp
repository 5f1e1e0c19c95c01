/*
 * Checks which slots of the input manager's table the camera presets fill from simulated keys,
 * mouse buttons, wheel and pointer. Fill picks a preset, latches a frame of input and lets
 * GameUpdate write the table, so input must be set before Fill. Tests then read a slot's Valid
 * flag, which tells whether anything was written, or its value through GetInput with a default.
 * CustomInput differs: its methods write to the table when called, and updates keep what they
 * wrote.
 */
#include "camera_input/input/further_inputs.h"

#include <gtest/gtest.h>

#include <vector>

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
        // Inactive while the components are added, so that the manager wakes with all its presets
        // already beside it.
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
        // The axes were configured through static calls, not on the manager, so they are reset
        // separately.
        Input::ResetAxisConfiguration();
        EngineTest::TearDown();
    }
    // One frame of the table: latch input, then the manager's fill.
    void Fill(InputPreset preset, float dt = 0.02f) {
        // Setting the field is enough: GameUpdate makes the matching preset current.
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
    // Aim has to come out true with no aim button held.
    fps->AlwaysAim = true;
    Input::PressKey(KeyCode::C);
    Fill(InputPreset::FPS);
    EXPECT_TRUE(manager->GetInput<bool>(InputType::Aim, false));
    // Asked with the default true, so false proves that the preset wrote the slot.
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
    // The two presses are latched c.gap apart: the release frame of 0.02 s, the wait of c.gap -
    // 0.04 and the second press's own 0.02. For 0.2 the wait is 0.16 s. The two cases place the
    // timeout between 0.2 and 0.3 s.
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
    // Keys that reach full value within one frame, so each case reads whole values.
    auto button = [](const char* name, KeyCode positive, KeyCode negative = KeyCode::None) {
        InputAxis entry;
        entry.name = name;
        entry.positiveButton = positive;
        entry.negativeButton = negative;
        // In a frame of 0.02 s, a rate of 1000 would move the axis by 20, well past its limit of
        // 1; gravity brings it back as fast on release.
        entry.sensitivity = entry.gravity = 1000.0f;
        Input::ConfigureAxis(entry);
    };
    button("ZoomIn", KeyCode::Z);
    button("ZoomOut", KeyCode::X);
    button("RotateLeft", KeyCode::Q);
    button("RotateRight", KeyCode::E);
    button("RotatePan", KeyCode::Mouse1);
    button("Horizontal_R", KeyCode::L, KeyCode::J);
    button("Vertical_R", KeyCode::I, KeyCode::K);
    struct Case {
        const char* name;
        std::vector<KeyCode> held;
        float wheel;     // notches; the wheel axis reads 0.1 a notch
        float mouseX;    // pixels moved while the case's frame is latched; "Mouse X" reads 0.1 a pixel
        // Kept apart from the value because an unwritten slot and a written zero would both read
        // as 0; the cases where two keys cancel expect no write at all.
        bool zoomWritten;
        float zoom;
        bool rotateWritten;
        Vector2 rotate;
    };
    // Where inputs compete, their results differ so that the winner shows. X alone gives -0.1 and
    // three notches give -3 x 0.1 = -0.3; -0.3 is expected, so the wheel won. For turning the
    // order is right stick, rotate keys, rotate-pan: Q gives 1 where 30 pixels would give 3.
    const std::vector<Case> cases = {
        {"nothing held: nothing written", {}, 0, 0, false, 0, false, Vector2::zero},
        {"the wheel zooms by its reading", {}, 2, 0, true, 0.2f, false, Vector2::zero},
        {"the zoom-in key zooms by 0.1", {KeyCode::Z}, 0, 0, true, 0.1f, false, Vector2::zero},
        {"the zoom-out key zooms by -0.1", {KeyCode::X}, 0, 0, true, -0.1f, false, Vector2::zero},
        {"both zoom keys cancel: nothing written", {KeyCode::Z, KeyCode::X}, 0, 0, false, 0, false, Vector2::zero},
        {"the wheel wins over the keys", {KeyCode::X}, -3, 0, true, -0.3f, false, Vector2::zero},
        {"rotate-pan turns by the mouse's x", {KeyCode::Mouse1}, 0, 30, false, 0, true, Vector2(3, 0)},
        {"without rotate-pan the mouse turns nothing", {}, 0, 30, false, 0, false, Vector2::zero},
        {"the rotate-left key turns by +1", {KeyCode::Q}, 0, 0, false, 0, true, Vector2(1, 0)},
        {"the rotate-right key turns by -1", {KeyCode::E}, 0, 0, false, 0, true, Vector2(-1, 0)},
        {"both rotate keys cancel: nothing written", {KeyCode::Q, KeyCode::E}, 0, 0, false, 0, false, Vector2::zero},
        {"the right stick gives both axes", {KeyCode::J, KeyCode::I}, 0, 0, false, 0, true, Vector2(-1, 1)},
        {"the right stick wins over the keys", {KeyCode::L, KeyCode::E}, 0, 0, false, 0, true, Vector2(1, 0)},
        {"the keys win over rotate-pan", {KeyCode::Mouse1, KeyCode::Q}, 0, 30, false, 0, true, Vector2(1, 0)},
    };
    // Gives the pointer a known start, so the first case's movement is measured from x = 100.
    Input::SetMousePosition(Vector2(100, 100));
    Fill(InputPreset::RPG);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (KeyCode key : c.held) Input::PressKey(key);
        if (c.wheel != 0.0f) Input::ScrollMouse(Vector2(0, c.wheel));
        Input::SetMousePosition(Vector2(100 + c.mouseX, 100));
        Fill(InputPreset::RPG);
        EXPECT_EQ(Slot(InputType::Zoom).Valid, c.zoomWritten);
        if (c.zoomWritten) {
            EXPECT_FLOAT_EQ(manager->GetInput<float>(InputType::Zoom, 0.0f), c.zoom);
        }
        EXPECT_EQ(Slot(InputType::Rotate).Valid, c.rotateWritten);
        if (c.rotateWritten) {
            const Vector2 rotate = manager->GetInput<Vector2>(InputType::Rotate, Vector2::zero);
            EXPECT_FLOAT_EQ(rotate.x, c.rotate.x);
            EXPECT_FLOAT_EQ(rotate.y, c.rotate.y);
        }
        EXPECT_FALSE(Slot(InputType::WaypointPos).Valid) << "no waypoint button";
        // Everything released and the mouse back, before the next case.
        for (KeyCode key : c.held) Input::ReleaseKey(key);
        Input::SetMousePosition(Vector2(100, 100));
        // The first fill takes in the releases and the pointer's move back; the second latches a
        // frame in which nothing changes, so the next case starts at rest.
        Fill(InputPreset::RPG);
        Fill(InputPreset::RPG);
    }
}

TEST_F(PresetsTest, CustomInputWritesStraightIntoTheTableAndKeepsIt) {
    // Done before writing: if Fill made the switch, the earlier preset's clearing choice would
    // decide whether the values below survive.
    manager->SetInputPreset(InputPreset::Custom);
    auto* custom = dynamic_cast<CustomInput*>(manager->GetInputPresetCurrent());
    ASSERT_TRUE(custom);
    // With every group off, writes through GameInput::SetInput would be ignored, so the values
    // read below show that these methods do not depend on Enabled.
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
