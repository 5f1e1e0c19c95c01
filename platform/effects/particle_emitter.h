#pragma once
#include <vector>

#include "platform/math/random.h"
#include "platform/math/vector3.h"
#include "platform/object/component.h"

namespace platform {

// The legacy particle emitter. While `emit` is on it emits between minEmission and
// maxEmission particles a second; Emit() fires one burst of that many particles at once;
// each particle lives between minEnergy and maxEnergy seconds of game time. Advanced each
// frame after LateUpdate on active objects.
class ParticleEmitter : public Component {
    COMPONENT(ParticleEmitter)
public:
    ParticleEmitter();
    ParticleEmitter(const ParticleEmitter& other);   // same settings, no particles
    ~ParticleEmitter() override;

    bool emit = true;
    float minEmission = 50.0f;
    float maxEmission = 50.0f;
    float minEnergy = 3.0f;
    float maxEnergy = 3.0f;
    float minSize = 0.1f;
    float maxSize = 0.1f;
    Vector3 worldVelocity;
    Vector3 localVelocity;
    bool useWorldSpace = true;

    // One burst of Random(minEmission, maxEmission) particles (rounded).
    void Emit();
    void Emit(int count);
    void ClearParticles();
    int particleCount() const { return static_cast<int>(energies_.size()); }

    void OnDisable() override { energies_.clear(); }

    static void AdvanceAll();

private:
    float Between(float a, float b);
    void Spawn(int count);
    void Advance(float dt);

    std::vector<float> energies_;   // seconds left per particle
    float accumulator_ = 0.0f;
    RandomGenerator random_;
};

} // namespace platform
