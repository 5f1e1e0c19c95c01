/*
 * Counts frames and, once half a second of real time has passed, writes the rate to the label and
 * starts a new period.
 */
#include "core/dev/fps_counter.h"

#if CITY_DEV_BUILD

#include <charconv>

#include "platform/ui/text.h"

namespace game {

void FPSCounter::OnEnable() {
    frames_ = 0;
    periodStart_ = Time::realtimeSinceStartup;
}

void FPSCounter::Update() {
    ++frames_;
    const float now = Time::realtimeSinceStartup;
    if (now - periodStart_ < Period) return;
    // 15 frames in a period give 30, shown as "30 FPS".
    const float rate = static_cast<float>(frames_) / Period;
    char buffer[32];
    auto end = std::to_chars(buffer, buffer + sizeof(buffer), rate).ptr;
    // to_chars writes no terminating zero, so the string is cut at the end pointer it returned.
    if (auto* label = GetComponent<Text>()) label->text = std::string(buffer, end) + " FPS";
    frames_ = 0;
    periodStart_ = now;
}

} // namespace game

#endif
