/*
 * Draws controls through a component's OnGUI, runs engine frames and reads back the GUI command
 * log to check what was drawn, where, and with which colour, depth and window. Player input is
 * scripted: a click or value is queued before a frame, and the matching control picks it up when
 * OnGUI runs. The log is replaced by the next frame, so a command has to be looked up again after
 * running one. Expected positions assume a 1920 by 1080 screen.
 */
#include <gtest/gtest.h>

#include "platform/gui/gui.h"
#include "platform/render/screen.h"
#include "tests/fixtures/engine_fixture.h"

using namespace platform;

namespace {

// A loading bar, a start button and a debug window, as game code draws them.
class Overlay : public Behaviour {
    COMPONENT(Overlay)
public:
    float progress = 0.25f;
    int starts = 0;
    float volume = 0.5f;
    bool muted = false;
    std::shared_ptr<Texture2D> bar = [] {
        auto t = Texture2D::Create(4, 4);
        t->name = "LoadingBar";
        return t;
    }();

    void OnGUI() override {
        // The colour is static state that applies to the controls drawn after it, so it goes back
        // to white before the label; otherwise the label would be half transparent too.
        GUI::color = Color(1, 1, 1, 0.5f);
        GUI::DrawTexture(Rect(0, Screen::height - 20.0f, Screen::width * progress, 20), bar);
        GUI::color = Color::white;
        GUI::Label(Rect(10, 10, 200, 20), "Loading...");
        if (GUI::Button(Rect(10, 40, 100, 30), "Start")) ++starts;
        // The callback writes volume and muted back to the component, so a change made by one
        // frame's input is passed in again by the next.
        GUI::Window(7, Rect(100, 100, 300, 200), [this](int) {
            GUI::Label(Rect(10, 30, 100, 20), "FPS 60");
            // Names the control drawn next, so it has to stand right before the slider; a scripted
            // value finds the slider by this name.
            GUI::SetNextControlName("volume");
            volume = GUI::HorizontalSlider(Rect(10, 60, 200, 12), volume, 0.0f, 1.0f);
            GUILayout::Label("first");
            GUILayout::BeginHorizontal();
            GUILayout::Button("A", {GUILayout::Width(40)});
            muted = GUILayout::Toggle(muted, "Mute", {GUILayout::Width(60), GUILayout::Height(25)});
            GUILayout::EndHorizontal();
            GUILayout::Label("last");
        }, "Debug");
    }
};

class GuiTest : public fixtures::EngineTest {
protected:
    // Puts the screen back to the size that the expected rectangles are worked out from.
    void SetUp() override {
        EngineTest::SetUp();
        Screen::Reset();
    }
    void TearDown() override {
        Screen::Reset();
        EngineTest::TearDown();
    }
    // Finds the earliest matching command in the log, or null when there is none. An empty text
    // matches on the kind alone.
    static const GUICommand* First(const std::string& kind, const std::string& text = "") {
        for (const GUICommand& c : GUI::log())
            if (c.kind == kind && (text.empty() || c.text == text)) return &c;
        return nullptr;
    }
};

TEST_F(GuiTest, OnGuiRecordsTheFramesControlsAndButtonsClickOnlyWhenScripted) {
    auto* overlay = GameObject::Create("Overlay")->AddComponent<Overlay>();
    Frame();   // OnGUI runs on every active behaviour, as in the engine family
    const GUICommand* bar = First("DrawTexture");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->texture, "LoadingBar");
    // 20 above the bottom edge: 1080 - 20 = 1060. A quarter of the width: 1920 * 0.25 = 480.
    EXPECT_EQ(bar->rect, Rect(0, 1060, 480, 20));
    EXPECT_EQ(bar->color, Color(1, 1, 1, 0.5f));
    ASSERT_NE(First("Label", "Loading..."), nullptr);
    EXPECT_EQ(First("Label", "Loading...")->color, Color::white);
    EXPECT_EQ(overlay->starts, 0);
    const size_t perFrame = GUI::log().size();

    GUI::ScriptClick("Start");
    // The first of the two frames takes the click; the second finds none left, so the count stays
    // at 1.
    Frames(2);
    EXPECT_EQ(overlay->starts, 1);   // once
    EXPECT_EQ(GUI::log().size(), perFrame);   // the log holds one frame

    overlay->progress = 1.0f;
    Frame();
    EXPECT_EQ(First("DrawTexture")->rect, Rect(0, 1060, 1920, 20));
}

TEST_F(GuiTest, WindowsOffsetTheirContentsAndLayoutStacksControls) {
    auto* overlay = GameObject::Create("Overlay")->AddComponent<Overlay>();
    GUI::Enable();
    GUI::ScriptValue("volume", 1.7f);
    GUI::ScriptClick("Mute");
    Frame();
    const GUICommand* window = First("Window", "Debug");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowId, 7);
    const GUICommand* fps = First("Label", "FPS 60");
    ASSERT_NE(fps, nullptr);
    // Window origin plus local position: 100 + 10 = 110 and 100 + 30 = 130.
    EXPECT_EQ(fps->rect, Rect(110, 130, 100, 20));
    EXPECT_EQ(fps->windowId, 7);
    EXPECT_EQ(overlay->volume, 1.0f);   // clamped
    EXPECT_TRUE(overlay->muted);
    EXPECT_EQ(First("HorizontalSlider")->controlName, "volume");

    // Layout inside the window: below the title, each control under the previous one; the
    // horizontal run puts its two controls side by side.
    const GUICommand* firstLabel = First("Label", "first");
    const GUICommand* a = First("Button", "A");
    const GUICommand* mute = First("Toggle", "Mute");
    const GUICommand* last = First("Label", "last");
    ASSERT_TRUE(firstLabel && a && mute && last);
    EXPECT_EQ(firstLabel->rect.x, 100.0f);
    // The layout area begins 20 below the window's top edge at 100.
    EXPECT_EQ(firstLabel->rect.y, 120.0f);
    EXPECT_EQ(firstLabel->rect.width, 300.0f);
    EXPECT_FLOAT_EQ(a->rect.y, firstLabel->rect.yMax());
    EXPECT_EQ(a->rect.width, 40.0f);
    EXPECT_EQ(mute->rect.x, a->rect.xMax());
    EXPECT_EQ(mute->rect.y, a->rect.y);
    EXPECT_EQ(mute->value, 1.0f);
    EXPECT_FLOAT_EQ(last->rect.y, a->rect.y + 25.0f);   // below the taller control of the run

    Frame();   // scripted input is used up
    EXPECT_TRUE(overlay->muted);
    EXPECT_EQ(overlay->volume, 1.0f);
    EXPECT_FALSE(First("Toggle", "Mute") == nullptr);
}

TEST_F(GuiTest, StateResetsEveryFrameAndAfterAnEngineReset) {
    GUI::Enable();
    GUI::color = Color::red;
    GUI::depth = 3;
    GUI::Box(Rect(0, 0, 10, 10), "box");
    EXPECT_EQ(GUI::log().back().color, Color::red);
    EXPECT_EQ(GUI::log().back().depth, 3);
    Frame();
    // No component draws in this test, so the box logged before the frame is gone and nothing
    // replaces it.
    EXPECT_TRUE(GUI::log().empty());
    EXPECT_EQ(GUI::color, Color::white);
    EXPECT_EQ(GUI::depth, 0);
    EXPECT_TRUE(Engine::Instance().callOnGUI);
    Engine::Instance().Reset();
    EXPECT_TRUE(Engine::Instance().callOnGUI) << "a reset leaves OnGUI on";

    // Groups nest; the coordinates convert to and from screen space (origin at the bottom).
    GUI::BeginGroup(Rect(50, 60, 200, 200));
    GUI::BeginGroup(Rect(5, 5, 100, 100));
    GUI::Label(Rect(1, 2, 3, 4), "deep");
    GUI::EndGroup();
    GUI::EndGroup();
    // Two groups were opened, so this third call has nothing to close. It logs an error and leaves
    // the test running.
    GUI::EndGroup();
    // The origins of nested groups add up: 50 + 5 + 1 = 56 and 60 + 5 + 2 = 67.
    EXPECT_EQ(GUI::log().back().rect, Rect(56, 67, 3, 4));
    EXPECT_TRUE(log.Contains(LogType::Error, "GUI Error: You are popping more GUIClips than you pushed."));
    EXPECT_EQ(GUIUtility::GUIToScreenPoint(Vector2(10, 80)), Vector2(10, 1000));
    // The flip also takes off the rectangle's height, because its y names the opposite edge
    // afterwards: 1080 - 0 - 20 = 1060. The point above has no height, so 1080 - 80 = 1000.
    EXPECT_EQ(GUIUtility::ScreenToGUIRect(Rect(0, 0, 100, 20)), Rect(0, 1060, 100, 20));
}

} // namespace
