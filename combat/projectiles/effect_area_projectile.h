#pragma once
// A ballistic projectile that, where it strikes, hits what it struck, sets off its blast and
// leaves a pooled effect area (a burning patch, a cloud) active for the area's duration.
#include "combat/projectiles/ballistic_projectile.h"

namespace game {

class EffectArea;

class EffectAreaProjectile : public BallisticProjectile {
    COMPONENT(EffectAreaProjectile)
public:
    // editor values
    Ref<GameObject> AreaEffectPrefab;
    float ReturnToPoolDelay = 5.0f;

    // run-time state
    Ref<GameObject> effectArea;
    Ref<EffectArea> effectAreaScript;

    void onHit() override;
    void DeInit() override;

protected:
    void OnProjectileCollision(const Collision& collision) override;

private:
    void Impact(const Vector3& up);
};

} // namespace game
