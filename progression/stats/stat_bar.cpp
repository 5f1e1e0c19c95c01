/*
 * Draws the meter as a slider fraction and blinks through an animator on a change. Awake finds the
 * parts that were not set; without a slider the bar disables itself, and without the blinking
 * parts it still draws. A blink asked for while hidden is kept in blinkPending_ until OnEnable.
 */
#include "progression/stats/stat_bar.h"

#include <algorithm>

namespace game {

void StatBar::Awake() {
    CharacterStatDisplay::Awake();
    if (!slider) slider = GetComponent<Slider>();
    if (!slider) {
        Debug::LogError("Can't find Slider");
        set_enabled(false);
        return;
    }
    if (DoSetColor) {
        if (!slider->fillRect) {
            Debug::LogError("Can't set the color because fillRect is null");
        } else if (Image* fill = slider->fillRect->GetComponent<Image>()) {
            fill->color = BarColor;
        } else {
            Debug::LogError("Can't set the color because can't find Image");
        }
    }
    if (!blinkingAnimator) blinkingAnimator = GetComponentInChildren<Animator>(true);
    if (!blinkingAnimator) {
        Debug::LogWarning("Can't find blinkingAnimator");
        return;
    }
    if (!blinkingImage) blinkingImage = blinkingAnimator->GetComponent<Image>();
    if (!blinkingImage) Debug::LogWarning("Can't find blinkingImage");
}

void StatBar::OnEnable() {
    if (blinkPending_) PlayBlink();
}

void StatBar::UpdateDisplayValue() {
    if (!slider) return;
    // A max of 0 draws an empty bar. For 50 of 200 with fillAmountPercent 0.8 the slider gets 0.25
    // * 0.8 = 0.2.
    const float fraction = max != 0.0f ? std::clamp(current / max, 0.0f, 1.0f) : 0.0f;
    slider->set_value(fraction * fillAmountPercent);
}

void StatBar::OnChanged(float) {
    if (DoBlink) Blink(BarColor);
}

void StatBar::Blink(const Color& color) {
    if (!blinkingAnimator || !blinkingImage) return;
    if (DoSetColor) blinkingImage->color = Color(color.r, color.g, color.b, 0.0f);
    // A hidden bar blinks when it is next shown, in the colour its image has then.
    if (!isActiveAndEnabled()) {
        // A flag, not a count: several changes while hidden give one blink.
        blinkPending_ = true;
        return;
    }
    PlayBlink();
}

void StatBar::PlayBlink() {
    // Cleared first, so the next enabling does not repeat this blink.
    blinkPending_ = false;
    if (blinkingAnimator) blinkingAnimator->SetTrigger("Blink");
}

} // namespace game
