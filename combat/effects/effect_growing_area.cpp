/*
 * Changes the radius of an area's sphere trigger over time. Waking picks the start radius,
 * activation returns to it, and each fixed step while active moves it on; a trigger that is not a
 * sphere keeps its size.
 */
#include "combat/effects/effect_growing_area.h"

#include "platform/physics/sphere_collider.h"

namespace game {

void EffectGrowingArea::Awake() {
    EffectArea::Awake();
    defaultRadius = StartFromMin ? MinRadius : MaxRadius;
    currRadius = defaultRadius;
    sphereTriggerCollider = dynamic_cast<SphereCollider*>(TriggerCollider.get());
    SetAreaRadius(defaultRadius);
}

void EffectGrowingArea::Activate() {
    if (effectIsActive) return;
    EffectArea::Activate();
    currRadius = defaultRadius;
    SetAreaRadius(currRadius);
}

void EffectGrowingArea::FixedUpdate() {
    EffectArea::FixedUpdate();
    if (effectIsActive) AutoChangeSize();
}

void EffectGrowingArea::AutoChangeSize() {
    // The range is tested before the step, so the last step may pass the limit: at 2.99 with a
    // maximum of 3 and a step of 0.04, 3.03 is applied and growth then ends.
    if (GrowPerSecond == 0.0f || currRadius < MinRadius || currRadius > MaxRadius) return;
    currRadius += GrowPerSecond * Time::fixedDeltaTime;
    SetAreaRadius(currRadius);
}

void EffectGrowingArea::SetAreaRadius(float radius) {
    if (DebugLog_EGArea) Debug::Log("EffectGrowingArea " + gameObject()->name + ": radius " + std::to_string(radius));
    if (SphereCollider* sphere = sphereTriggerCollider.get()) sphere->set_radius(radius);
}

} // namespace game
