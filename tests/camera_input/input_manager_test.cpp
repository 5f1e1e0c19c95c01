/*
 * Checks the manager's table of input slots: built on waking, cleared and refilled by GameUpdate,
 * read with a default. ScriptedPreset lets a test decide what is written, and most tests call
 * GameUpdate directly without running a frame. An update clears the Valid flags unless the preset
 * that was current opts out, then lets the current preset fill the table. The last two tests do
 * run a frame, because the choice between device and editor shows only after Start.
 */
#include <gtest/gtest.h>

#include <functional>

#include "camera_input/camera/camera_instance.h"
#include "camera_input/input/game_input.h"
#include "camera_input/input/input_manager.h"
#include "camera_input/input/input_wrapper.h"
#include "camera_input/input/mobile_controls.h"
#include "tests/fixtures/engine_fixture.h"

namespace game {
namespace {

// A preset whose fill the test scripts.
class ScriptedPreset : public GameInput {
    COMPONENT(ScriptedPreset)
public:
    game::InputPreset kind = game::InputPreset::ThirdPerson;
    std::function<void(Table&)> fill;
    // Counted even when fill is empty, so it tells how often the manager asked the preset.
    int fills = 0;
    game::InputPreset PresetType() const override { return kind; }
    void UpdateInput(Table& inputs) override {
        ++fills;
        if (fill) fill(inputs);
    }
};

class InputManagerTest : public fixtures::EngineTest {
protected:
    InputManager* manager = nullptr;
    ScriptedPreset* third = nullptr;
    ScriptedPreset* orbit = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        GameObject* root = CameraInstance::GetCameraRoot();
        GameObject* go = GameObject::Create("CameraInput", root->transform());
        // Both presets have to be present when the manager wakes, so the object is activated last.
        // third has the default kind, ThirdPerson. No frame runs here, so Start has not happened
        // when a test begins.
        go->SetActive(false);
        manager = go->AddComponent<InputManager>();
        third = go->AddComponent<ScriptedPreset>();
        orbit = go->AddComponent<ScriptedPreset>();
        orbit->kind = game::InputPreset::Orbit;
        go->SetActive(true);
    }
};

TEST_F(InputManagerTest, TheTableHasNineteenEnabledSlotsAfterWaking) {
    ASSERT_EQ(manager->inputs.size(), 19u);
    for (int i = 0; i < 19; ++i) {
        const auto& slot = manager->GetInput(static_cast<InputType>(i));
        EXPECT_EQ(static_cast<int>(slot.Type), i);
        EXPECT_FALSE(slot.Valid);
        EXPECT_TRUE(slot.Enabled);
        // monostate means never written. Clearing leaves an old value in place, so Valid is what
        // tells whether a value counts.
        EXPECT_TRUE(std::holds_alternative<std::monostate>(slot.Value));
    }
    EXPECT_EQ(manager->GameInputs.size(), 2u);
    EXPECT_EQ(manager->GetInputPresetCurrent(), third);
    EXPECT_FALSE(manager->IsValid);
    EXPECT_EQ(InputManager::Instance(), manager);
}

TEST_F(InputManagerTest, EachUpdateClearsTheTableThenFills) {
    int frame = 0;
    // frame is captured by reference, so raising it below makes the same fill stop writing Jump.
    third->fill = [&](GameInput::Table& t) {
        if (frame == 0) GameInput::SetInput(t, InputType::Jump, true);
        GameInput::SetInput(t, InputType::Move, Vector2(0.5f, 1.0f));
    };
    manager->GameUpdate();
    EXPECT_TRUE(manager->IsValid);
    EXPECT_TRUE(manager->GetInput<bool>(InputType::Jump, false));
    EXPECT_EQ(manager->GetInput<Vector2>(InputType::Move, Vector2::zero), Vector2(0.5f, 1.0f));
    EXPECT_FALSE(manager->GetInput<bool>(InputType::Fire, false));   // never written: the default
    EXPECT_TRUE(manager->GetInput<bool>(InputType::Fire, true));

    frame = 1;
    manager->GameUpdate();
    // Cleared: last frame's Jump is gone although its value stays in the slot.
    EXPECT_FALSE(manager->GetInput(InputType::Jump).Valid);
    EXPECT_TRUE(std::get<bool>(manager->GetInput(InputType::Jump).Value));
    EXPECT_FALSE(manager->GetInput<bool>(InputType::Jump, false));
    EXPECT_EQ(third->fills, 2);

    // A preset that keeps the table (as the custom preset does) leaves last frame's values valid.
    third->set_ResetInputArray(false);
    // With no fill, a valid Move can only be left over from the update before.
    third->fill = nullptr;
    manager->GameUpdate();
    EXPECT_TRUE(manager->GetInput(InputType::Move).Valid);
}

TEST_F(InputManagerTest, ReadingASlotAsAnotherTypeFails) {
    third->fill = [](GameInput::Table& t) { GameInput::SetInput(t, InputType::Aim, true); };
    manager->GameUpdate();
    // The slot is valid, so the default is not used; the stored bool is asked for as a Vector2 and
    // the read throws.
    EXPECT_THROW(manager->GetInput<Vector2>(InputType::Aim, Vector2::zero), Failure);
}

TEST_F(InputManagerTest, DisabledGroupsIgnoreWrites) {
    third->fill = [](GameInput::Table& t) {
        for (int i = 0; i < 19; ++i) GameInput::SetInput(t, static_cast<InputType>(i), true);
    };
    manager->EnableInputGroup(InputGroup::Character, false);
    manager->GameUpdate();
    for (int i = 0; i < 19; ++i) {
        SCOPED_TRACE(i);
        // Move, Rotate, Reset, Aim... (0 to 5) still work; Fire to Action read as defaults;
        // InputLast belongs to no group but All.
        EXPECT_EQ(manager->GetInput(static_cast<InputType>(i)).Valid, i <= 5 || i == 18);
    }
    manager->EnableInputGroup(InputGroup::None, false);
    manager->EnableInputGroup(InputGroup::All, false);
    manager->GameUpdate();
    // This takes both steps of the update: clearing drops the flags that slots 0 to 5 and 18 had,
    // and the disabled slots refuse the new writes.
    for (int i = 0; i < 19; ++i) EXPECT_FALSE(manager->GetInput(static_cast<InputType>(i)).Valid);
    // A single group can be switched back on after All is off: Aim returns, Fire stays ignored.
    manager->EnableInputGroup(InputGroup::CameraMove, true);
    manager->GameUpdate();
    EXPECT_TRUE(manager->GetInput(InputType::Aim).Valid);
    EXPECT_FALSE(manager->GetInput(InputType::Fire).Valid);
}

TEST_F(InputManagerTest, PresetSwitchUsesTheOldPresetsClearingChoice) {
    manager->SetInputPreset(game::InputPreset::FPS);   // none of that kind: nothing changes
    EXPECT_EQ(manager->GetInputPresetCurrent(), third);
    EXPECT_EQ(manager->InputPreset, game::InputPreset::ThirdPerson);

    third->fill = [](GameInput::Table& t) { GameInput::SetInput(t, InputType::Walk, true); };
    manager->GameUpdate();
    third->set_ResetInputArray(false);   // the old preset keeps the table...
    orbit->fill = [](GameInput::Table& t) { GameInput::SetInput(t, InputType::Zoom, 2.0f); };
    // Assigning the field leaves the switch to the next GameUpdate, whereas SetInputPreset acts at
    // once.
    manager->InputPreset = game::InputPreset::Orbit;
    manager->GameUpdate();
    // ...so this frame's clear is skipped although the new preset would clear.
    EXPECT_EQ(manager->GetInputPresetCurrent(), orbit);
    EXPECT_TRUE(manager->GetInput<bool>(InputType::Walk, false));
    EXPECT_FLOAT_EQ(manager->GetInput<float>(InputType::Zoom, 0.0f), 2.0f);
    // orbit is now the current preset when the update begins, so its own choice applies: the table
    // is cleared and Walk goes.
    manager->GameUpdate();
    EXPECT_FALSE(manager->GetInput<bool>(InputType::Walk, false));
}

TEST_F(InputManagerTest, OnADeviceTheTouchLayoutHostIsSwitchedOn) {
    Frame();   // Start
    EXPECT_TRUE(manager->MobileInput);
    auto* host = CameraInstance::GetCameraRoot()->GetComponentInChildren<MobileControls>(true);
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->gameObject()->name, "MobileControls");
    EXPECT_TRUE(host->isActiveAndEnabled());
    manager->GameUpdate();
    EXPECT_TRUE(InputWrapper::Mobile);
}

class InputManagerEditorTest : public fixtures::EngineTest {
protected:
    void TearDown() override {
        // The platform is a static setting and would otherwise carry over into later tests.
        Application::SetPlatform(RuntimePlatform::LinuxPlayer);
        EngineTest::TearDown();
    }
};

TEST_F(InputManagerEditorTest, InTheEditorNoHostIsMade) {
    // Set before the manager exists. The test adds none itself, so Instance() has to make it, on a
    // CameraInput object under GameCamera.
    Application::SetPlatform(RuntimePlatform::LinuxEditor);
    auto* manager = InputManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->gameObject()->name, "CameraInput");
    EXPECT_EQ(manager->transform()->parent()->gameObject()->name, "GameCamera");
    Frame();
    EXPECT_FALSE(manager->MobileInput);
    // Inactive objects are searched as well, so null means that no host was made, not that one was
    // left switched off.
    EXPECT_EQ(CameraInstance::GetCameraRoot()->GetComponentInChildren<MobileControls>(true), nullptr);
    // Without any preset the update fills nothing and fails nothing.
    manager->GameUpdate();
    EXPECT_FALSE(manager->GetInput(InputType::Move).Valid);
}

} // namespace
} // namespace game
