/*
 * Checks how virtual buttons and axes become typed slots in the input manager's table. The tests
 * set raw values in the static registry, run Step, and read the slots back through the manager or
 * the same names through Controls. Most buttons go straight across, movement passes a smoothing
 * filter, and rotation chooses between stick and mouse. A slot also carries a valid flag, which
 * tells a value of false or zero from one that was not written.
 */
#include <gtest/gtest.h>

#include "camera_input/camera/camera_instance.h"
#include "camera_input/controls/controls.h"
#include "camera_input/input/input_manager.h"
#include "camera_input/input/third_person_input.h"
#include "camera_input/utils/cursor_locking.h"
#include "platform/input/cross_platform_input_manager.h"
#include "tests/fixtures/engine_fixture.h"

namespace game {
namespace {

using Registry = CrossPlatformInputManager;

class ThirdPersonInputTest : public fixtures::EngineTest {
protected:
    InputManager* manager = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        GameObject* go = GameObject::Create("CameraInput", CameraInstance::GetCameraRoot()->transform());
        // Inactive while the two components are added, so the input component first becomes active
        // with the manager already beside it.
        go->SetActive(false);
        manager = go->AddComponent<InputManager>();
        go->AddComponent<ThirdPersonInput>();
        go->SetActive(true);
    }
    // One frame as the camera manager runs it: the engine's frame, then the table's refill.
    void Step() {
        // The frame has to come first: the refill then copies the registry's state for the new
        // frame, and a change made before Step shows in the slots after it.
        Frame();
        manager->GameUpdate();
    }
    // A slot that is not valid also reads as false here, so tests that care about the difference
    // look at Valid themselves.
    bool Held(InputType type) { return manager->GetInput<bool>(type, false); }
};

TEST_F(ThirdPersonInputTest, WithNothingHeldEveryButtonSlotIsValidAndFalse) {
    Step();
    for (InputType button : {InputType::Reset, InputType::Aim, InputType::Fire, InputType::Crouch, InputType::Walk,
                             InputType::Sprint, InputType::Jump, InputType::ShootRope, InputType::MeleeArm,
                             InputType::MeleeFoot, InputType::Fly, InputType::Action}) {
        SCOPED_TRACE(static_cast<int>(button));
        EXPECT_TRUE(manager->GetInput(button).Valid);
        // The fallback is the opposite of the expected value, so false can only have come from the
        // slot. The vectors below use the same trick with a fallback of one.
        EXPECT_FALSE(manager->GetInput<bool>(button, true));
    }
    EXPECT_EQ(manager->GetInput<Vector2>(InputType::Rotate, Vector2::one), Vector2::zero);
    EXPECT_EQ(manager->GetInput<Vector2>(InputType::Move, Vector2::one), Vector2::zero);
    // These slots have to stay invalid, so that readers get their own fallback instead of a zero.
    for (InputType unwritten : {InputType::Pan, InputType::Zoom, InputType::Die, InputType::WaypointPos,
                                InputType::InputLast})
        EXPECT_FALSE(manager->GetInput(unwritten).Valid);
}

TEST_F(ThirdPersonInputTest, HeldButtonsFillTheirSlotsEveryFrameWhileGoingDownOnlyOnce) {
    // The names differ for two rows: "Jab" fills MeleeArm and "Cross" fills MeleeFoot.
    const std::pair<const char*, InputType> table[] = {
        {"Reset", InputType::Reset},       {"Aim", InputType::Aim},           {"Fire", InputType::Fire},
        {"Crouch", InputType::Crouch},     {"Walk", InputType::Walk},         {"Jump", InputType::Jump},
        {"Sprint", InputType::Sprint},     {"Jab", InputType::MeleeArm},      {"Cross", InputType::MeleeFoot},
        {"ShootRope", InputType::ShootRope}, {"Fly", InputType::Fly},         {"Action", InputType::Action},
    };
    for (const auto& [name, slot] : table) {
        SCOPED_TRACE(name);
        Registry::SetButtonDown(name);
        Step();
        EXPECT_TRUE(Held(slot));
        EXPECT_TRUE(Controls::GetButton(name));
        EXPECT_TRUE(Controls::GetButtonDown(name));
        // With one button held, the other eleven slots have to stay false, which would expose two
        // names wired to the same slot.
        for (const auto& [other, otherSlot] : table)
            if (otherSlot != slot) {
                EXPECT_FALSE(Held(otherSlot)) << other;
            }
        Step();
        EXPECT_TRUE(Held(slot));                     // still held...
        EXPECT_FALSE(Controls::GetButtonDown(name)); // ...but it went down only once
        // The release mirrors the press: the slot falls on the next step, and the going-up signal
        // lasts for that one frame.
        Registry::SetButtonUp(name);
        Step();
        EXPECT_FALSE(Held(slot));
        EXPECT_TRUE(Controls::GetButtonUp(name));
        Step();
        EXPECT_FALSE(Controls::GetButtonUp(name));
    }
}

TEST_F(ThirdPersonInputTest, TheMoveStickGoesThroughThePadFilter) {
    Registry::SetAxis("Horizontal", 1.0f);
    // Each gain is 0.6 of the one before: 0.242443, then 0.145466, then 0.087280. The last one
    // listed is 0.011311, so the ninth step adds about 0.006787 to 0.993213 and lands on 1, where
    // the exact comparison follows.
    const float rise[] = {0.404072f, 0.646515f, 0.791981f, 0.879261f, 0.931629f, 0.963049f, 0.981902f, 0.993213f};
    for (float expected : rise) {
        Step();
        EXPECT_NEAR(manager->GetInput<Vector2>(InputType::Move, Vector2::zero).x, expected, 1e-5f);
    }
    Step();
    EXPECT_EQ(manager->GetInput<Vector2>(InputType::Move, Vector2::zero), Vector2(1, 0));
    // The rotation stick is not filtered.
    Registry::SetAxis("Horizontal_R", 0.3f);
    // Both values have to arrive in full after a single step, where the move axis needed nine.
    Registry::SetAxis("Vertical_R", -0.7f);
    Step();
    EXPECT_EQ(manager->GetInput<Vector2>(InputType::Rotate, Vector2::zero), Vector2(0.3f, -0.7f));
}

TEST_F(ThirdPersonInputTest, TheMouseTurnsTheViewOnlyWithTheStickAtRestAndTheCursorLocked) {
    Registry::SetAxis("Mouse X", 0.5f);
    Registry::SetAxis("Mouse Y", -0.25f);
    struct Case { float stickX; bool locked; Vector2 rotate; };
    // The last row shows that there is no dead zone: a stick value of 0.001 shuts the mouse out on
    // both axes, so y is 0 and not -0.25.
    const Case cases[] = {
        {0.0f, false, {0, 0}},
        {0.0f, true, {0.5f, -0.25f}},
        {0.001f, true, {0.001f, 0}},
    };
    for (const Case& c : cases) {
        Registry::SetAxis("Horizontal_R", c.stickX);
        // The lock flag is static and is set before Step, because the choice between stick and
        // mouse is made while the slots are refilled.
        utils::CursorLocking::IsLocked = c.locked;
        Step();
        EXPECT_EQ(manager->GetInput<Vector2>(InputType::Rotate, Vector2::one), c.rotate);
    }
}

TEST_F(ThirdPersonInputTest, NamesNobodyRegisteredReadAsRest) {
    // An unknown name gives 0 or false instead of an error, so callers can ask for controls that
    // no open panel provides.
    EXPECT_EQ(Controls::GetAxis("Vertical_Heli"), 0.0f);
    EXPECT_FALSE(Controls::GetButton("TurnLeft"));
    EXPECT_FALSE(Controls::GetButtonDown("SuperKick"));
    EXPECT_FALSE(Controls::GetButtonUp("SuperKick"));
}

} // namespace
} // namespace game
