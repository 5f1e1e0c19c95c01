#include "progression/stats/character_stat.h"

#include <algorithm>

namespace game {

void CharacterStat::Setup(float current, float max) {
    if (max > 0.0f) Max = max;
    Current = current;
}

void CharacterStat::Change(float amount) { Current = std::clamp(Current + amount, 0.0f, std::max(Max, 0.0f)); }

void CharacterStat::SetAmount(float amount) { Change(amount); }

void CharacterStat::Set(float value) { Current = std::clamp(value, 0.0f, std::max(Max, 0.0f)); }

void CharacterStat::ShowCurrent() {}

void CharacterStat::DoFixedUpdate() {
    regenStore = RegenPerSecond * Time::fixedDeltaTime;
    if (regenStore == 0.0f) return;
    Current = std::min(Current + regenStore, Max);
}

} // namespace game
