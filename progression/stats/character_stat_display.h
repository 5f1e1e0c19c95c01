#pragma once
// The base of the widgets that draw a meter (bars and texts).
#include "core/game.h"
#include "core/updates/slow_update_proc.h"

namespace game {

class CharacterStatDisplay : public Behaviour {
    COMPONENT(CharacterStatDisplay)
public:
    float current = 0.0f;
    float max = 100.0f;
    bool DoSlowUpdate = false;
    float SlowUpdateRate = 0.5f;

    // lifecycle
    void Awake() override;
    void Start() override {}
    void OnEnable() override {}
    void Update() override;

    // Draws current and max.
    virtual void UpdateDisplayValue() = 0;
    // Told of a change by amount (bars blink).
    virtual void OnChanged(float amount) = 0;

    // max only when above 0, then SetCurrent.
    void Setup(float maxValue, float currentValue);
    void SetMax(float value);
    // Clamped to [0, max] when max is above 0, then drawn.
    void SetCurrent(float value);

private:
    SlowUpdateProc slowUpdate_;
};

} // namespace game
