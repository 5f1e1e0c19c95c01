// The interface's developer aids exist only in development builds (tests are built as one).
#include <gtest/gtest.h>

#include <algorithm>

#include "core/pool/pool_manager.h"
#include "platform/gui/gui.h"
#include "platform/render/screen.h"
#include "platform/ui/text.h"
#include "tests/fixtures/engine_fixture.h"
#include "ui/debug/debug_controller.h"
#include "ui/debug/icon_manager.h"
#include "ui/debug/test_ui.h"
#include "ui/hud/in_game_log_manager.h"

#if CITY_DEV_BUILD

namespace game {
namespace {

using DevelopmentAidsTest = fixtures::EngineTest;

// Drives the developer aids with frames of a fixed length, so that rates and counts can be worked
// out by hand, and reads the results from drawn labels, the message log, warnings and object
// rotations. The frame counter and the test bench act about once a second, which is why the frame
// counts stop shortly before or after such a mark. The editor icon calls have no effect to look
// for, so their tables and enum values are checked instead.
TEST_F(DevelopmentAidsTest, TheFrameRateIsMeasuredOverMoreThanASecondAndDrawnTopLeft) {
    auto* controller = GameObject::Create("Debug")->AddComponent<DebugController>();
    // Eight frames of 0.125 s gather exactly a second: not yet more than one.
    Frames(8, 0.125f);
    EXPECT_EQ(controller->FrameRate(), 0.0f);
    // The ninth frame brings the sum to 1.125 s, past the mark, and 9 frames / 1.125 s gives 8.
    Frame(0.125f);
    EXPECT_FLOAT_EQ(controller->FrameRate(), 8.0f);
    EXPECT_EQ(controller->LabelText(), "8");
    const auto labels = GUI::Find("Label");
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0]->text, "8");
    EXPECT_EQ(labels[0]->fontSize, 45);
    EXPECT_EQ(labels[0]->rect, Rect(0, 0, static_cast<float>(Screen::width), static_cast<float>(Screen::height) / 50.0f));

    // No frame runs after the switch, so the label text has to be put together at the moment it is
    // asked for.
    controller->AdvancedMode = true;
    EXPECT_EQ(controller->LabelText(), "8 fps \n XInput: 0.00 \n YInput: 0.00 \nScreen: " + std::to_string(Screen::width) +
                                           "x" + std::to_string(Screen::height) + " DPI: 0");
}

TEST_F(DevelopmentAidsTest, TheWorkSwitchLogsGemsEverySecondAndTheRotateSwitchesSpin) {
    GameObject::Create("Pool")->AddComponent<PoolManager>();
    GameObject* line = SceneManager::GetActiveScene().CreateTemplate("LogLine");
    line->AddComponent<Text>();
    auto* messages = GameObject::Create("Log")->AddComponent<InGameLogManager>();
    messages->TextSample = line->GetComponent<Text>();
    messages->InGameLogPanel = GameObject::Create("LogPanel");
    messages->StartedShowTime = 0.1f;
    // The test runs for 19 frames of 0.25 s, 4.75 s in all, so with this lifetime no line leaves
    // the log before it is counted.
    messages->MessageLifeTime = 100.0f;

    auto* bench = GameObject::Create("TestUI")->AddComponent<TestUI>();
    GameObject* icon = GameObject::Create("Icon");
    GameObject* onCanvas = GameObject::Create("OnCanvas");
    bench->UIObject = icon->transform();
    bench->UIObjectOnCanvas = onCanvas->transform();
    bench->Work();
    bench->Rotate();
    bench->RotateCanvas();
    Frames(7, 0.25f);   // 1.75 s: one gems line
    auto shown = [&] {
        int n = 0;
        for (const Ref<GameObject>& l : messages->Shown()) n += l->GetComponent<Text>()->text == "+geeeeems 钻石";
        return n;
    };
    EXPECT_EQ(shown(), 1);
    // After 1.75 s, 105 degrees mean 60 per second for the first object, and 70 mean 40 per second
    // for the one on the canvas.
    EXPECT_NEAR(icon->transform()->eulerAngles().z, 105.0f, 1e-3f);
    EXPECT_NEAR(onCanvas->transform()->eulerAngles().z, 70.0f, 1e-3f);
    Frames(4, 0.25f);   // 2.75 s: two
    EXPECT_EQ(shown(), 2);
    // The second call switches the work off; the 2 s that follow would have added to the count had
    // it stayed on.
    bench->Work();
    Frames(8, 0.25f);
    EXPECT_EQ(shown(), 2);
}

TEST_F(DevelopmentAidsTest, WithoutAMessageLogTheWorkSwitchSaysSoAndGoesOff) {
    auto* bench = GameObject::Create("TestUI")->AddComponent<TestUI>();
    bench->Work();
    // 1.5 s takes the bench past its first one-second mark. As it then switches itself off, the
    // warning is expected exactly once.
    Frames(6, 0.25f);
    EXPECT_FALSE(bench->working());
    const auto warnings = log.Texts(LogType::Warning);
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(), "TestUI: no message log in the scene; the work switch goes off"), 1);
}

TEST_F(DevelopmentAidsTest, EditorIconsChangeNothingAndTheirTablesAreMadeOnFirstUse) {
    GameObject* object = GameObject::Create("Marked");
    IconManagerExtension::SetIcon(object, IconManager::LabelIcon::Teal);
    IconManager::SetIcon(object, IconManager::Icon::DiamondPurple);
    IconManagerExtension::RemoveIcon(object);
    EXPECT_EQ(IconManager::labelIcons().size(), 8u);
    EXPECT_EQ(IconManager::largeIcons().size(), 16u);
    EXPECT_TRUE(std::all_of(IconManager::largeIcons().begin(), IconManager::largeIcons().end(),
                            [](const auto& texture) { return texture == nullptr; }));
    EXPECT_EQ(static_cast<int>(IconManager::Icon::DiamondPurple), 15);
    EXPECT_EQ(static_cast<int>(IconManager::LabelIcon::Purple), 7);
}

} // namespace
} // namespace game

#endif
