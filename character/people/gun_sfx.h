#pragma once
// A weapon muzzle's particle burst: the emitters among its children, moved to a point and
// turned along a direction for each shot.
#include <vector>

#include "core/game.h"

namespace game {

class GunSFX : public Behaviour {
    COMPONENT(GunSFX)
public:
    std::vector<Ref<ParticleSystem>> emmiters;

    void Awake() override;

    // Moves to pos, faces direction and bursts once on every emitter.
    void Emit(const Vector3& pos, const Vector3& direction);
};

// The shared step of the muzzle and trace emitters: place the emitter object, turn it, emit.
void EmitAlong(Transform* emitter, const std::vector<Ref<ParticleSystem>>& emitters, const Vector3& pos,
               const Vector3& direction);

} // namespace game
