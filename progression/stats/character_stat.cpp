/*
 * Keeps a meter's value within its bounds and passes it to the optional display. The setters draw
 * at once, while regeneration adds a little on each fixed step and leaves the drawing to a slower
 * timer.
 */
#include "progression/stats/character_stat.h"

#include <algorithm>

#include "progression/stats/character_stat_display.h"

namespace game {

void CharacterStat::Setup(float current, float max) {
    if (max > 0.0f) Max = max;
    Current = current;
    if (CharacterStatDisplay* display = StatDisplay.get()) {
        // The display clamps to its own max, so that goes first: with 100 still there, a Current
        // of 120 would be drawn as 100.
        if (Max > 0.0f) display->max = Max;
        display->SetCurrent(Current);
    }
}

void CharacterStat::Change(float amount) {
    Current = std::clamp(Current + amount, 0.0f, std::max(Max, 0.0f));
    if (CharacterStatDisplay* display = StatDisplay.get()) {
        display->SetCurrent(Current);
        display->OnChanged(amount);
    }
}

void CharacterStat::SetAmount(float amount) {
    Current = std::clamp(Current + amount, 0.0f, std::max(Max, 0.0f));
    ShowCurrent();
}

void CharacterStat::Set(float value) {
    Current = std::clamp(value, 0.0f, std::max(Max, 0.0f));
    ShowCurrent();
}

void CharacterStat::ShowCurrent() {
    if (CharacterStatDisplay* display = StatDisplay.get()) display->SetCurrent(Current);
}

void CharacterStat::DoFixedUpdate() {
    // The rate may change between steps (upgrades, clothes): the step amount follows it.
    regenStore = RegenPerSecond * Time::fixedDeltaTime;
    if (regenStore == 0.0f) return;
    if (!slowUpdateProc)
        slowUpdateProc = std::make_shared<SlowUpdateProc>([this] { ShowCurrent(); }, SlowUpdatePeriod);
    // A step may pass Max and is cut back on the next one: 99.9 plus 0.2 gives 100.1, then 100.
    if (Current >= Max) {
        Current = Max;
    } else {
        Current += regenStore;
        slowUpdateProc->ProceedOnFixedUpdate();
    }
}

} // namespace game
