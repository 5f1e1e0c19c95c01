/*
 * Holds the values a derived widget draws. SetCurrent draws at once; with DoSlowUpdate on, Update
 * also feeds a timer that redraws.
 */
#include "progression/stats/character_stat_display.h"

#include <algorithm>

namespace game {

void CharacterStatDisplay::Awake() {
    slowUpdate_ = SlowUpdateProc([this] { UpdateDisplayValue(); }, SlowUpdateRate);
}

void CharacterStatDisplay::Update() {
    if (DoSlowUpdate) slowUpdate_.ProceedOnFixedUpdate();
}

void CharacterStatDisplay::Setup(float maxValue, float currentValue) {
    if (maxValue > 0.0f) max = maxValue;
    SetCurrent(currentValue);
}

void CharacterStatDisplay::SetMax(float value) {
    // Nothing is redrawn here: the new max shows at the next draw.
    if (value > 0.0f) max = value;
}

void CharacterStatDisplay::SetCurrent(float value) {
    current = max > 0.0f ? std::clamp(value, 0.0f, max) : value;
    UpdateDisplayValue();
}

} // namespace game
