#pragma once
// The scene's sparks on hits: one instance, emitting its particle systems at a point.
#include "core/game.h"

namespace game {

class SparksHitEffect : public Behaviour {
    COMPONENT(SparksHitEffect)
public:
    // The instance stored when it woke, or none.
    static SparksHitEffect* Instance() { return instance_.get(); }

    void Awake() override;
    void OnDestroy() override;

    // Moves to the point and emits one burst on every particle system below it.
    void Emit(const Vector3& position);
    int EmitCount() const { return emitCount_; }

private:
    int emitCount_ = 0;
    static inline Ref<SparksHitEffect> instance_;
};

} // namespace game
