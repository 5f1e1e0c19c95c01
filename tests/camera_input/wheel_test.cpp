#include <gtest/gtest.h>

#include <cmath>

#include "camera_input/widgets/control_button_manager.h"
#include "camera_input/widgets/input_button.h"
#include "camera_input/widgets/wheel.h"
#include "tests/camera_input/widgets_fixture.h"

namespace game {
namespace {

class WheelTest : public testing::WidgetsFixture {
protected:
    Wheel* wheel = nullptr;
    GameObject* picture = nullptr;
    const Vector3 rest{960, 540, 0};

    void SetUp() override {
        WidgetsFixture::SetUp();
        GameObject* go = CreateUIObject("Wheel", canvas->transform());
        go->SetActive(false);
        picture = CreateUIObject("WheelImage", go->transform());
        Rect(picture)->set_sizeDelta(Vector2(200, 200));   // radius 100
        wheel = go->AddComponent<Wheel>();
        wheel->WheelImage = picture;
        go->SetActive(true);
        Frame();
    }
    // A touch on the rim of a wheel centred at `centre`, at the angle in degrees.
    static Vector2 Rim(Vector2 centre, float degrees) {
        const float r = degrees * Mathf::Deg2Rad;
        return centre + 100.0f * Vector2(std::cos(r), std::sin(r));
    }
    // Presses on the rim at 95 degrees of the rest position and drags `turns` full circles.
    Vector2 DragCircles(int turns) {
        const Vector2 press(960.0f + 100.0f * std::cos(95.0f * Mathf::Deg2Rad), 540.0f + 100.0f * std::sin(95.0f * Mathf::Deg2Rad));
        auto down = Pointer(0, press);
        wheel->OnPointerDown(down);
        const Vector2 centre(wheel->_tempWheelPos.x, wheel->_tempWheelPos.y);
        for (int step = 1; step <= 36 * turns; ++step) {
            auto drag = Pointer(0, Rim(centre, 95.0f + 10.0f * static_cast<float>(step)));
            wheel->OnDrag(drag);
        }
        return centre;
    }
};

TEST_F(WheelTest, StartMeasuresTheRadiusAndRegistersTheAxis) {
    EXPECT_TRUE(AxisExists("Horizontal"));
    EXPECT_FLOAT_EQ(wheel->_wheelRadius, 100.0f);
    EXPECT_EQ(wheel->_startPos, rest);
    wheel->set_enabled(false);
    EXPECT_FALSE(AxisExists("Horizontal"));
}

TEST_F(WheelTest, AFullCircleAddsItsSmallStepsButNotTheJumpsAcrossTheVertical) {
    const Vector2 centre = DragCircles(1);
    // The press lands on the rim, away from the rest position: the centre sits at the rest.
    EXPECT_NEAR(centre.x, 960.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 540.0f, 1e-3f);
    // 36 steps of 10 degrees; the two that cross the vertical count 0.
    EXPECT_NEAR(wheel->_currWheelAngle, 340.0f, 1e-2f);
    EXPECT_NEAR(Axis("Horizontal"), 340.0f / 540.0f, 1e-4f);
}

TEST_F(WheelTest, TheWheelStopsAtItsLimit) {
    DragCircles(3);
    EXPECT_FLOAT_EQ(wheel->_currWheelAngle, 540.0f);
    EXPECT_FLOAT_EQ(Axis("Horizontal"), 1.0f);
}

TEST_F(WheelTest, ADragPointAtTheCentreIsSkipped) {
    auto down = Pointer(0, Vector2(960, 640));
    wheel->OnPointerDown(down);
    auto centre = Pointer(0, Vector2(wheel->_tempWheelPos.x, wheel->_tempWheelPos.y));
    wheel->OnDrag(centre);
    EXPECT_FALSE(std::isnan(wheel->_currWheelAngle));
    EXPECT_FALSE(std::isnan(Axis("Horizontal")));
    // The skipped step left the last angle (90, straight up) in place: the next step reads
    // as a jump across the vertical and adds nothing.
    EXPECT_FLOAT_EQ(wheel->_angleNew, 90.0f);
    auto next = Pointer(0, Vector2(950, 640));
    wheel->OnDrag(next);
    EXPECT_EQ(wheel->_currWheelAngle, 0.0f);
}

TEST_F(WheelTest, ReleasedItTurnsBackByTheFixedStepAndReturnsToRest) {
    DragCircles(1);
    auto up = Pointer(0, Vector2(0, 0));
    wheel->OnPointerUp(up);
    EXPECT_EQ(wheel->transform()->position(), rest);
    EXPECT_EQ(picture->transform()->position(), rest);

    wheel->_currWheelAngle = 270.0f;
    float expected = 270.0f;
    for (int step = 0; step < 5; ++step) {
        Frame(0.02f);
        expected *= 1.0f - 0.02f;
        EXPECT_NEAR(wheel->_currWheelAngle, expected, 1e-3f);
        EXPECT_NEAR(Axis("Horizontal"), expected / 540.0f, 1e-5f);
    }
    EXPECT_NEAR(picture->transform()->rotation().eulerAngles().z, expected, 1e-2f);
}

class AxisButtonsTest : public testing::WidgetsFixture {};

TEST_F(AxisButtonsTest, ControlButtonManagerOwnsItsAxisWhileEnabled) {
    GameObject* go = GameObject::Create("Pedals");
    go->SetActive(false);
    auto* pedals = go->AddComponent<ControlButtonManager>();
    pedals->AxisName = "Vertical_Heli";
    go->SetActive(true);
    pedals->SetAxis(0.75f);
    EXPECT_FLOAT_EQ(CrossPlatformInputManager::GetAxis("Vertical_Heli"), 0.75f);
    // Bound by name to interface events.
    std::any arg = -1.0f;
    go->CallOnComponents("SetAxis", &arg);
    EXPECT_FLOAT_EQ(CrossPlatformInputManager::GetAxis("Vertical_Heli"), -1.0f);
    pedals->set_enabled(false);
    EXPECT_FALSE(AxisExists("Vertical_Heli"));
    EXPECT_EQ(CrossPlatformInputManager::GetAxis("Vertical_Heli"), 0.0f);
}

TEST_F(AxisButtonsTest, InputButtonClicksItsButtonWhenTheVirtualButtonGoesDown) {
    GameObject* go = CreateUIObject("GetOut", canvas->transform());
    auto* button = go->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    go->AddComponent<InputButton>()->InputButtonName = "Action";
    Frame();
    CrossPlatformInputManager::SetButtonDown("Action");
    Frames(3);
    EXPECT_EQ(clicks, 1);   // held for three frames, went down once
    CrossPlatformInputManager::SetButtonUp("Action");
    Frame();
    CrossPlatformInputManager::SetButtonDown("Action");
    Frame();
    EXPECT_EQ(clicks, 2);
}

} // namespace
} // namespace game
