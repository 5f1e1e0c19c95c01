#pragma once
// The scene's sparks on hits: one instance that moves to the hit point and bursts its
// emitters.
#include "combat/effects/base_hit_effect.h"

namespace game {

class SparksHitEffect : public BaseHitEffect {
    COMPONENT(SparksHitEffect)
public:
    // The instance stored when it woke, or none.
    static SparksHitEffect* Instance() { return instance_.get(); }

    void Awake() override;
    void OnDestroy() override;
    void Emit(const Vector3& pos) override { Burst(pos); }

private:
    static inline Ref<SparksHitEffect> instance_;
};

} // namespace game
