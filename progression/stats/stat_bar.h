#pragma once
// A meter drawn as a slider, blinking (an animator trigger) when the meter changes.
#include "progression/stats/character_stat_display.h"

namespace game {

class StatBar : public CharacterStatDisplay {
    COMPONENT(StatBar)
public:
    Ref<Slider> slider;                 // found on the object when not set
    float fillAmountPercent = 1.0f;
    bool DoSetColor = false;
    Color BarColor = Color::white;
    bool DoBlink = true;
    Ref<Animator> blinkingAnimator;     // found among the children when not set
    Ref<Image> blinkingImage;           // found on the animator's object

    void Awake() override;
    void OnEnable() override;

    void UpdateDisplayValue() override;
    void OnChanged(float amount) override;

    void Blink(const Color& color);
    void BlinkRed() { Blink(Color::red); }
    void BlinkGreen() { Blink(Color::green); }

    bool BlinkPending() const { return blinkPending_; }

private:
    void PlayBlink();
    bool blinkPending_ = false;
};

} // namespace game
