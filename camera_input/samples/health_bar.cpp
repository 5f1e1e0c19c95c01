/*
 * Keeps a health value between 0 and 100 and draws it as a bar that empties downward. SetHealth
 * filters the input, FullRect turns it into a rectangle, and OnGUI draws that over the empty bar.
 */
#include "camera_input/samples/health_bar.h"

#include <cmath>

#include "platform/ui/texture2d.h"

namespace game {

void HealthBar::Start() {
    if (!EmptyTexture || !FullTexture)
        Debug::LogWarning("HealthBar: its bar textures are missing; the bar is drawn as plain boxes");
}

void HealthBar::SetHealth(float value) {
    // Clamping cannot repair NaN, so it is refused here; infinities are refused too, and the old
    // health stays.
    if (!std::isfinite(value)) {
        Debug::LogWarning("HealthBar: a health that is not a number is ignored");
        return;
    }
    health_ = Mathf::Clamp(value, 0.0f, 100.0f);
}

Rect HealthBar::FullRect() const {
    const float x = Position.x * static_cast<float>(Screen::width);
    const float y = Position.y * static_cast<float>(Screen::height);
    const float full = Height * health_ / 100.0f;
    // GUI y grows downward, so the top edge moves while the bottom stays fixed: health 25 gives
    // height 50 starting at y + 150.
    return Rect(x, y + Height - full, Width, full);
}

void HealthBar::OnGUI() {
    const float x = Position.x * static_cast<float>(Screen::width);
    const float y = Position.y * static_cast<float>(Screen::height);
    const Rect empty(x, y, Width, Height);
    const Rect full = FullRect();
    // Both textures are needed; if either is missing, both parts become boxes.
    if (EmptyTexture && FullTexture) {
        GUI::DrawTexture(empty, EmptyTexture);
        GUI::DrawTexture(full, FullTexture);
    } else {
        GUI::Box(empty, GUIContent(""));
        // The cast drops the fraction, so 99.9 reads 99.
        GUI::Box(full, GUIContent(std::to_string(static_cast<int>(health_))));
    }
}

} // namespace game
