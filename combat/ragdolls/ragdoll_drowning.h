#pragma once
// Keeps a ragdoll floating at the water surface while the hero can see it; out of sight it
// goes back to the pool.
#include "core/game.h"

namespace game {

class RagdollDrowning : public Behaviour {
    COMPONENT(RagdollDrowning)
public:
    static constexpr float FloatingForсe = 1100.0f;
    static constexpr float ClampVelocity = 0.5f;

    float waterHight = 0.0f;
    Ref<Rigidbody> hips;
    bool isInit = false;

    void Init(Transform* hipsTransform, float waterHeight);
    void FixedUpdate() override;
    void OnDisable() override;
    // The object that goes back to the pool when the body drifts out of sight.
    Ref<GameObject> returnObject;
};

} // namespace game
