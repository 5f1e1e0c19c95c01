#pragma once
#include "platform/math/vector3.h"
#include "platform/object/component.h"

namespace platform {

// A cloth simulation stand-in: it keeps its settings and can be switched on and off.
class Cloth : public Component {
    COMPONENT(Cloth)
public:
    Cloth() = default;
    Cloth(const Cloth&) = default;

    bool enabled() const { return IsEnabled(); }
    void set_enabled(bool value);

    bool useGravity = true;
    float bendingStiffness = 0.0f;
    float stretchingStiffness = 1.0f;
    float damping = 0.0f;
    float friction = 0.5f;
    float collisionMassScale = 0.0f;
    float worldVelocityScale = 0.5f;
    float worldAccelerationScale = 1.0f;
    Vector3 externalAcceleration;
    Vector3 randomAcceleration;
    float sleepThreshold = 0.1f;

    // Forgets the motion of the transform (teleports do not whip the cloth); counted.
    void ClearTransformMotion() { ++transformMotionClears_; }
    int transformMotionClears() const { return transformMotionClears_; }

private:
    int transformMotionClears_ = 0;
};

} // namespace platform
