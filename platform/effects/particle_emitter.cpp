/*
 * Keeps particles as nothing but a list of remaining lifetimes. Emitters enter a shared list on
 * construction and leave it on destruction; AdvanceAll goes through that list and calls Advance,
 * which ages the particles and then adds new ones at the emission rate. Bursts through Emit are
 * recorded in the EffectsJournal before Spawn adds them, while steady emission calls Spawn
 * directly and leaves no entry.
 */
#include "platform/effects/particle_emitter.h"

#include <algorithm>
#include <cmath>

#include "platform/effects/effects_journal.h"
#include "platform/frame/time.h"
#include "platform/math/mathf.h"
#include "platform/object/game_object.h"
#include "platform/object/transform.h"
#include "platform/render/media_module.h"

namespace platform {

namespace {
std::vector<ParticleEmitter*>& All() {
    static auto* list = new std::vector<ParticleEmitter*>();   // outlives static destruction
    return *list;
}
} // namespace

ParticleEmitter::ParticleEmitter() : random_(7919) {
    MediaModule::Ensure();
    All().push_back(this);
}

// The random stream starts again from the fixed seed instead of continuing the source's.
ParticleEmitter::ParticleEmitter(const ParticleEmitter& other)
    : Component(other),
      emit(other.emit),
      minEmission(other.minEmission),
      maxEmission(other.maxEmission),
      minEnergy(other.minEnergy),
      maxEnergy(other.maxEnergy),
      minSize(other.minSize),
      maxSize(other.maxSize),
      worldVelocity(other.worldVelocity),
      localVelocity(other.localVelocity),
      useWorldSpace(other.useWorldSpace),
      random_(7919) {
    All().push_back(this);
}

ParticleEmitter::~ParticleEmitter() {
    auto& list = All();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

// The ends may come in either order.
float ParticleEmitter::Between(float a, float b) {
    // Equal ends draw nothing, so fixed settings leave the stream alone.
    return a == b ? a : random_.Range(std::min(a, b), std::max(a, b));
}

void ParticleEmitter::Spawn(int count) {
    for (int i = 0; i < count; ++i) energies_.push_back(Between(minEnergy, maxEnergy));
}

// A burst ignores the emit flag, and a rounded count of zero or less does nothing.
void ParticleEmitter::Emit() { Emit(Mathf::RoundToInt(Between(minEmission, maxEmission))); }

void ParticleEmitter::Emit(int count) {
    if (count <= 0) return;
    EffectJournalEntry e;
    e.event = EffectEvent::Emit;
    e.source = Ref<Component>(this);
    if (gameObject()) {
        e.objectName = gameObject()->name;
        e.position = transform()->position();
    }
    e.count = count;
    e.time = Time::time;
    e.frame = Time::frameCount;
    EffectsJournal::Record(std::move(e));
    Spawn(count);
}

void ParticleEmitter::ClearParticles() {
    energies_.clear();
    accumulator_ = 0.0f;
}

void ParticleEmitter::Advance(float dt) {
    // Written this way round, the test also rejects NaN.
    if (!(dt > 0.0f)) return;
    energies_.erase(std::remove_if(energies_.begin(), energies_.end(),
                                   [dt](float& e) {
                                       e -= dt;
                                       return e <= 0.0f;
                                   }),
                    energies_.end());
    if (!emit) return;
    // The fraction carries over: 50 a second with dt 0.05 gives 2.5, so 2 spawn and 0.5 stays; the
    // next step reaches 3.0 and spawns 3.
    accumulator_ += std::max(0.0f, Between(minEmission, maxEmission)) * dt;
    if (accumulator_ >= 1.0f) {
        const float whole = std::floor(accumulator_);
        accumulator_ -= whole;
        Spawn(static_cast<int>(whole));
    }
}

void ParticleEmitter::AdvanceAll() {
    for (ParticleEmitter* e : std::vector<ParticleEmitter*>(All()))
        if (e->gameObject() && e->gameObject()->activeInHierarchy()) e->Advance(Time::deltaTime);
}

} // namespace platform
