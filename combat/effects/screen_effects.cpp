/*
 * Turns the time left since a hit into the overlay's opacity, then counts it down.
 */
#include "combat/effects/screen_effects.h"

#include <algorithm>

namespace game {

void BloodScreenSplash::Awake() {
    instance_ = this;
    if (!bloodTexture) bloodTexture = GetComponent<Graphic>();
}

void BloodScreenSplash::OnDestroy() {
    if (instance_.get() == this) instance_ = nullptr;
}

void BloodScreenSplash::Update() {
    if (Graphic* overlay = bloodTexture.get()) {
        Color color = overlay->color;
        // With 0.5 s left of 1 and a maximum of 0.5, alpha is 0.25. A fade time of 0 gives 0
        // instead of dividing by it.
        color.a = (FadeoutTimer > 0.0f ? std::clamp(timeout / FadeoutTimer, 0.0f, 1.0f) : 0.0f) * MaxAlpha;
        overlay->color = color;
    }
    timeout -= Time::deltaTime;
}

} // namespace game
