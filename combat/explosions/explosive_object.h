#pragma once
// A damageable thing that explodes when it dies (a barrel, a gas bottle).
#include "character/damage/hit_entity.h"
#include "core/pool/i_initable.h"

namespace game {

class Explosion;

class ExplosiveObject : public HitEntity, public IInitable {
    COMPONENT(ExplosiveObject)
public:
    Ref<Explosion> ExplosionEffect;

    void Init() override { Initialization(true); }
    void DeInit() override {}
    void OnEnable() override { Initialization(true); }
    void OnDie() override;
};

} // namespace game
