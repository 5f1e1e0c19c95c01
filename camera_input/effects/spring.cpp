#include "camera_input/effects/spring.h"

namespace game {

void Spring::Setup(float m, float d, float springStrength, float damp) {
    mass = m;
    distance = d;
    springConstant = springStrength;
    damping = damp;
    velocity = 0.0f;
}

float Spring::Calculate(float timeStep) {
    // Without a positive mass the acceleration is not a number: the spring holds still and
    // its stretch is no offset (else an untuned effect would push the camera by `distance`).
    if (!Moves()) return 0.0f;
    springForce = -springConstant * distance - velocity * damping;
    acceleration = springForce / mass;
    velocity += timeStep * acceleration;
    distance += timeStep * velocity;
    return distance;
}

} // namespace game
