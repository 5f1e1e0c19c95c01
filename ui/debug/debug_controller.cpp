/*
 * Draws a debug label from the top left corner of the screen, built only when CITY_DEV_BUILD is
 * set. Update counts frames and works out the rate about once a second; OnGUI draws the text that
 * LabelText makes from the latest rate.
 */
#include "ui/debug/debug_controller.h"

#if CITY_DEV_BUILD
#include <cmath>
#include <cstdio>

#include "platform/gui/gui.h"
#include "platform/input/cross_platform_input_manager.h"
#include "platform/render/screen.h"

namespace game {

void DebugController::Start() {
    // The label is drawn by the immediate-mode pass, which runs only once something asks.
    GUI::Enable();
}

void DebugController::Update() {
    // Unscaled time keeps the rate right while the game is slowed or paused.
    gathered_ += Time::unscaledDeltaTime;
    ++frames_;
    if (gathered_ <= 1.0f) return;
    // Divides by the time really gathered, which is over a second: 61 frames in 1.02 s give 59.8,
    // shown as 60.
    rate_ = static_cast<float>(frames_) / gathered_;
    gathered_ = 0.0f;
    frames_ = 0;
}

std::string DebugController::LabelText() const {
    char buffer[160];
    if (!AdvancedMode) {
        std::snprintf(buffer, sizeof buffer, "%.0f", static_cast<double>(rate_));
        return buffer;
    }
    const float x = CrossPlatformInputManager::GetAxis("Horizontal");
    const float y = CrossPlatformInputManager::GetAxis("Vertical");
    // An axis value that is not finite is printed as 0.00.
    std::snprintf(buffer, sizeof buffer, "%.0f fps \n XInput: %.2f \n YInput: %.2f \nScreen: %dx%d DPI: %.0f",
                  static_cast<double>(rate_), static_cast<double>(std::isfinite(x) ? x : 0.0f),
                  static_cast<double>(std::isfinite(y) ? y : 0.0f), Screen::width, Screen::height,
                  static_cast<double>(Screen::dpi));
    return buffer;
}

void DebugController::OnGUI() {
    GUIStyle style("label");
    style.fontSize = 45;
    style.normal.textColor = Color::green;
    style.alignment = TextAnchor::UpperLeft;
    const float width = static_cast<float>(Screen::width), height = static_cast<float>(Screen::height);
    GUI::Label(Rect(0.0f, 0.0f, width, height / 50.0f), GUIContent(LabelText()), style);
}

} // namespace game

#endif
