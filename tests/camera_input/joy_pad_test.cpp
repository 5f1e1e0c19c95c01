/*
 * Checks JoyPad first as plain arithmetic on single values, then as a widget driven by simulated
 * touches. A widget test builds the pad with Make, presses a finger, moves the touch and runs a
 * frame before it reads the named axes. Releasing, disabling and losing focus are checked at once,
 * with no frame between. Positions are pixels on a 1920 x 1080 screen, with knob and ring at rest
 * at (1620, 300).
 */
#include <gtest/gtest.h>

#include "camera_input/widgets/joy_pad.h"
#include "tests/camera_input/widgets_fixture.h"

namespace game {
namespace {

TEST(JoyPadValueTest, DeadZoneAndSaturation) {
    struct Case { float subject, expected; };
    // MovementRange 100, dead zone 0.2: the value per axis after dividing by the range.
    const Case cases[] = {{0, 0}, {10, 0}, {20, 0}, {60, 0.5f}, {100, 1}, {150, 1}, {-60, -0.5f}, {-20, 0}, {-400, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subject);
        // The travel beyond the dead zone is stretched over the full range: 60 gives (60 - 20) /
        // (100 - 20) = 0.5, 20 lies on the edge and gives 0, and 150 stops at 1. The result is in
        // units of the range, hence the division by 100.
        EXPECT_FLOAT_EQ(JoyPad::ClampTwoSided(c.subject, 100.0f, 0.2f) / 100.0f, c.expected);
    }
    // Without a dead zone the value is the deflection itself.
    EXPECT_FLOAT_EQ(JoyPad::ClampTwoSided(37.0f, 100.0f, 0.0f), 37.0f);
    // Out-of-range settings give 0.
    EXPECT_EQ(JoyPad::ClampTwoSided(50.0f, 100.0f, 1.0f), 0.0f);
    // A dead zone of 1 would leave 100 - 100 = 0 of travel to divide by, and a range of 0 would
    // leave none either. Such settings must give an exact 0, not infinity or NaN.
    EXPECT_EQ(JoyPad::ClampTwoSided(50.0f, 100.0f, -0.1f), 0.0f);
    EXPECT_EQ(JoyPad::ClampTwoSided(50.0f, 0.0f, 0.2f), 0.0f);

    JoyPad pad;
    pad.JoySensitivityLimit = 0.2f;
    EXPECT_EQ(pad.GetJoyValue(Vector3(60, -100, 5)), Vector3(0.5f, -1.0f, 0.0f));
}

class JoyPadTest : public testing::WidgetsFixture {
protected:
    JoyPad* pad = nullptr;
    GameObject* thumb = nullptr;
    GameObject* ring = nullptr;

    void Make(JoyPad::ControlStyle style) {
        GameObject* go = CreateUIObject("AimStick", corner->transform());
        // The object stays inactive until its fields are filled, so the pad is enabled with its
        // parts, axis names and style already in place.
        go->SetActive(false);
        thumb = CreateUIObject("Thumb", corner->transform());
        ring = CreateUIObject("Base", corner->transform());
        // An offset of (-300, 300) from the corner puts both parts at (1920 - 300, 300) = (1620,
        // 300), the rest position the tests compare with.
        for (GameObject* part : {thumb, ring}) Rect(part)->set_anchoredPosition(Vector2(-300, 300));
        pad = go->AddComponent<JoyPad>();
        pad->Thumb = thumb;
        pad->Base = ring;
        pad->HorizontalAxisName = "Horizontal_R";
        pad->VerticalAxisName = "Vertical_R";
        pad->PadControlStyle = style;
        go->SetActive(true);
        Frame();
    }
    // Both halves are needed: the pointer event starts the drag, and the touch registered in Input
    // under the same finger id is what later frames follow.
    void Press(int finger, Vector2 at) {
        Input::BeginTouch(finger, at);
        auto data = Pointer(finger, at);
        pad->OnPointerDown(data);
    }
};

TEST_F(JoyPadTest, AxesExistOnlyWhileEnabled) {
    Make(JoyPad::ControlStyle::Swipe);
    EXPECT_TRUE(AxisExists("Horizontal_R"));
    EXPECT_TRUE(AxisExists("Vertical_R"));
    EXPECT_EQ(thumb->transform()->position(), Vector3(1620, 300, 0));
    pad->set_enabled(false);
    EXPECT_FALSE(AxisExists("Horizontal_R"));
    pad->set_enabled(true);
    EXPECT_TRUE(AxisExists("Horizontal_R"));
    // Only the axes asked for.
    pad->set_enabled(false);
    // The choice is changed while the pad is disabled because the axes are registered when it is
    // enabled.
    pad->AxesToUse = JoyPad::AxisOption::OnlyVertical;
    pad->set_enabled(true);
    EXPECT_FALSE(AxisExists("Horizontal_R"));
    EXPECT_TRUE(AxisExists("Vertical_R"));
}

TEST_F(JoyPadTest, SwipeGivesTheMotionThenTheDeflectionOnceTheFingerRests) {
    Make(JoyPad::ControlStyle::Swipe);
    Press(0, Vector2(1500, 400));
    EXPECT_TRUE(pad->dragging);
    EXPECT_EQ(ring->transform()->position(), Vector3(1500, 400, 0));
    Frame();   // finger still at the press point: no motion, no deflection
    EXPECT_FLOAT_EQ(Axis("Horizontal_R"), 0.0f);

    Input::MoveTouch(0, Vector2(1540, 430));   // 30 right, 30 up from the ring... and moving
    Frame();
    // The finger moved by (1540 - 1500, 430 - 400) = (40, 30), a length of 50, so the axes read 40
    // / 50 = 0.8 and 30 / 50 = 0.6. The length itself does not count while the finger moves.
    EXPECT_NEAR(Axis("Horizontal_R"), 0.8f, 1e-5f);   // unit direction of (40, 30)
    EXPECT_NEAR(Axis("Vertical_R"), 0.6f, 1e-5f);

    Frame();   // resting: the knob's deflection from the ring over 100
    EXPECT_NEAR(Axis("Horizontal_R"), 0.4f, 1e-4f);
    EXPECT_NEAR(Axis("Vertical_R"), 0.3f, 1e-4f);

    auto up = Pointer(0, Vector2(1540, 430));
    pad->OnPointerUp(up);
    Input::EndTouch(0);
    EXPECT_FALSE(pad->dragging);
    // Finger ids start at 0, so -1 can mark a pad that no finger holds.
    EXPECT_EQ(pad->id, -1);
    EXPECT_EQ(Axis("Horizontal_R"), 0.0f);
    EXPECT_EQ(thumb->transform()->position(), Vector3(1620, 300, 0));
    EXPECT_EQ(ring->transform()->position(), Vector3(1620, 300, 0));
}

TEST_F(JoyPadTest, TheRingIsDraggedBehindTheKnobAtMostTheRangeAway) {
    Make(JoyPad::ControlStyle::Swipe);
    Press(0, Vector2(1500, 400));
    Frame();
    Input::MoveTouch(0, Vector2(1500, 700));   // 300 up
    Frame();
    const Vector3 knob = thumb->transform()->position();
    const Vector3 base = ring->transform()->position();
    EXPECT_EQ(knob, Vector3(1500, 700, 0));
    // The knob went 300 up, 200 more than the range allows, so the ring follows to 700 - 100 = 600
    // and its x stays the same.
    EXPECT_NEAR(base.y, 600.0f, 1e-3f);
    EXPECT_NEAR(base.x, 1500.0f, 1e-3f);
    // The ring stays at least the range inside the screen edges.
    Input::MoveTouch(0, Vector2(1910, 1075));
    Frames(5);
    EXPECT_LE(ring->transform()->position().x, 1920.0f - 100.0f + 1e-3f);
    EXPECT_LE(ring->transform()->position().y, 1080.0f - 100.0f + 1e-3f);
}

TEST_F(JoyPadTest, LookStyleGivesTheMotionAsAFractionOfTheLongerSide) {
    Make(JoyPad::ControlStyle::Look);
    Press(0, Vector2(1500, 400));
    Frame();
    Input::MoveTouch(0, Vector2(1596, 400));
    Frame();
    // The finger moved 96 pixels and the longer side is 1920: 96 / 1920 = 0.05.
    EXPECT_NEAR(Axis("Horizontal_R"), 0.05f, 1e-6f);
    EXPECT_EQ(Axis("Vertical_R"), 0.0f);
}

TEST_F(JoyPadTest, TheFingerIsFoundByItsIdWhateverItsPlaceInTheTouchList) {
    Make(JoyPad::ControlStyle::Swipe);
    Input::BeginTouch(3, Vector2(200, 200));   // the other thumb, on the movement stick
    // Finger 7 comes second in the touch list, so neither its id used as an index nor the first
    // entry would find it.
    Press(7, Vector2(1500, 400));
    Frame();
    Input::MoveTouch(7, Vector2(1540, 430));
    Frame();
    EXPECT_EQ(thumb->transform()->position(), Vector3(1540, 430, 0));
    // The other finger lifts: the aim finger moves up the list and is still followed.
    Input::EndTouch(3);
    Frame();
    Frame();
    // Finger 7 is now the only entry. It has not moved, so the axes below show its deflection from
    // the ring, 40 and 30 over 100.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(thumb->transform()->position(), Vector3(1540, 430, 0));
    EXPECT_NEAR(Axis("Horizontal_R"), 0.4f, 1e-4f);
    EXPECT_NEAR(Axis("Vertical_R"), 0.3f, 1e-4f);
}

TEST_F(JoyPadTest, FocusChangesAndDisablingReset) {
    Make(JoyPad::ControlStyle::Swipe);
    Press(0, Vector2(1500, 400));
    Input::MoveTouch(0, Vector2(1540, 430));
    Frames(2);
    EXPECT_NE(Axis("Horizontal_R"), 0.0f);
    // No pointer-up arrives here, so the pad has to end the drag and clear its axes on the focus
    // change itself.
    Engine::Instance().SetApplicationFocus(false);
    EXPECT_FALSE(pad->dragging);
    EXPECT_EQ(Axis("Horizontal_R"), 0.0f);
    Engine::Instance().SetApplicationFocus(true);

    Press(0, Vector2(1500, 400));
    pad->set_enabled(false);
    EXPECT_FALSE(pad->dragging);
    EXPECT_EQ(thumb->transform()->position(), Vector3(1620, 300, 0));
}

TEST_F(JoyPadTest, AbsoluteMeasuresFromTheKnobsRestAndTheDeadZoneHoldsAtRest) {
    Make(JoyPad::ControlStyle::Absolute);
    pad->JoySensitivityLimit = 0.2f;
    pad->Multipler = 2.0f;
    EXPECT_EQ(pad->onDownPosition, Vector3(1620, 300, 0));
    Press(0, Vector2(1600, 300));
    Frame();
    // Direction from the rest position (1620, 300) to the finger: left.
    EXPECT_NEAR(Axis("Horizontal_R"), -2.0f, 1e-5f);
    EXPECT_NEAR(Axis("Vertical_R"), 0.0f, 1e-5f);

    // With UsePad off the axis is the deflection after the dead zone, no longer a unit direction.
    // At 1615 that is 15 / 100 = 0.15, below the limit of 0.2; at 1660 it is (60 - 20) / 80 = 0.5,
    // doubled by Multipler.
    pad->UsePad = false;
    Input::MoveTouch(0, Vector2(1615, 300));   // 15 right of the ring: inside the dead zone
    Frame();
    EXPECT_EQ(Axis("Horizontal_R"), 0.0f);
    Input::MoveTouch(0, Vector2(1660, 300));   // 60 right
    Frame();
    EXPECT_NEAR(Axis("Horizontal_R"), 1.0f, 1e-4f);   // 0.5 x Multipler
}

} // namespace
} // namespace game
