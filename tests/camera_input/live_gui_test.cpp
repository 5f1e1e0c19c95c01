/*
 * Runs the live configuration window through scripted GUI input and inspects the draw commands
 * each frame leaves behind. A test turns the window on, queues a click, value or text for a named
 * control, runs a frame and then reads both the config and the recorded commands. The last test
 * calls the GUIUtils helpers directly, inside an area of its own and without the window.
 */
#include <gtest/gtest.h>

#include "camera_input/camera/camera_manager.h"
#include "camera_input/config/third_person_config.h"
#include "camera_input/utils/gui_utils.h"
#include "tests/fixtures/engine_fixture.h"

namespace game {
namespace {

class LiveGuiTest : public fixtures::EngineTest {
protected:
    ThirdPersonConfig* config = nullptr;
    void SetUp() override {
        EngineTest::SetUp();
        GUI::Enable();
        config = GameObject::Create("Mode")->AddComponent<ThirdPersonConfig>();
    }
    static int Count(const std::string& kind, const std::string& name) {
        int n = 0;
        // A command whose control name and text both match is counted once.
        for (const GUICommand* c : GUI::Find(kind))
            if (c->controlName == name || c->text == name) ++n;
        return n;
    }
};

TEST_F(LiveGuiTest, TheWindowIsDrawnOnlyWhileEnabled) {
    ASSERT_TRUE(Debug::isDebugBuild);
    Frame();
    EXPECT_FALSE(GUI::Drew("Window", "Live GUI"));
    config->EnableLiveGUI(true);
    Frame();
    ASSERT_TRUE(GUI::Drew("Window", "Live GUI"));
    // front() has an element here because the assertion above ends the test when no such window
    // was drawn.
    const GUICommand* window = GUI::Find("Window").front();
    // Anchored to the right edge: 1920 - 400 - 10.
    EXPECT_EQ(window->rect, Rect(1510, 10, 400, 800));
    // Every set under its separator, every parameter once per set.
    EXPECT_EQ(Count("Box", "SuperFlyNearWalls"), 1);
    // Each set draws one control per parameter, so 12 is the number of sets. Adding a set changes
    // this and the other counts of 12 and 11 in these tests.
    EXPECT_EQ(Count("HorizontalSlider", "FOV"), 12);
    EXPECT_EQ(Count("Toggle", "Orthographic"), 12);
    EXPECT_EQ(Count("TextField", "TargetOffset.z"), 12);
}

TEST_F(LiveGuiTest, AnEditGoesIntoItsSetAndEndsThatSetsListForThePass) {
    config->EnableLiveGUI(true);
    Frames(20);   // past the start-up transition
    GUI::ScriptValue("FOV", 75.0f);   // the first FOV slider: the "Default" set's
    Frame();
    EXPECT_FLOAT_EQ(config->GetFloat("Default", "FOV"), 75.0f);
    EXPECT_FLOAT_EQ(config->GetFloat("Aim", "FOV"), 40.0f);
    // The edit ends the "Default" list before its Distance slider is drawn, leaving 12 - 1 = 11.
    // The next frame has no edit and draws all 12.
    EXPECT_EQ(Count("HorizontalSlider", "Distance"), 11);   // not listed for "Default" this pass
    Frame();
    EXPECT_EQ(Count("HorizontalSlider", "Distance"), 12);
    // The current set's change reaches the eased values.
    EXPECT_FLOAT_EQ(config->GetFloat("FOV"), 75.0f);

    GUI::ScriptClick("Orthographic");
    Frame();
    EXPECT_TRUE(config->GetBool("Default", "Orthographic"));
}

TEST_F(LiveGuiTest, TransitionsAreListedWhenAsked) {
    config->EnableLiveGUI(true);
    Frame();
    EXPECT_EQ(Count("Box", "Transitions"), 0);
    GUI::ScriptClick("Show transitions");
    Frame();
    // The list is checked after a second frame, so the test does not depend on it appearing in the
    // same pass that takes the click.
    Frame();
    EXPECT_EQ(Count("Box", "Transitions"), 1);
    GUI::ScriptValue("Aim", 1.5f);
    Frame();
    EXPECT_FLOAT_EQ(*config->Transitions.Find("Aim"), 1.5f);
    // Times are limited to 0..2 s.
    GUI::ScriptValue("Crouch", 7.0f);
    Frame();
    EXPECT_FLOAT_EQ(*config->Transitions.Find("Crouch"), 2.0f);
}

TEST_F(LiveGuiTest, TheCameraManagersSkinIsUsed) {
    auto* manager = GameObject::Create("CameraManager")->AddComponent<CameraManager>();
    manager->GuiSkin = std::make_shared<GUISkin>();
    manager->GuiSkin->name = "CameraSkin";
    manager->GuiSkin->window.name = "cameraWindow";
    EXPECT_EQ(CameraManager::Instance(), manager);
    config->EnableLiveGUI(true);
    Frame();
    ASSERT_FALSE(GUI::Find("Window").empty());
    EXPECT_EQ(GUI::Find("Window").front()->style, "cameraWindow");
    // The skin is global GUI state, so a window that left its own in place would restyle
    // everything drawn after it.
    EXPECT_NE(GUI::skin().name, "CameraSkin");   // put back after the window
}

TEST_F(LiveGuiTest, VectorFieldsReadBackUntilTheFirstFieldThatIsNotANumber) {
    struct Case { const char* x; const char* y; const char* z; Vector3 result; bool changed; };
    // In the second row the "9" is valid but stays unread, because "x" stopped the read before it.
    // The third row parses fully and reports no change, as the values equal the old ones. The last
    // row accepts a leading space and an exponent, 1e1 being 10.
    const Case cases[] = {
        {"abc", "2", "3", {1, 1, 1}, false},   // the first field stops the read
        {"4", "x", "9", {4, 1, 1}, true},      // x read, y and z kept
        {"1", "1", "1", {1, 1, 1}, false},
        {" 2.5", "-3", "1e1", {2.5f, -3, 10}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        GUI::ScriptText("Offset.x", c.x);
        GUI::ScriptText("Offset.y", c.y);
        GUI::ScriptText("Offset.z", c.z);
        Vector3 v(1, 1, 1);
        bool changed = false;
        GUILayout::BeginArea(Rect(0, 0, 400, 400));
        changed = utils::GUIUtils::Vector3("Offset", v);
        GUILayout::EndArea();
        EXPECT_EQ(changed, c.changed);
        EXPECT_EQ(v, c.result);
    }
    float value = 0.5f;
    GUI::ScriptText("Speed#field", "12");
    EXPECT_TRUE(utils::GUIUtils::SliderEdit("Speed", 0.0f, 10.0f, value));
    EXPECT_FLOAT_EQ(value, 10.0f);   // typed values are clamped too
    int count = 3;
    GUI::ScriptValue("Segments", 7.6f);
    EXPECT_TRUE(utils::GUIUtils::SliderEdit("Segments", 3, 10, count));
    // 7.6 is rounded to the nearest whole number; cutting off the fraction would give 7.
    EXPECT_EQ(count, 8);
    EXPECT_EQ(utils::GUIUtils::Selection("Mode", {"A", "B"}, 1), 0);
}

} // namespace
} // namespace game
