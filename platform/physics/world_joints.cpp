// Joints: Bullet six-degree-of-freedom constraints, and spring joints as forces.
#include <algorithm>
#include <cmath>

#include "platform/object/game_object.h"
#include "platform/object/transform.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/spring_joint.h"
#include "platform/physics/world_impl.h"

namespace platform {

using namespace physics_detail;

namespace {

// Expects a unit vector. Crossing with a nearly parallel vector would give a length near zero, so
// right is used only while |v.x| is below 0.9. For v = (1, 0, 0) the test fails and up is used,
// which is exactly perpendicular.
Vector3 AnyPerpendicular(const Vector3& v) {
    const Vector3 other = std::fabs(v.x) < 0.9f ? Vector3::right : Vector3::up;
    return Vector3::Cross(v, other).normalized();
}

// The joint's frame in the world: origin at the anchor, x along the axis, y along the
// secondary axis made perpendicular to it.
btTransform JointFrame(const Joint& joint, const JointSetup& setup) {
    const Transform* t = joint.transform();
    Vector3 x = t->TransformDirection(joint.axis).normalized();
    // A zero axis has no direction to normalize, so the object's own right stands in and the basis
    // stays valid.
    if (x == Vector3::zero) x = t->right();
    Vector3 y = t->TransformDirection(setup.secondaryAxis);
    // Subtracting the part of y that lies along x leaves the perpendicular remainder. A secondary
    // axis that is zero or parallel to x leaves nothing, and any perpendicular then serves.
    y = (y - x * Vector3::Dot(y, x)).normalized();
    if (y == Vector3::zero) y = AnyPerpendicular(x);
    const Vector3 z = Vector3::Cross(x, y);
    // btMatrix3x3 takes its values row by row, so x, y and z end up as columns. AxisVelocity
    // relies on this when it reads column 0 as the joint's axis.
    btMatrix3x3 basis(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
    return btTransform(basis, ToBt(t->TransformPoint(joint.anchor)));
}

Rigidbody* BodyOfJoint(const Joint& joint) { return joint.GetComponent<Rigidbody>(); }

} // namespace

// Can be called again on a joint already taken down: with no constraint and null bodies it changes
// nothing. It leaves j.broken alone, so the caller decides whether SyncJoints may build the joint
// again.
void PhysicsWorld::Impl::DestroyJoint(JointState& j) {
    if (j.constraint) {
        // Bullet's world keeps a raw pointer to the constraint, so it has to be removed there
        // before it is freed.
        world->removeConstraint(j.constraint.get());
        j.constraint.reset();
    }
    // Undoes the ignore flags BuildJoint set for a spring. It tests madeCollision, the setting at
    // build time, because joint.enableCollision may have changed since. It must run before self
    // and other are cleared below.
    if (j.distanceSpring && j.self && j.other && !j.madeCollision) {
        j.self->body->setIgnoreCollisionCheck(j.other->body.get(), false);
        j.other->body->setIgnoreCollisionCheck(j.self->body.get(), false);
    }
    j.built = false;
    j.self = j.other = nullptr;
}

// A constraint refers directly to its rigid bodies, so it must not outlive either of them. The
// JointState stays in the list unbuilt, and a later SyncJoints can build it again once its bodies
// qualify.
void PhysicsWorld::Impl::DropJointsOf(BodyState& b) {
    for (auto& j : joints)
        if (j->built && (j->self == &b || j->other == &b)) DestroyJoint(*j);
}

// Needs a selfBody. A null otherBody attaches the joint to the world, and the other side's frame
// and anchor are then in world space. The bodies' current poses become the joint's rest pose,
// since both frames derive from the same world frame.
void PhysicsWorld::Impl::BuildJoint(JointState& j, BodyState* selfBody, BodyState* otherBody) {
    Joint& joint = *j.joint;
    JointSetup setup;
    joint.DescribeJoint(setup);
    const btTransform worldFrame = JointFrame(joint, setup);
    Rigidbody* connected = joint.connectedBody.get();

    // The connected side's frame: the same world frame, or one at the given connected anchor.
    btTransform otherFrame = otherBody ? otherBody->body->getWorldTransform().inverse() * worldFrame : worldFrame;
    // Only the origin is replaced, so the orientations still agree at build time. If the two
    // anchors lie apart, locked linear axes will pull them together.
    if (!joint.autoConfigureConnectedAnchor) {
        const Vector3 point = connected ? connected->transform()->TransformPoint(joint.connectedAnchor) : joint.connectedAnchor;
        otherFrame.setOrigin(otherBody ? otherBody->body->getWorldTransform().inverse() * ToBt(point) : ToBt(point));
    } else {
        const Vector3 anchorWorld = FromBt(worldFrame.getOrigin());
        // The computed anchor is written back to the component, in the connected body's space or
        // the world's.
        joint.connectedAnchor = connected ? connected->transform()->InverseTransformPoint(anchorWorld) : anchorWorld;
    }

    // A snapshot of what the frames and collision setting were built from. SyncJoints compares it
    // with the component and rebuilds on a difference, so any new input that is used only here
    // needs a field and a test there.
    j.self = selfBody;
    j.other = otherBody;
    j.madeWithBody = selfBody->rb;
    j.madeWithConnected = connected;
    j.madeAnchor = joint.anchor;
    j.madeAxis = joint.axis;
    j.madeSecondary = setup.secondaryAxis;
    j.madeConnectedAnchor = joint.connectedAnchor;
    j.madeAuto = joint.autoConfigureConnectedAnchor;
    j.madeCollision = joint.enableCollision;
    j.distanceSpring = setup.distanceSpring;
    j.built = true;

    // A distance spring gets no Bullet constraint. Only its two anchor points are kept, and
    // ApplySprings turns them into forces.
    if (setup.distanceSpring) {
        j.springLocalA = selfBody->body->getWorldTransform().inverse() * worldFrame.getOrigin();
        j.springLocalB = otherFrame.getOrigin();
        if (otherBody && !joint.enableCollision) {
            selfBody->body->setIgnoreCollisionCheck(otherBody->body.get(), true);
            otherBody->body->setIgnoreCollisionCheck(selfBody->body.get(), true);
            Refresh(selfBody->body.get());
        }
        return;
    }
    const btTransform selfFrame = selfBody->body->getWorldTransform().inverse() * worldFrame;
    btRigidBody& a = otherBody ? *otherBody->body : btTypedConstraint::getFixedBody();
    // The connected body is Bullet's body A and the joint's own is body B. The readouts depend on
    // this order: they take the body B feedback and the transform of frame B.
    j.constraint = std::make_unique<btGeneric6DofSpring2Constraint>(a, *selfBody->body, otherFrame, selfFrame, RO_XYZ);
    j.constraint->setJointFeedback(&j.feedback);
    j.constraint->enableFeedback(true);
    // Limits are set before the constraint enters the world. No step length is passed in here, so
    // the last one scales the break threshold.
    ApplyJointSettings(j, lastStep);
    // Bullet's second argument disables collisions between the linked bodies, hence the negation.
    world->addConstraint(j.constraint.get(), !joint.enableCollision);
    if (otherBody && !joint.enableCollision) Refresh(selfBody->body.get());
}

// Runs on each sync of a built joint, so limits, springs, motors and break force can change
// without a rebuild. Axes 0 to 2 are linear and 3 to 5 angular, with angles in radians.
void PhysicsWorld::Impl::ApplyJointSettings(JointState& j, float dt) {
    if (!j.constraint) return;
    Joint& joint = *j.joint;
    JointSetup setup;
    joint.DescribeJoint(setup);
    btGeneric6DofSpring2Constraint& c = *j.constraint;
    for (int i = 0; i < 6; ++i) {
        JointAxisSetup a = setup.axes[i];
        if (i >= 3) {
            // Bullet measures the angles the other way round: a positive turn of this body
            // about the axis is a negative angle to it.
            const float low = a.low;
            // Negating a range also swaps its ends: -30 to 45 degrees becomes -45 to 30.
            a.low = -a.high;
            a.high = -low;
            a.target = -a.target;
            a.motorVelocity = -a.motorVelocity;
        }
        switch (a.motion) {
            case ConfigurableJointMotion::Locked: c.setLimit(i, 0.0f, 0.0f); break;
            case ConfigurableJointMotion::Limited: c.setLimit(i, std::min(a.low, a.high), std::max(a.low, a.high)); break;
            // A lower limit above the upper one is how Bullet marks an axis as free.
            case ConfigurableJointMotion::Free: c.setLimit(i, 1.0f, -1.0f); break;
        }
        c.enableSpring(i, a.spring);
        if (a.spring) {
            c.setStiffness(i, a.stiffness);
            c.setDamping(i, a.damping);
            c.setEquilibriumPoint(i, a.target);
        }
        c.enableMotor(i, a.motor);
        if (a.motor) {
            c.setTargetVelocity(i, a.motorVelocity);
            c.setMaxMotorForce(i, a.motorForce);
        }
        c.setBounce(i, a.bounce);
    }
    // Bullet compares impulses, so the force is multiplied by the step: 100 at a step of 0.02
    // gives a threshold of 2. A negative force counts as 0.
    const float threshold = std::isfinite(joint.breakForce) ? std::max(0.0f, joint.breakForce) * dt : SIMD_INFINITY;
    c.setBreakingImpulseThreshold(threshold);
}

void PhysicsWorld::Impl::SyncJoints(float dt) {
    for (auto& ptr : joints) {
        JointState& j = *ptr;
        if (j.broken) continue;
        Joint& joint = *j.joint;
        Rigidbody* selfRb = BodyOfJoint(joint);
        // A body counts only while its state belongs to this world. Otherwise it is treated as
        // absent, which takes a built joint down below.
        BodyState* self = selfRb && selfRb->state_ && selfRb->state_->world == &this->self ? selfRb->state_.get() : nullptr;
        Rigidbody* connected = joint.connectedBody.get();
        BodyState* other = connected && connected->state_ && connected->state_->world == &this->self
                               ? connected->state_.get()
                               : nullptr;
        if (j.built) {
            JointSetup setup;
            joint.DescribeJoint(setup);
            // The connected anchor is compared only when it is set by hand, since in automatic
            // mode BuildJoint writes it itself.
            const bool changed = j.self != self || j.other != other || j.madeWithConnected != connected ||
                                 j.madeAnchor != joint.anchor || j.madeAxis != joint.axis ||
                                 j.madeSecondary != setup.secondaryAxis || j.madeAuto != joint.autoConfigureConnectedAnchor ||
                                 (!joint.autoConfigureConnectedAnchor && j.madeConnectedAnchor != joint.connectedAnchor) ||
                                 j.madeCollision != joint.enableCollision;
            // Clears j.built, so the block below can rebuild the joint in the same pass.
            if (changed) DestroyJoint(j);
        }
        if (!j.built) {
            if (!self) {
                if (!selfRb && !j.warnedNoBody) {
                    Debug::LogWarning("Joint on '" + joint.gameObject()->name + "' needs a Rigidbody on its object.");
                    j.warnedNoBody = true;
                }
                continue;
            }
            // Building now would pass a null other body, which means an attachment to the world.
            if (connected && !other) continue;   // waits for the connected body
            if (other == self) continue;
            BuildJoint(j, self, other);
        } else {
            ApplyJointSettings(j, dt);
        }
    }
}

void PhysicsWorld::Impl::ApplySprings() {
    for (auto& ptr : joints) {
        JointState& j = *ptr;
        // distanceSpring must be set only by a SpringJoint, because the cast below is unchecked.
        if (!j.built || !j.distanceSpring || !j.self) continue;
        const auto* spring = static_cast<const SpringJoint*>(j.joint);
        btRigidBody& a = *j.self->body;
        const btVector3 pa = a.getWorldTransform() * j.springLocalA;
        const btVector3 pb = j.other ? j.other->body->getWorldTransform() * j.springLocalB : j.springLocalB;
        btVector3 d = pb - pa;
        const float distance = d.length();
        const float lo = std::min(spring->minDistance, spring->maxDistance);
        const float hi = std::max(spring->minDistance, spring->maxDistance);
        float excess = 0.0f;
        // The tolerance decides when the spring acts, but the stretch is measured from the limit
        // itself. With a maximum of 2 and a tolerance of 0.1, a distance of 2.05 gives no force
        // and 2.5 gives an excess of 0.5. Below the minimum the excess is negative and pushes the
        // ends apart.
        if (distance > hi + spring->tolerance) excess = distance - hi;
        else if (distance < lo - spring->tolerance) excess = distance - lo;
        // Coinciding anchors give no direction, and dividing by their distance would fail.
        if (excess == 0.0f || distance < 1e-6f) continue;
        d /= distance;
        const btVector3 ra = pa - a.getCenterOfMassPosition();
        btVector3 va = a.getVelocityInLocalPoint(ra);
        btVector3 vb(0, 0, 0);
        btVector3 rb(0, 0, 0);
        if (j.other) {
            rb = pb - j.other->body->getCenterOfMassPosition();
            vb = j.other->body->getVelocityInLocalPoint(rb);
        }
        // d points from this body to the other, so a positive force pulls them together. The
        // damper term adds to it while they separate.
        const float force = spring->spring * excess + spring->damper * (vb - va).dot(d);
        const btVector3 f = d * force;
        if (!j.self->kinematic) {
            // Applying a force does not wake a sleeping body in Bullet.
            a.activate(true);
            a.applyForce(f, ra);
        }
        if (j.other && !j.other->kinematic) {
            j.other->body->activate(true);
            j.other->body->applyForce(-f, rb);
        }
    }
}

void PhysicsWorld::Impl::CheckBrokenJoints() {
    for (auto& ptr : joints) {
        JointState& j = *ptr;
        // Bullet's solver disables a constraint whose impulse reaches the threshold, so this has
        // to run after the step.
        if (!j.constraint || j.constraint->isEnabled()) continue;
        const float force = j.feedback.m_appliedForceBodyB.length();
        DestroyJoint(j);
        // brokenJoints and brokenForces are parallel lists and must grow together. The broken flag
        // then keeps SyncJoints from rebuilding the joint.
        brokenJoints.emplace_back(j.joint);
        brokenForces.push_back(force);
        j.broken = true;
    }
}

// ---------------------------------------------------------------- joint readouts

namespace {

const JointState* Built(const Joint& joint, const WorldLink<JointState>& link) {
    (void)joint;
    const JointState* j = link.get();
    // Distance springs have no constraint, so the force, torque, angle and velocity readouts give
    // zero for them, while isConnected still reports true.
    return j && j->constraint ? j : nullptr;
}

} // namespace

Vector3 Joint::currentForce() const {
    const JointState* j = Built(*this, state_);
    return j ? FromBt(j->feedback.m_appliedForceBodyB) : Vector3::zero;
}

Vector3 Joint::currentTorque() const {
    const JointState* j = Built(*this, state_);
    return j ? FromBt(j->feedback.m_appliedTorqueBodyB) : Vector3::zero;
}

bool Joint::isConnected() const { return state_ && state_->built; }

float Joint::AxisAngle() const {
    const JointState* j = Built(*this, state_);
    if (!j) return 0.0f;
    // Recomputes the frames from the bodies' current poses, as they may have moved since the
    // solver last did so.
    j->constraint->calculateTransforms();
    // The sign is flipped back to the joint's own sense, matching the mirroring in
    // ApplyJointSettings.
    return -j->constraint->getAngle(0) * Mathf::Rad2Deg;
}

float Joint::AxisVelocity() const {
    const JointState* j = Built(*this, state_);
    if (!j) return 0.0f;
    j->constraint->calculateTransforms();
    const btVector3 axis = j->constraint->getCalculatedTransformB().getBasis().getColumn(0);
    btVector3 w = j->self->body->getAngularVelocity();
    if (j->other) w -= j->other->body->getAngularVelocity();
    // Taken directly from the bodies' spins, so no sign flip is needed. Spins of 3 and 1 radians
    // per second about the axis give 2, or about 115 degrees per second.
    return w.dot(axis) * Mathf::Rad2Deg;
}

} // namespace platform
