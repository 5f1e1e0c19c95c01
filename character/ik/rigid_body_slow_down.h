#pragma once
// Keeps a loose body (a cape or tie segment) near its parent: it follows the main body's
// velocity when it strays too fast, and is put back at its rest distance when flung too far.
#include "core/game.h"

namespace game {

class RigidBodySlowDown : public Behaviour {
    COMPONENT(RigidBodySlowDown)
public:
    float MaxSpeed = 3.0f;
    Ref<Rigidbody> MainRigidbody;
    Ref<Rigidbody> rigidbody;
    Ref<Transform> parrantTransform;
    float StartDistanceToParant = 0.0f;
    float distanceToParrant = 0.0f;

    void Start() override;
    void Update() override;
};

} // namespace game
