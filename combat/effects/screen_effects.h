#pragma once
// Screen-space hit feedback for scenes and designers: a blood overlay that shows at half
// opacity on a hit and fades out. (The vertical health bar is the camera samples' HealthBar.)
#include "core/game.h"

namespace game {

class BloodScreenSplash : public Behaviour {
    COMPONENT(BloodScreenSplash)
public:
    float FadeoutTimer = 1.0f;
    float MaxAlpha = 0.5f;
    Ref<Graphic> bloodTexture;   // the overlay on the same object
    float timeout = 0.0f;

    static BloodScreenSplash* Instance() { return instance_.get(); }
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void Hit() { timeout = FadeoutTimer; }

private:
    static inline Ref<BloodScreenSplash> instance_;
};

} // namespace game
