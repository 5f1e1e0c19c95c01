#pragma once
// A regenerating meter: health, stamina, vehicle health. Its owner calls DoFixedUpdate on each
// fixed step; an optional display shows it and is refreshed once a second while it regenerates.
#include <memory>
#include <string>

#include "core/game.h"
#include "core/updates/slow_update_proc.h"

namespace game {

class CharacterStatDisplay;

class CharacterStat {
public:
    static constexpr float SlowUpdatePeriod = 1.0f;

    std::string Name;
    float Max = 100.0f;
    float Current = 0.0f;
    float RegenPerSecond = 0.0f;
    Ref<CharacterStatDisplay> StatDisplay;

    // Current = Max.
    void Setup() { Setup(Max, Max); }
    // Max = max when above 0; Current = current; the display takes both.
    void Setup(float current, float max);
    // Current += amount within [0, Max]; the display shows it and is told of the change (blinks).
    void Change(float amount);
    // The same without telling the display of the change.
    void SetAmount(float amount);
    // Current = value within [0, Max].
    void Set(float value);
    // One fixed step of regeneration.
    void DoFixedUpdate();
    // The amount added per fixed step.
    float RegenModifier() const { return RegenPerSecond * Time::fixedDeltaTime; }

private:
    void ShowCurrent();

    float regenStore = 0.0f;
    std::shared_ptr<SlowUpdateProc> slowUpdateProc;
};

} // namespace game
