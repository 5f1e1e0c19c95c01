#pragma once
// An effect area whose sphere grows (or shrinks) at GrowPerSecond while it is active, from
// its default radius until the first step that leaves MinRadius..MaxRadius.
#include "combat/effects/effect_area.h"
#include "platform/physics/sphere_collider.h"

namespace game {

class EffectGrowingArea : public EffectArea {
    COMPONENT(EffectGrowingArea)
public:
    // editor values
    bool DebugLog_EGArea = false;
    float MinRadius = 1.0f;
    float MaxRadius = 1.0f;
    float GrowPerSecond = 0.0f;
    bool StartFromMin = true;

    // run-time state
    float defaultRadius = 1.0f;
    float currRadius = 1.0f;
    Ref<SphereCollider> sphereTriggerCollider;

    void Awake() override;
    void FixedUpdate() override;
    using EffectArea::Activate;
    void Activate() override;

    void SetAreaRadius(float radius);
    void AutoChangeSize();
};

} // namespace game
