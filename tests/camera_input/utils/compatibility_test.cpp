/*
 * Checks the helpers that wrap object switches and the cursor, then a drop-down list driven by a
 * simulated mouse. The list keeps its state in the caller's open and entry variables, so the test
 * calls it again after a frame has run, as a GUI pass would.
 */
#include "camera_input/utils/compatibility.h"

#include <gtest/gtest.h>

#include "platform/gui/gui.h"
#include "tests/fixtures/engine_fixture.h"

namespace game::utils {
namespace {

class CompatibilityTest : public fixtures::EngineTest {};

TEST_F(CompatibilityTest, SwitchesAreNullSafeAndCursorCallsFollowTheLock) {
    // Each of these calls must ignore null; a crash here is the failure.
    Compatibility::SetActive(nullptr, true);
    Compatibility::SetVisible(nullptr, false);
    Compatibility::EnableCollider(nullptr, false);
    Compatibility::Destroy(nullptr);
    EXPECT_FALSE(Compatibility::IsActive(nullptr));
    GameObject* obj = GameObject::Create("Obj");
    Compatibility::SetActive(obj, false);
    EXPECT_FALSE(Compatibility::IsActive(obj));

    Compatibility::LockCursor(true);
    EXPECT_TRUE(Compatibility::IsCursorLocked());
    Compatibility::LockCursor(false);
    EXPECT_FALSE(Compatibility::IsCursorLocked());
    // Unlocking leaves the cursor Confined and not None. The state is static, so the test puts
    // None back by hand at the end.
    EXPECT_EQ(Cursor::lockState, CursorLockMode::Confined);
    Compatibility::SetCursorVisible(false);
    EXPECT_FALSE(Cursor::visible);
    Cursor::visible = true;
    Cursor::lockState = CursorLockMode::None;
}

TEST_F(CompatibilityTest, PopupOpensOnAPressAndPicksOnTheRelease) {
    Screen::width = 800;
    Screen::height = 600;
    const Rect button(100, 100, 120, 20);
    bool open = false;
    int entry = 0;
    int called = 0;
    const std::vector<std::string> items = {"Low", "Medium", "High"};
    auto list = [&] { return Popup::List(button, open, entry, GUIContent("Quality"), items, [&] { ++called; }); };

    // The mouse at GUI (110, 105) is screen (110, 600 - 105).
    Input::SetMousePosition(Vector2(110, 495));
    Input::PressMouseButton(0);
    Frame();
    EXPECT_FALSE(list());
    EXPECT_TRUE(open);
    // Move to the third item (GUI y 100 + 2 × 20 + 5) and release.
    Input::SetMousePosition(Vector2(110, 600 - 145));
    // The rows start at the button's own top edge, so the row is (145 - 100) / 20 = 2.25, that is
    // index 2. Rows starting below the button would make it index 1.
    Frame();
    EXPECT_FALSE(list());
    Input::ReleaseMouseButton(0);
    Frame();
    EXPECT_TRUE(list());
    EXPECT_FALSE(open);
    EXPECT_EQ(entry, 2);
    EXPECT_EQ(called, 1);
    Screen::width = 1920;
    Screen::height = 1080;
}

} // namespace
} // namespace game::utils
