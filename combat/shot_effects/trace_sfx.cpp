/*
 * Gathers the particle emitters below each trace object when it wakes and passes them to EmitAlong
 * with a shot's position and direction.
 */
#include "combat/shot_effects/trace_sfx.h"

#include "character/people/gun_sfx.h"

namespace game {

namespace {

std::vector<Ref<ParticleSystem>> Emitters(Component& owner) {
    std::vector<Ref<ParticleSystem>> found;
    // The true argument includes emitters on inactive children.
    for (ParticleSystem* particles : owner.GetComponentsInChildren<ParticleSystem>(true)) found.emplace_back(particles);
    return found;
}

} // namespace

void TraceSFX::Awake() {
    instance_ = this;
    emmiters = Emitters(*this);
}

void TraceSFX::OnDestroy() {
    // A later object may have taken the slot, so only the current holder clears it.
    if (instance_.get() == this) instance_ = nullptr;
}

void TraceSFX::Emit(const Vector3& pos, const Vector3& direction) { EmitAlong(transform(), emmiters, pos, direction); }

void LaserTraceSFX::Awake() {
    instance_ = this;
    emmiters = Emitters(*this);
}

void LaserTraceSFX::OnDestroy() {
    if (instance_.get() == this) instance_ = nullptr;
}

void LaserTraceSFX::Emit(const Vector3& pos, const Vector3& direction) {
    EmitAlong(transform(), emmiters, pos, direction);
}

} // namespace game
