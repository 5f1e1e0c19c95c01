#pragma once

namespace game {

// A damped spring along one axis, stepped with explicit time steps.
class Spring {
public:
    float mass = 0.0f;
    float distance = 0.0f;
    float springConstant = 0.0f;
    float damping = 0.0f;
    float acceleration = 0.0f;
    float velocity = 0.0f;
    float springForce = 0.0f;

    void Setup(float mass, float distance, float springStrength, float damping);
    // One step; returns the new distance, the offset the effects move the camera by. A spring
    // with a mass of 0 or less has no motion: it holds its state and gives an offset of 0, so
    // an effect that was never tuned leaves the camera where the mode put it.
    float Calculate(float timeStep);
    bool Moves() const { return mass > 0.0f; }
    void AddForce(float force) { velocity += force; }
};

} // namespace game
