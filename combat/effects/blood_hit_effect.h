#pragma once
// The scene's blood splash on hits: one instance, emitting its particle systems at a point.
#include "core/game.h"

namespace game {

class BloodHitEffect : public Behaviour {
    COMPONENT(BloodHitEffect)
public:
    // The instance stored when it woke, or none.
    static BloodHitEffect* Instance() { return instance_.get(); }

    void Awake() override;
    void OnDestroy() override;

    // Moves to the point and emits one burst on every particle system below it.
    void Emit(const Vector3& position);
    int EmitCount() const { return emitCount_; }

private:
    int emitCount_ = 0;
    static inline Ref<BloodHitEffect> instance_;
};

} // namespace game
