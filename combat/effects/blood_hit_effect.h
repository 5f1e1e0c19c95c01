#pragma once
// The scene's blood effect on hits: kept for people, its emission shows nothing.
#include "combat/effects/base_hit_effect.h"

namespace game {

class BloodHitEffect : public BaseHitEffect {
    COMPONENT(BloodHitEffect)
public:
    static constexpr float DestructPrefabTime = 5.0f;

    std::vector<Ref<GameObject>> BloodSFXPrefabs;   // never read

    // The instance stored when it woke, or none.
    static BloodHitEffect* Instance() { return instance_.get(); }

    void Awake() override;
    void OnDestroy() override;
    void Emit(const Vector3& pos) override;

private:
    static inline Ref<BloodHitEffect> instance_;
};

} // namespace game
