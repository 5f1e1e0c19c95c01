#pragma once
// The scene's hit effects, which every hit can use: sparks for hard objects and vehicles, and
// the blood effect kept for people, whose emission shows nothing. Each takes the particle
// emitters below it when it wakes.
#include <vector>

#include "core/game.h"

namespace game {

class BaseHitEffect : public Behaviour {
    COMPONENT(BaseHitEffect)
public:
    std::vector<Ref<ParticleEmitter>> emmiters;

    void Awake() override;
    virtual void Emit(const Vector3& pos) = 0;
    int EmitCount() const { return emitCount_; }

protected:
    // Moves to the point and fires one burst on every emitter.
    void Burst(const Vector3& pos);
    int emitCount_ = 0;
};

} // namespace game
