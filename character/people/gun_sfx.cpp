/*
 * Awake gathers the particle systems at and below the muzzle, inactive ones included, and each
 * shot moves the emitter and emits one particle from each.
 */
#include "character/people/gun_sfx.h"

#include <cmath>

namespace game {

void EmitAlong(Transform* emitter, const std::vector<Ref<ParticleSystem>>& emitters, const Vector3& pos,
               const Vector3& direction) {
    emitter->set_position(pos);
    const bool finite = std::isfinite(direction.x) && std::isfinite(direction.y) && std::isfinite(direction.z);
    // A zero or non-finite direction gives nothing to look along, so the emitter keeps its
    // rotation.
    if (finite && direction.sqrMagnitude() > 0.0f) emitter->set_rotation(Quaternion::LookRotation(direction));
    for (const Ref<ParticleSystem>& particles : emitters)
        if (particles) particles->Emit(1);
}

void GunSFX::Awake() {
    emmiters.clear();
    for (ParticleSystem* particles : GetComponentsInChildren<ParticleSystem>(true)) emmiters.emplace_back(particles);
}

void GunSFX::Emit(const Vector3& pos, const Vector3& direction) { EmitAlong(transform(), emmiters, pos, direction); }

} // namespace game
