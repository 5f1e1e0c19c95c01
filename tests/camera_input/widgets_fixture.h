/*
 * Sets up the scene that widget tests share and offers short helpers for making pointer events and
 * reading virtual axes. A derived fixture must call this SetUp before its own, because canvas is
 * null until then and widgets are created under it. TearDown resets the screen before the base
 * class tears down.
 */
#pragma once
#include <string>

#include "platform/input/cross_platform_input_manager.h"
#include "tests/fixtures/engine_fixture.h"

namespace game::testing {

// A screen-space overlay canvas on a 1920 x 1080 screen, where world positions are screen
// pixels, with a holder anchored at the bottom-right corner for sticks.
class WidgetsFixture : public fixtures::EngineTest {
protected:
    GameObject* canvas = nullptr;
    GameObject* corner = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetResolution(1920, 1080);
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        corner = CreateUIObject("Corner", canvas->transform());
        auto* rect = dynamic_cast<RectTransform*>(corner->transform());
        // Both anchors on (1, 0) with a zero offset put the holder at pixel (1920, 0).
        rect->set_anchorMin(Vector2(1, 0));
        rect->set_anchorMax(Vector2(1, 0));
        rect->set_anchoredPosition(Vector2(0, 0));
    }
    void TearDown() override {
        Screen::Reset();
        EngineTest::TearDown();
    }

    static RectTransform* Rect(GameObject* go) { return dynamic_cast<RectTransform*>(go->transform()); }

    static PointerEventData Pointer(int id, Vector2 position) {
        PointerEventData data;
        data.pointerId = id;
        data.position = position;
        // Press and current position are equal, so the event carries no movement from its press.
        data.pressPosition = position;
        return data;
    }

    static float Axis(const std::string& name) { return CrossPlatformInputManager::GetVirtualOnlyAxis(name); }
    static bool AxisExists(const std::string& name) { return CrossPlatformInputManager::AxisExists(name); }
};

} // namespace game::testing
