#include "progression/stats/stat_text.h"

#include <cmath>
#include <cstdio>

namespace game {

void StatText::Awake() {
    CharacterStatDisplay::Awake();
    if (!text) text = GetComponent<Text>();
    if (!text) {
        Debug::LogError("Can't find Text");
        set_enabled(false);
    }
}

void StatText::UpdateDisplayValue() {
    if (!text) return;
    // "F0": rounded to a whole number, halves away from zero.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.0f", std::round(current));
    text->text = buffer;
}

} // namespace game
