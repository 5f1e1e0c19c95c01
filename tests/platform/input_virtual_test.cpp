#include <gtest/gtest.h>

#include "platform/input/button_handler.h"
#include "platform/input/cross_platform_input_manager.h"
#include "platform/input/input.h"
#include "platform/input/joystick.h"
#include "platform/input/touch_pad.h"
#include "platform/render/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic_raycaster.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_testing.h"
#include "tests/fixtures/engine_fixture.h"

using namespace platform;
using Cpim = CrossPlatformInputManager;

namespace {

// Reads a virtual button in Update, frame by frame.
class ButtonWatcher : public Behaviour {
    COMPONENT(ButtonWatcher)
public:
    std::string name = "Jump";
    std::vector<std::string> seen;
    void Update() override {
        std::string s;
        s += Cpim::GetButtonDown(name) ? "D" : "-";
        s += Cpim::GetButton(name) ? "H" : "-";
        s += Cpim::GetButtonUp(name) ? "U" : "-";
        seen.push_back(s);
    }
};

class VirtualInputTest : public fixtures::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::Reset();
    }
    void TearDown() override {
        Screen::Reset();
        EngineTest::TearDown();
    }
    // An overlay canvas with one widget object (an image) of the given size at a position.
    GameObject* Widget(const std::string& name, Vector2 position, Vector2 size) {
        if (!canvas) {
            canvas = CreateUIObject("Canvas");
            canvas->AddComponent<Canvas>();
            canvas->AddComponent<GraphicRaycaster>();
        }
        GameObject* go = CreateUIObject(name, canvas->transform());
        auto* rt = dynamic_cast<RectTransform*>(go->transform());
        rt->set_anchorMin(Vector2::zero);
        rt->set_anchorMax(Vector2::zero);
        rt->set_sizeDelta(size);
        rt->set_anchoredPosition(position);
        go->AddComponent<Image>();
        return go;
    }
    GameObject* canvas = nullptr;
};

TEST_F(VirtualInputTest, ButtonDownAndUpAreTrueForExactlyOneFrame) {
    auto button = std::make_shared<Cpim::VirtualButton>("Jump");
    ASSERT_TRUE(Cpim::RegisterVirtualButton(button));
    auto* watcher = GameObject::Create("Watcher")->AddComponent<ButtonWatcher>();
    Frame();                   // ---
    button->Pressed();         // between frames: counts for the frame just finished
    Frames(3);                 // DH-, -H-, -H-
    button->Pressed();         // pressing a held button changes nothing
    Frame();                   // -H-
    Cpim::SetButtonUp("Jump");
    Frames(2);                 // --U, ---
    EXPECT_EQ(watcher->seen, (std::vector<std::string>{"---", "DH-", "-H-", "-H-", "-H-", "--U", "---"}));
}

TEST_F(VirtualInputTest, RegistryRefusesDuplicatesAndUnknownNamesReadNothing) {
    auto first = std::make_shared<Cpim::VirtualAxis>("Lean");
    auto second = std::make_shared<Cpim::VirtualAxis>("Lean");
    EXPECT_TRUE(Cpim::RegisterVirtualAxis(first));
    EXPECT_FALSE(Cpim::RegisterVirtualAxis(second));
    EXPECT_TRUE(log.Contains(LogType::Error, "There is already a virtual axis named Lean registered."));
    first->Update(0.25f);
    second->Update(-1.0f);
    EXPECT_EQ(Cpim::GetAxis("Lean"), 0.25f);
    EXPECT_EQ(Cpim::VirtualAxisReference("Lean"), first);
    second->Remove();   // not the registered one: no effect
    EXPECT_TRUE(Cpim::AxisExists("Lean"));
    first->Remove();
    EXPECT_FALSE(Cpim::AxisExists("Lean"));

    EXPECT_EQ(Cpim::GetAxis("Nothing"), 0.0f);
    EXPECT_EQ(Cpim::GetVirtualOnlyAxis("Nothing"), 0.0f);
    EXPECT_FALSE(Cpim::GetButton("Nothing"));
    EXPECT_FALSE(Cpim::GetButtonDown("Nothing"));
    EXPECT_FALSE(Cpim::AxisExists("Nothing"));

    // A configured axis of the input settings stands in for a missing virtual one, but
    // never for GetVirtualOnlyAxis.
    Input::PressKey(KeyCode::UpArrow);
    Frame(0.5f);
    EXPECT_EQ(Cpim::GetAxis("Vertical"), 1.0f);
    EXPECT_EQ(Cpim::GetVirtualOnlyAxis("Vertical"), 0.0f);

    // Setting an unknown name creates it; a widget registering it later takes it over.
    Cpim::SetAxisNegative("MapZoom");
    EXPECT_EQ(Cpim::GetAxis("MapZoom"), -1.0f);
    auto zoom = std::make_shared<Cpim::VirtualAxis>("MapZoom");
    EXPECT_TRUE(Cpim::RegisterVirtualAxis(zoom));
    EXPECT_EQ(Cpim::GetAxis("MapZoom"), 0.0f);
    EXPECT_EQ(Cpim::AxisNames(), (std::vector<std::string>{"MapZoom"}));
    EXPECT_EQ(log.Count(LogType::Error), 1);
}

TEST_F(VirtualInputTest, JoystickAxesFollowADragAndDisappearWhenDisabled) {
    GameObject* knob = Widget("Knob", Vector2(200, 200), Vector2(80, 80));
    auto* stick = knob->AddComponent<Joystick>();
    Frame();
    ASSERT_TRUE(Cpim::AxisExists("Horizontal"));
    ASSERT_TRUE(Cpim::AxisExists("Vertical"));

    Input::BeginTouch(0, Vector2(200, 200));
    Frame();
    Input::MoveTouch(0, Vector2(250, 230));
    Frame();
    EXPECT_NEAR(Cpim::GetAxis("Horizontal"), 0.5f, 1e-5f);
    EXPECT_NEAR(Cpim::GetAxis("Vertical"), 0.3f, 1e-5f);
    EXPECT_EQ(knob->transform()->position(), Vector3(250, 230, 0));
    // Beyond the movement range each axis stops at 1.
    Input::MoveTouch(0, Vector2(50, 500));
    Frame();
    EXPECT_NEAR(Cpim::GetAxis("Horizontal"), -1.0f, 1e-5f);
    EXPECT_NEAR(Cpim::GetAxis("Vertical"), 1.0f, 1e-5f);
    EXPECT_EQ(knob->transform()->position(), Vector3(100, 300, 0));
    Input::EndTouch(0);
    Frame();
    EXPECT_EQ(Cpim::GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(Cpim::GetAxis("Vertical"), 0.0f);
    EXPECT_EQ(knob->transform()->position(), Vector3(200, 200, 0));

    // Disabled, the stick's names are gone (and the keyboard axis shows through again).
    stick->set_enabled(false);
    EXPECT_FALSE(Cpim::AxisExists("Horizontal"));
    EXPECT_FALSE(Cpim::AxisExists("Vertical"));
    Input::PressKey(KeyCode::D);
    Frame(0.5f);
    EXPECT_EQ(Cpim::GetAxis("Horizontal"), 1.0f);
    EXPECT_EQ(Cpim::GetVirtualOnlyAxis("Horizontal"), 0.0f);
    stick->set_enabled(true);
    EXPECT_TRUE(Cpim::AxisExists("Horizontal"));
    EXPECT_EQ(Cpim::GetAxis("Horizontal"), 0.0f);
}

TEST_F(VirtualInputTest, ButtonHandlerPressesItsButtonFromPointerEvents) {
    // Widgets register their names when enabled: configure them while inactive.
    GameObject* jump = Widget("JumpButton", Vector2(1800, 100), Vector2(120, 120));
    jump->SetActive(false);
    auto* handler = jump->AddComponent<ButtonHandler>();
    handler->Name = "Jump";
    jump->SetActive(true);
    auto* watcher = GameObject::Create("Watcher")->AddComponent<ButtonWatcher>();
    Frame();
    ASSERT_TRUE(Cpim::ButtonExists("Jump"));
    ASSERT_TRUE(UITesting::Click("Canvas/JumpButton"));
    // The press comes at the start of frame 2 and the release at the start of frame 3, so
    // the down edge (the frame after the press) meets a button already up again.
    Frames(4);
    EXPECT_EQ(watcher->seen, (std::vector<std::string>{"---", "-H-", "D--", "--U", "---"}));

    // Two handlers push one axis both ways.
    GameObject* left = Widget("Left", Vector2(100, 100), Vector2(100, 100));
    GameObject* right = Widget("Right", Vector2(300, 100), Vector2(100, 100));
    left->SetActive(false);
    right->SetActive(false);
    auto* l = left->AddComponent<ButtonHandler>();
    l->Name = "Steer";
    l->mode = ButtonHandler::Mode::AxisNegative;
    auto* r = right->AddComponent<ButtonHandler>();
    r->Name = "Steer";
    r->mode = ButtonHandler::Mode::AxisPositive;
    left->SetActive(true);
    right->SetActive(true);
    Frame();
    Input::BeginTouch(4, Vector2(300, 100));
    Frame();
    EXPECT_EQ(Cpim::GetAxis("Steer"), 1.0f);
    Input::EndTouch(4);
    Frame();
    EXPECT_EQ(Cpim::GetAxis("Steer"), 0.0f);
    EXPECT_EQ(log.Count(LogType::Error), 0);

    // Disabled while held: released, and the name is gone.
    Input::BeginTouch(5, Vector2(1800, 100));
    Frame();
    EXPECT_TRUE(Cpim::GetButton("Jump"));
    handler->set_enabled(false);
    EXPECT_FALSE(Cpim::ButtonExists("Jump"));
    EXPECT_FALSE(Cpim::GetButton("Jump"));
}

TEST_F(VirtualInputTest, TouchPadWritesItsAxesWhileAFingerIsOnIt) {
    GameObject* pad = Widget("Pad", Vector2(1400, 500), Vector2(800, 800));
    pad->SetActive(false);
    auto* touchPad = pad->AddComponent<TouchPad>();
    touchPad->horizontalAxisName = "Horizontal_R";
    touchPad->verticalAxisName = "Vertical_R";
    touchPad->controlStyle = TouchPad::ControlStyle::Delta;
    touchPad->Xsensitivity = 0.5f;
    pad->SetActive(true);
    EXPECT_EQ(Cpim::AxisNames(), (std::vector<std::string>{"Horizontal_R", "Vertical_R"}));
    Frame();
    Input::BeginTouch(0, Vector2(1400, 500));
    Frame();
    Input::MoveTouch(0, Vector2(1420, 490));
    Frame();
    EXPECT_NEAR(Cpim::GetAxis("Horizontal_R"), 10.0f, 1e-4f);
    EXPECT_NEAR(Cpim::GetAxis("Vertical_R"), -10.0f, 1e-4f);
    Frame();   // the finger rests
    EXPECT_EQ(Cpim::GetAxis("Horizontal_R"), 0.0f);
    touchPad->controlStyle = TouchPad::ControlStyle::Relative;
    Input::MoveTouch(0, Vector2(1400, 530));
    Frame();
    EXPECT_NEAR(Cpim::GetAxis("Horizontal_R"), 0.0f, 1e-5f);
    EXPECT_NEAR(Cpim::GetAxis("Vertical_R"), 1.0f, 1e-5f);
    Input::EndTouch(0);
    Frame();
    EXPECT_EQ(Cpim::GetAxis("Vertical_R"), 0.0f);
    EXPECT_FALSE(touchPad->isPressed());
}

} // namespace
