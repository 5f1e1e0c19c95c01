/*
 * Drives the on-screen touch controls with simulated fingers and reads the results back, mostly
 * through InputWrapper as game code would. A finger is moved through Input and a frame is run
 * before the check, since the controls see the change when a frame is processed. Finger positions
 * are pixels with y counted from the bottom, while control rectangles are fractions of the screen
 * with y counted from the top. The last two tests write the controls to text and read them back,
 * where their order matters as well as their values.
 */
#include "camera_input/input/mobile_controls.h"

#include <gtest/gtest.h>

#include "camera_input/input/game_input.h"
#include "camera_input/input/input_manager.h"
#include "camera_input/input/input_wrapper.h"
#include "core/saved_data/zorva_serializier.h"
#include "tests/fixtures/engine_fixture.h"

namespace game {
namespace {

using namespace mobile;

// Uses a 1000 x 500 screen so that fractions become round pixel numbers: 0.8 of the width is 800
// and 0.1 of the height is 50. The size is set before the host is created.
class TouchHostTest : public fixtures::EngineTest {
protected:
    MobileControls* host = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        Screen::width = 1000;
        Screen::height = 500;
        // As on a device: the input manager creates the host under the camera root.
        ASSERT_TRUE(InputManager::Instance());
        Frame();
        host = MobileControls::instance();
        ASSERT_TRUE(host);
        InputWrapper::Mobile = true;
    }
    void TearDown() override {
        Screen::width = 1920;
        Screen::height = 1080;
        EngineTest::TearDown();
    }
};

TEST_F(TouchHostTest, WithoutControlsEveryQueryReadsUntouched) {
    Input::BeginTouch(0, Vector2(100, 100));
    Frame();
    // The touch itself is registered, so the zeros below come from the lack of controls and not
    // from a lost touch.
    EXPECT_EQ(host->touchProcessor->GetActiveTouchCount(), 1);
    for (const char* key : {"Horizontal", "Fire", "Zoom", "Rotate", "Pan"}) {
        EXPECT_EQ(InputWrapper::GetAxis(key), 0.0f) << key;
        EXPECT_FALSE(InputWrapper::GetButton(key)) << key;
        EXPECT_FALSE(InputWrapper::GetButtonDown(key)) << key;
        EXPECT_FALSE(InputWrapper::GetButtonUp(key)) << key;
        EXPECT_EQ(InputWrapper::GetZoom(key), 0.0f) << key;
        EXPECT_EQ(InputWrapper::GetRotation(key), 0.0f) << key;
        EXPECT_EQ(InputWrapper::GetPan(key), Vector2::zero) << key;
    }
}

TEST_F(TouchHostTest, TouchesAreTrackedByFingerIdThroughTheirStatuses) {
    // The reference is taken once and read again after later frames: finger 0 keeps the same
    // SimTouch object from before its touch until after it.
    SimTouch& first = host->touchProcessor->GetTouch(0);
    EXPECT_EQ(first.Status, TouchStatus::Invalid);
    Input::BeginTouch(0, Vector2(10, 10));
    Frame();
    EXPECT_EQ(first.Status, TouchStatus::Start);
    EXPECT_EQ(first.StartPosition, Vector2(10, 10));
    Frame();
    EXPECT_EQ(first.Status, TouchStatus::Stationary);
    Input::MoveTouch(0, Vector2(20, 10));
    Frame();
    EXPECT_EQ(first.Status, TouchStatus::Moving);
    Input::MoveTouch(0, Vector2(20.3f, 10));
    Frame();
    EXPECT_EQ(first.Status, TouchStatus::Stationary) << "0.3 px is below the move threshold";
    Input::EndTouch(0);
    Frame();
    EXPECT_EQ(first.Status, TouchStatus::End);
    // End lasts one frame, then the slot is Invalid again and no longer counts as active.
    Frame();
    EXPECT_EQ(first.Status, TouchStatus::Invalid);
    EXPECT_EQ(host->touchProcessor->GetActiveTouchCount(), 0);
}

TEST_F(TouchHostTest, ButtonStatesFollowTheFinger) {
    Button* fire = host->CreateButton("Fire");
    fire->Position = Vector2(0.8f, 0.8f);   // bottom right: x 800..900, y from top 400..450
    fire->Size = Vector2(0.1f, 0.1f);
    Input::BeginTouch(0, Vector2(850, 70));   // 70 from the bottom is 430 from the top
    Frame();
    EXPECT_TRUE(InputWrapper::GetButtonDown("Fire"));
    EXPECT_TRUE(InputWrapper::GetButton("Fire"));
    Frame();
    EXPECT_FALSE(InputWrapper::GetButtonDown("Fire"));
    EXPECT_EQ(fire->State, Button::ButtonState::Pressed);
    Input::EndTouch(0);
    Frame();
    EXPECT_TRUE(InputWrapper::GetButtonUp("Fire")) << "released within the hold timeout ";
    EXPECT_FALSE(InputWrapper::GetButton("Fire"));
    Frame();
    EXPECT_EQ(fire->State, Button::ButtonState::None);

    // Held past the timeout without HoldDrag: the release ends in None, not End.
    Input::BeginTouch(1, Vector2(850, 70));
    // At 0.02 s a frame this is 0.4 s. A single frame follows the release, so an End state would
    // still be visible if the button passed through it.
    Frames(20);
    Input::EndTouch(1);
    Frame();
    EXPECT_EQ(fire->State, Button::ButtonState::None);

    // A touch outside the rectangle presses nothing.
    Input::BeginTouch(0, Vector2(100, 400));
    Frame();
    EXPECT_FALSE(InputWrapper::GetButton("Fire"));
}

TEST_F(TouchHostTest, DraggingCancelsAnInvalidatingButtonAndAToggleFlips) {
    Button* aim = host->CreateButton("Aim");
    aim->Position = Vector2(0.0f, 0.0f);
    aim->Size = Vector2(0.5f, 0.5f);
    aim->InvalidateOnDrag = true;
    // The button covers x 0..500 and 0..250 from the top. This point is 100 from the top and the
    // move to x 104 stays inside, so the cancel comes from the drag and not from leaving the
    // rectangle.
    Input::BeginTouch(0, Vector2(100, 400));
    Frame();
    ASSERT_TRUE(aim->pressed);
    Input::MoveTouch(0, Vector2(104, 400));   // 16 px² > 10
    Frame();
    EXPECT_FALSE(aim->pressed);
    EXPECT_EQ(aim->State, Button::ButtonState::None);
    Input::EndTouch(0);
    Frames(2);

    aim->InvalidateOnDrag = false;
    aim->Toggle = true;
    Input::BeginTouch(0, Vector2(100, 400));
    Frame();
    Input::EndTouch(0);
    Frames(2);
    EXPECT_TRUE(aim->pressed) << "a toggle stays on after release";
    Input::BeginTouch(0, Vector2(100, 400));
    Frame();
    // A second press switches the toggle off at once, without waiting for the release.
    EXPECT_FALSE(aim->pressed);
}

TEST_F(TouchHostTest, StickResponseGrowsWithTheSquareAndReachesOne) {
    Stick* stick = static_cast<Stick*>(host->CreateMasterControl("Horizontal", "Vertical", ControlType::Stick, ControlSide::Left));
    const float r = 160.0f / 2 - 32.0f / 2;   // 64
    struct Case {
        Vector2 offset;
        Vector2 value;
    };
    // Offsets are pixels from the stick's centre. The length is squared and the direction kept:
    // (32, 32) is 45.25 long, 45.25 / 64 = 0.7071, squared 0.5, times the direction 0.7071 gives
    // 0.3536 on each axis. Squaring each axis on its own would give 0.25 instead.
    const Case cases[] = {
        {Vector2(0, 0), Vector2(0, 0)},
        {Vector2(32, 0), Vector2(0.25f, 0)},     // half the radius gives a quarter
        {Vector2(64, 0), Vector2(1, 0)},
        {Vector2(0, -128), Vector2(0, -1)},      // clamped per axis
        {Vector2(32, 32), Vector2(0.3535534f, 0.3535534f)},
    };
    for (const Case& c : cases) {
        const Vector2 v = stick->Response(c.offset);
        EXPECT_NEAR(v.x, c.value.x, 1e-5f) << c.offset.x << "," << c.offset.y;
        EXPECT_NEAR(v.y, c.value.y, 1e-5f);
    }
    EXPECT_GT(r, 0.0f);

    // Driven by a finger on the left half; the right half is not its side.
    Input::BeginTouch(0, Vector2(700, 200));
    Frame();
    EXPECT_FALSE(stick->pressed);
    Input::EndTouch(0);
    Frames(2);
    Input::BeginTouch(1, Vector2(200, 200));
    // This frame makes (200, 200) the stick's centre, so the move of 64 px that follows is one
    // full radius and reads 1.
    Frame();
    Input::MoveTouch(1, Vector2(264, 200));
    Frame();
    EXPECT_NEAR(InputWrapper::GetAxis("Horizontal"), 1.0f, 1e-5f);
    EXPECT_NEAR(InputWrapper::GetAxis("Vertical"), 0.0f, 1e-5f);
    Input::EndTouch(1);
    Frame();
    EXPECT_EQ(InputWrapper::GetAxis("Horizontal"), 0.0f);
}

TEST_F(TouchHostTest, PinchZoomsAndPanNeedsSeveralFrames) {
    Zoom* zoom = host->CreateZoom("Zoom");
    Input::BeginTouch(0, Vector2(400, 250));
    Input::BeginTouch(1, Vector2(600, 250));
    Frame();
    EXPECT_TRUE(zoom->Active);
    // The fingers go from 200 px apart to 400 px; the sign convention checked here is negative for
    // spreading.
    Input::MoveTouch(0, Vector2(300, 250));
    Input::MoveTouch(1, Vector2(700, 250));
    Frame(0.05f);
    EXPECT_LT(InputWrapper::GetZoom("Zoom"), 0.0f) << "fingers apart: the distance grows";
    Input::EndTouch(0);
    Input::EndTouch(1);
    Frames(3);
    EXPECT_EQ(InputWrapper::GetZoom("Zoom"), 0.0f);

    host->RemoveControl(zoom);
    Pan* pan = host->CreatePan("Pan");
    Input::BeginTouch(0, Vector2(100, 100));
    Frame();
    // With the press frame these two moves make three frames of touch, still too few. The move to
    // x 150 is the fourth; by then Operations is above 3 and the pan begins.
    for (int i = 0; i < 2; ++i) {
        Input::MoveTouch(0, Vector2(110.0f + 10 * i, 100));
        Frame(0.01f);
    }
    EXPECT_EQ(InputWrapper::GetPan("Pan"), Vector2::zero) << "too few operating frames";
    EXPECT_FALSE(host->isPanning);
    Input::MoveTouch(0, Vector2(150, 100));
    Frame(0.01f);
    EXPECT_GT(pan->Operations, 3);
    // GetPan gives the finger's position, not the distance it moved.
    EXPECT_EQ(InputWrapper::GetPan("Pan"), Vector2(150, 100));
    EXPECT_TRUE(host->isPanning);
}

TEST_F(TouchHostTest, LayoutRoundTripsThroughItsTextAndBadLayoutsChangeNothing) {
    Button* jump = host->CreateButton("Jump");
    jump->Position = Vector2(0.7f, 0.6f);
    jump->HoldTimeout = 0.5f;
    jump->TextureDefault = "JumpUp";
    host->CreateMasterControl("Horizontal", "Vertical", ControlType::Stick, ControlSide::Left);
    const std::string text = host->Serialize();

    // Jump is removed but the stick stays, so the read has to bring one back without doubling the
    // other: two controls are expected afterwards, not three.
    host->RemoveControl(jump);
    Frame();
    ASSERT_TRUE(host->DeserializeText(text));
    auto* readJump = dynamic_cast<Button*>(host->TryGetControl("Jump"));
    ASSERT_TRUE(readJump);
    EXPECT_FLOAT_EQ(readJump->Position.x, 0.7f);
    EXPECT_FLOAT_EQ(readJump->HoldTimeout, 0.5f);
    EXPECT_EQ(readJump->TextureDefault, "JumpUp");
    // A control with two keys is found by its second one too.
    EXPECT_TRUE(dynamic_cast<Stick*>(host->TryGetControl("Vertical")));
    EXPECT_EQ(host->Controls().size(), 2u);

    // A layout that is read replaces the current controls, so the object with the unknown type
    // stands last: after it Jump may no longer be there for an unreadable text to keep.
    for (const char* bad : {"{", "[1,2,3]", "\"text\"", "{\"0\":{\"Type\":99,\"InputKey0\":\"X\"}}"}) {
        log.Clear();
        const bool read = host->DeserializeText(bad);
        if (read) {
            EXPECT_FALSE(host->TryGetControl("X")) << "an unknown control type is skipped";
            EXPECT_TRUE(log.ContainsSubstring("unknown type")) << bad;
        } else {
            EXPECT_TRUE(host->TryGetControl("Jump")) << "an unreadable layout keeps the controls: " << bad;
        }
    }
    EXPECT_FALSE(host->LoadLayout(MobileControls::Layout::RTS)) << "no layout assets ship with the game";
    EXPECT_TRUE(log.ContainsSubstring("no touch layout"));
}

TEST_F(TouchHostTest, ALayoutOfElevenOrMoreControlsComesBackInComponentOrder) {
    // Written under "0".."11"; read back in that order, not in the text order of the keys
    // ("0", "1", "10", "11", "2", ...). The order decides which control answers a name first.
    std::vector<std::string> names;
    for (int i = 0; i < 12; ++i) {
        names.push_back("B" + std::to_string(i));
        host->CreateButton(names.back());
    }
    const std::string text = host->Serialize();
    ASSERT_TRUE(host->DeserializeText(text));
    Frame();
    std::vector<std::string> read;
    for (BaseControl* control : host->Controls()) read.push_back(control->InputKey0);
    EXPECT_EQ(read, names);
    EXPECT_EQ(host->Serialize(), text) << "a second round trip writes the same text";
}

} // namespace
} // namespace game
