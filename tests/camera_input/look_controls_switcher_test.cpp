/*
 * Checks that pressing one screen area holds two virtual buttons and hands the view axes from a
 * touch pad to a stick, and that letting go undoes both. The tests build the widgets on a corner
 * of the test interface, call the pointer handlers directly and run frames before reading the
 * shared virtual input registry. Widget switches are checked straight after the handler call,
 * while button states are read after a frame. The fixture's log shows whether two widgets claimed
 * one axis name or a required part was absent.
 */
#include <gtest/gtest.h>

#include "camera_input/widgets/look_controls_switcher.h"
#include "tests/camera_input/widgets_fixture.h"

namespace game {
namespace {

class LookControlsSwitcherTest : public testing::WidgetsFixture {
protected:
    TouchPad* pad = nullptr;
    JoyPad* stick = nullptr;
    ButtonHandler* presser = nullptr;
    LookControlsSwitcher* area = nullptr;

    // The parent object stays inactive until the parts are added and named, so nothing under it is
    // active with half its fields set. A part left out keeps its old pointer here, so after a
    // second Build only `area` is sure to belong to the latest one.
    void Build(bool withPad = true, bool withStick = true, bool withPresser = true) {
        GameObject* controls = CreateUIObject("OnGroundControls", corner->transform());
        controls->SetActive(false);
        if (withPad) {
            pad = CreateUIObject("RotatePad", controls->transform())->AddComponent<TouchPad>();
            pad->horizontalAxisName = "Horizontal_R";
            pad->verticalAxisName = "Vertical_R";
        }
        GameObject* fire = CreateUIObject("FireArea", controls->transform());
        if (withStick) {
            GameObject* thumb = CreateUIObject("Thumb", fire->transform());
            GameObject* ring = CreateUIObject("Base", fire->transform());
            stick = fire->AddComponent<JoyPad>();
            stick->Thumb = thumb;
            stick->Base = ring;
            stick->HorizontalAxisName = "Horizontal_R";
            stick->VerticalAxisName = "Vertical_R";
            // The stick shares both axis names with the pad, so it starts switched off to leave
            // one writer per name.
            stick->set_enabled(false);
        }
        if (withPresser) presser = fire->AddComponent<ButtonHandler>();
        area = fire->AddComponent<LookControlsSwitcher>();
        controls->SetActive(true);
        Frame();
    }
    static bool Held(const char* name) { return CrossPlatformInputManager::GetButton(name); }
};

TEST_F(LookControlsSwitcherTest, TouchingHoldsAimAndFireAndHandsTheViewToTheAimStick) {
    Build();
    EXPECT_EQ(area->TouchPad.get(), pad);
    EXPECT_EQ(area->InputButtons, (std::vector<std::string>{"Aim", "Fire"}));
    EXPECT_TRUE(pad->isActiveAndEnabled());
    EXPECT_FALSE(stick->isActiveAndEnabled());

    Input::BeginTouch(2, Vector2(1500, 400));
    // Pointer id 2 rather than 0 shows that the stick takes its id from the event and not from a
    // default.
    auto down = Pointer(2, Vector2(1500, 400));
    area->OnPointerDown(down);
    EXPECT_FALSE(pad->isActiveAndEnabled());
    EXPECT_TRUE(stick->isActiveAndEnabled());
    EXPECT_TRUE(stick->dragging);
    EXPECT_EQ(stick->id, 2);
    Frame();
    EXPECT_TRUE(Held("Aim"));
    EXPECT_TRUE(Held("Fire"));
    EXPECT_TRUE(CrossPlatformInputManager::GetButtonDown("Aim"));
    // The drag is (40, 30), which has length 50, so the horizontal share is 40 / 50 = 0.8.
    Input::MoveTouch(2, Vector2(1540, 430));
    Frame();
    // The view axes come from the aim stick now, with no second writer.
    EXPECT_NEAR(Axis("Horizontal_R"), 0.8f, 1e-5f);
    EXPECT_FALSE(log.ContainsSubstring("There is already a virtual"));
    // No further pointer event arrives in these frames; the hold has to last without one.
    Frames(3);
    EXPECT_TRUE(Held("Aim"));

    auto up = Pointer(2, Vector2(1540, 430));
    area->OnPointerUp(up);
    Input::EndTouch(2);
    EXPECT_TRUE(pad->isActiveAndEnabled());
    EXPECT_FALSE(stick->isActiveAndEnabled());
    EXPECT_FALSE(stick->dragging);
    Frame();
    EXPECT_FALSE(Held("Aim"));
    EXPECT_FALSE(Held("Fire"));
    EXPECT_TRUE(CrossPlatformInputManager::GetButtonUp("Fire"));
}

TEST_F(LookControlsSwitcherTest, LosingFocusWhileTouchedReleasesBoth) {
    Build();
    Input::BeginTouch(0, Vector2(1500, 400));
    auto down = Pointer(0, Vector2(1500, 400));
    area->OnPointerDown(down);
    Frame();
    ASSERT_TRUE(Held("Fire"));
    // No OnPointerUp is sent here, so the release has to come from the loss of focus itself.
    Engine::Instance().SetApplicationFocus(false);
    Frame();
    EXPECT_FALSE(Held("Aim"));
    EXPECT_FALSE(Held("Fire"));
    EXPECT_FALSE(stick->isActiveAndEnabled());
    EXPECT_FALSE(stick->dragging);
    EXPECT_TRUE(pad->isActiveAndEnabled());
    // The engine instance is reached through a static accessor, so the focus is given back before
    // the test ends.
    Engine::Instance().SetApplicationFocus(true);
}

TEST_F(LookControlsSwitcherTest, DisablingReleasesLikeLiftingTheFinger) {
    Build();
    auto down = Pointer(0, Vector2(1500, 400));
    area->OnPointerDown(down);
    Frame();
    // The finger is still down as far as the area knows; switching the component off must give the
    // view back to the pad.
    area->set_enabled(false);
    Frame();
    EXPECT_FALSE(Held("Aim"));
    EXPECT_TRUE(pad->isActiveAndEnabled());
    EXPECT_FALSE(stick->isActiveAndEnabled());
}

TEST_F(LookControlsSwitcherTest, MissingPartsAreReportedAndTheAreaSwitchesOff) {
    struct Missing { bool pad, stick, presser; const char* text; };
    const Missing cases[] = {
        {false, true, true, "Can't find `TouchPad`"},
        {true, false, true, "Can't find `JoyPad`"},
        {true, true, false, "Can't find `ButtonHandler`"},
    };
    for (const Missing& m : cases) {
        SCOPED_TRACE(m.text);
        // The log is emptied before each build, so a message from an earlier case cannot satisfy
        // this one.
        log.Clear();
        Build(m.pad, m.stick, m.presser);
        EXPECT_TRUE(log.Contains(LogType::Error, m.text));
        EXPECT_FALSE(area->enabled());
    }
}

} // namespace
} // namespace game
