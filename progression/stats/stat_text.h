#pragma once
// A meter drawn as its current value with no decimals.
#include "progression/stats/character_stat_display.h"

namespace game {

class StatText : public CharacterStatDisplay {
    COMPONENT(StatText)
public:
    Ref<Text> text;   // found on the object when not set

    void Awake() override;
    void UpdateDisplayValue() override;
    void OnChanged(float) override {}
};

} // namespace game
