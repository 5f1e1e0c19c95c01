#pragma once
// Keeps a fast body from tunnelling through thin colliders: each fixed step in the air, a ray
// along the step's movement finds what the body passed, and a solid collider puts it back on
// the near side with its speed cut.
#include "core/game.h"

namespace game {

class AnimationController;

class DontGoThroughThings : public Behaviour {
    COMPONENT(DontGoThroughThings)
public:
    // editor values
    bool sendTriggerMessage = false;   // kept for the editor; trigger messages are always sent
    LayerMask layerMask = LayerMask(Physics::AllLayers);
    float skinWidth = 0.1f;
    Vector3 offset = Vector3(0, 1, 0);

    // run-time state
    float minimumExtent = 0.0f;
    float partialExtent = 0.0f;
    float previousTime = 0.0f;
    Vector3 previousPosition;
    Ref<Rigidbody> myRigidbody;
    Ref<Collider> myCollider;
    Ref<AnimationController> controller;

    // After a teleport, so the move is not taken for a pass through a wall.
    void SetPrevPostion(const Vector3& position);
    void SetPrevPostion();

    void Start() override;
    void FixedUpdate() override;

private:
    Vector3 Probe() const;
    bool OwnCollider(const Collider* collider) const;
};

} // namespace game
