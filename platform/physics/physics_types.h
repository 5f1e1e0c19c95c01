#pragma once
#include "platform/math/mathf.h"

namespace platform {

// How AddForce and AddTorque treat their vector: a force (N, over the step, mass-dependent),
// an acceleration (m/s², over the step), an impulse (N·s, at once) or a velocity change
// (m/s, at once, mass-independent).
enum class ForceMode { Force = 0, Impulse = 1, VelocityChange = 2, Acceleration = 5 };

// Axes a body may not move along or turn about (world axes).
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
    return static_cast<RigidbodyConstraints>(~static_cast<int>(a) & static_cast<int>(RigidbodyConstraints::FreezeAll));
}
constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

// Discrete detection tests contacts at the end of each step; the continuous modes sweep
// fast bodies so that they do not pass through thin colliders.
// Swept: for small fast bodies (projectiles). The world moves a dynamic body in this mode
// itself, outside Bullet's broadphase and solver: each fixed step it integrates the velocity
// (forces, impulses, gravity, drag) and sweeps the body's colliders from the old pose to the
// new one against the world, with the pair filter the broadphase applies (layers, ignored
// pairs, triggers). The first solid collider met stops it there: the body is placed at the
// contact with its velocities zeroed, both sides hear the collision (point and normal at the
// hit) and a dynamic body hit takes the swept body's momentum along the normal. Triggers the
// sweep crosses up to that point are heard as usual. Nothing else meets it: other bodies move
// through it and queries do not see it; a box, sphere or capsule that moves into it is met by
// its next sweep, which starts inside or against it (a collision at the body's place; the
// body is not pushed), while a mesh is met only by the body's own motion. It never sleeps by
// itself. A kinematic body in this mode is an ordinary kinematic body.
enum class CollisionDetectionMode { Discrete = 0, Continuous = 1, ContinuousDynamic = 2, ContinuousSpeculative = 3, Swept = 4 };

// Kept for the engine family's vocabulary; the headless engine draws nothing, so it has no effect.
enum class RigidbodyInterpolation { None = 0, Interpolate = 1, Extrapolate = 2 };

// Whether a query reports trigger colliders: as Physics::queriesHitTriggers says, never, or always.
enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };

// How the friction or bounciness of two touching materials combine. When the two
// colliders ask for different modes, the later one in Average < Minimum < Multiply < Maximum wins.
enum class PhysicMaterialCombine { Average = 0, Multiply = 1, Minimum = 2, Maximum = 3 };

// A spring towards a target: force = spring * offset + damper * speed.
struct JointSpring {
    float spring = 0.0f;
    float damper = 0.0f;
    float targetPosition = 0.0f;
};

// A motor turning a hinge at targetVelocity (degrees per second) with at most `force` (N·m).
struct JointMotor {
    float targetVelocity = 0.0f;
    float force = 0.0f;
    bool freeSpin = false;
};

// Angle limits of a hinge, in degrees.
struct JointLimits {
    float min = 0.0f;
    float max = 0.0f;
    float bounciness = 0.0f;
    float bounceMinVelocity = 0.2f;
    float contactDistance = 0.0f;
};

// One limit of a character or configurable joint (degrees, or metres for linear limits).
struct SoftJointLimit {
    float limit = 0.0f;
    float bounciness = 0.0f;
    float contactDistance = 0.0f;
};

// Softness of a limit (0 spring = hard limit).
struct SoftJointLimitSpring {
    float spring = 0.0f;
    float damper = 0.0f;
};

// A drive of a configurable joint: a spring towards its target.
struct JointDrive {
    float positionSpring = 0.0f;
    float positionDamper = 0.0f;
    float maximumForce = Mathf::Infinity;
};

enum class ConfigurableJointMotion { Locked = 0, Limited = 1, Free = 2 };

// The tyre's grip as a function of slip: it rises from (0, 0) to the extremum, falls to
// the asymptote and stays there. The value is a friction coefficient (times the load on
// the wheel, times stiffness).
struct WheelFrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1.0f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1.0f;

    // The coefficient at this slip (its absolute value), before stiffness.
    float Evaluate(float slip) const;
};

} // namespace platform
