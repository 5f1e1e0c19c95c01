#pragma once
#include "platform/math/vector3.h"
#include "platform/object/component.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/world_link.h"

namespace platform {

class Rigidbody;
namespace physics_detail {
struct JointState;
}

// One of the six degrees of freedom of a joint, in the joint's frame (x along `axis`, y
// along the secondary axis, z across both): linear ones in metres, angular ones in radians.
struct JointAxisSetup {
    ConfigurableJointMotion motion = ConfigurableJointMotion::Locked;
    float low = 0.0f;
    float high = 0.0f;
    bool spring = false;
    float stiffness = 0.0f;
    float damping = 0.0f;
    float target = 0.0f;
    bool motor = false;
    float motorVelocity = 0.0f;
    float motorForce = 0.0f;
    float bounce = 0.0f;
};

// What a joint asks of the world: axes 0..2 linear x, y, z, 3..5 angular x, y, z.
struct JointSetup {
    JointAxisSetup axes[6];
    Vector3 secondaryAxis = Vector3::up;
    bool distanceSpring = false;   // a SpringJoint: spring forces, no rigid constraint
};

// The base of joints: it ties the body on its object to `connectedBody` (or, when none, to
// a fixed point in the world). The joint frame sits at `anchor` (local to this object)
// with its x axis along `axis`; the connected side keeps the relative pose the two had
// when the joint was made (connectedAnchor is then computed and written back) unless
// autoConfigureConnectedAnchor is off.
//
// All values are plain fields read at every step; changing the connected body, anchors
// or axes remakes the joint from the bodies' current poses. A joint whose constraint
// needs more than breakForce (N) breaks: its object gets the message "OnJointBreak" with
// the force (a float) and the joint is destroyed.
class Joint : public Component {
public:
    Joint() = default;
    Joint(const Joint& other) = default;
    ~Joint() override;

    Ref<Rigidbody> connectedBody;
    Vector3 anchor = Vector3::zero;
    Vector3 axis = Vector3::right;
    Vector3 connectedAnchor = Vector3::zero;
    bool autoConfigureConnectedAnchor = true;
    bool enableCollision = false;          // whether the two bodies still collide with each other
    float breakForce = Mathf::Infinity;
    float breakTorque = Mathf::Infinity;
    float massScale = 1.0f;                // kept for the vocabulary; not used
    float connectedMassScale = 1.0f;       // kept for the vocabulary; not used
    bool enablePreprocessing = true;       // kept for the vocabulary; not used

    // The force and torque the joint applied to hold the bodies in the last step.
    Vector3 currentForce() const;
    Vector3 currentTorque() const;
    // Whether the world holds the joint's constraint now (both bodies present).
    bool isConnected() const;

    virtual void DescribeJoint(JointSetup& setup) const = 0;

    // lifecycle: join and leave the world
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // Angle (degrees) and angular speed (degrees per second) about the joint's x axis of
    // this body relative to the connected one.
    float AxisAngle() const;
    float AxisVelocity() const;

private:
    friend class PhysicsWorld;
    WorldLink<physics_detail::JointState> state_;
};

} // namespace platform
