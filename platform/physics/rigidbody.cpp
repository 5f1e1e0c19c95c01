/*
 * Serves a body's properties from two places: the component's own fields, and the Bullet body
 * reached through state_ once the component has joined a world. Mass, kind and constraint setters
 * keep the value in a field and then have the world rework the live body. Velocity and pose go to
 * the live body when there is one, and otherwise to velocity_, angularVelocity_ or the transform.
 * Forces and move targets are gathered in fields for the next step. OnEnable joins the world;
 * OnDisable parks the body or removes it.
 */
#include "platform/physics/rigidbody.h"

#include <algorithm>
#include <cmath>

#include "platform/object/game_object.h"
#include "platform/object/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/world_impl.h"

namespace platform {

using namespace physics_detail;

namespace {

// A NaN or infinity added to an accumulator such as force_ would spoil the sum for later calls
// too, so the force methods test their vectors first.
bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

PhysicsWorld::Impl& WorldOf(BodyState& b) { return b.world->impl(); }

} // namespace

// state_ answers for a body live in the world, parked_ for one kept there while its object is
// pooled. With neither there is nothing to undo.
Rigidbody::~Rigidbody() {
    if (auto* b = state_.get()) b->world->Remove(*this);
    else if (auto* parked = parked_.get()) parked->world->DropParked(*this);
}

void Rigidbody::OnEnable() { PhysicsWorld::Of(*this).Add(*this); }

void Rigidbody::OnDisable() {
    auto* b = state_.get();
    if (!b) return;
    // When Park returns false the body is removed in full, as in an ordinary disable.
    if (PhysicsParking::Covers(*gameObject()) && b->world->Park(*this)) return;
    b->world->Remove(*this);
}

void Rigidbody::OnDestroy() {
    if (auto* b = state_.get()) b->world->Remove(*this);
    else if (auto* parked = parked_.get()) parked->world->DropParked(*this);
}

// ---------------------------------------------------------------- mass and kind

// A write of the value a setter already holds changes nothing (a controller that writes its
// body's mass or constraints every step leaves the body as it is).
void Rigidbody::set_mass(float value) {
    // The comparison uses the clamped value, so a repeated write of 0 also counts as unchanged:
    // the first stores 1e-7, the second finds it already held. The floor keeps the mass above
    // zero, so it can be divided by.
    if (!std::isfinite(value) || std::max(value, 1e-7f) == mass_) return;
    mass_ = std::max(value, 1e-7f);
    if (auto* b = state_.get()) WorldOf(*b).UpdateMass(*b);
}

void Rigidbody::set_isKinematic(bool value) {
    if (value == isKinematic_) return;
    isKinematic_ = value;
    if (auto* b = state_.get()) {
        WorldOf(*b).ApplyKind(*b);
        WorldOf(*b).UpdateMass(*b);
    }
}

void Rigidbody::set_constraints(RigidbodyConstraints value) {
    if (value == constraints_) return;
    constraints_ = value;
    if (auto* b = state_.get()) {
        WorldOf(*b).ApplyKind(*b);
        btRigidBody& body = *b->body;
        // The factors are read after ApplyKind, so any change it makes to them is in effect. A
        // factor of 0 strips motion the body already had on that axis: velocity (3, 2, 0) with
        // factor (1, 0, 1) becomes (3, 0, 0).
        body.setLinearVelocity(body.getLinearVelocity() * body.getLinearFactor());
        body.setAngularVelocity(body.getAngularVelocity() * body.getAngularFactor());
        WorldOf(*b).UpdateMass(*b);
    }
}

void Rigidbody::set_freezeRotation(bool value) {
    // Changes just the FreezeRotation bits, so other constraints such as frozen position axes stay
    // as they are.
    set_constraints(value ? constraints_ | RigidbodyConstraints::FreezeRotation
                          : constraints_ & ~RigidbodyConstraints::FreezeRotation);
}

void Rigidbody::set_detectCollisions(bool value) {
    if (value == detectCollisions_) return;
    detectCollisions_ = value;
    if (auto* b = state_.get()) {
        auto& w = WorldOf(*b);
        // Triggers are listed apart from the body's own Bullet object, so the change is passed on
        // to them one by one as well.
        w.Refresh(b->body.get());
        for (ColliderState* s : b->triggers) w.RefreshCollider(*s);
    }
}

void Rigidbody::set_collisionDetectionMode(CollisionDetectionMode value) {
    detectionMode_ = value;
    if (auto* b = state_.get()) {
        WorldOf(*b).UpdateSweptMembership(*b);
        b->structureDirty = true;
        WorldOf(*b).TouchBody(*b);
        WorldOf(*b).MarkPending(*b);
    }
}

// ---------------------------------------------------------------- motion

Vector3 Rigidbody::velocity() const {
    const BodyState* b = state_.get();
    return b ? FromBt(b->body->getLinearVelocity()) : velocity_;
}

void Rigidbody::set_velocity(const Vector3& value) {
    if (!Finite(value)) return;
    BodyState* b = state_.get();
    if (!b) {
        velocity_ = value;
        return;
    }
    // The write is dropped here, not kept for later: velocity_ stays as it was.
    if (b->kinematic) return;
    // The factor drops the part along frozen axes. A nonzero value then wakes a sleeping body,
    // while zero leaves it asleep, so stopping a resting body again and again does not keep it
    // awake.
    b->body->setLinearVelocity(ToBt(value) * b->body->getLinearFactor());
    if (value != Vector3::zero) b->body->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
    const BodyState* b = state_.get();
    return b ? FromBt(b->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::set_angularVelocity(const Vector3& value) {
    if (!Finite(value)) return;
    BodyState* b = state_.get();
    if (!b) {
        angularVelocity_ = value;
        return;
    }
    if (b->kinematic) return;
    b->body->setAngularVelocity(ToBt(value) * b->body->getAngularFactor());
    if (value != Vector3::zero) b->body->activate(true);
}

Vector3 Rigidbody::position() const {
    const BodyState* b = state_.get();
    // Bullet's own origin is the centre of mass, so the pose comes from TransformPose and not from
    // the body's world transform.
    return b ? FromBt(b->TransformPose().getOrigin()) : transform()->position();
}

Quaternion Rigidbody::rotation() const {
    const BodyState* b = state_.get();
    return b ? FromBt(b->TransformPose().getRotation()) : transform()->rotation();
}

namespace {

// Bullet places a body by its centre of mass and principal axes, and frame holds these relative to
// the transform. With no rotation, a transform at (10, 0, 0) and a frame origin of (0, 1, 0) put
// the body at (10, 1, 0).
void PlaceBody(BodyState& b, const btTransform& transformPose) {
    const btTransform pose = transformPose * b.frame;
    b.body->setWorldTransform(pose);
    // Bullet derives a kinematic body's velocity from the gap between these two transforms, so
    // setting both keeps a teleport from counting as motion.
    b.body->setInterpolationWorldTransform(pose);
    auto& w = b.world->impl();
    // A body outside the Bullet world has no broadphase entry to refresh. For one inside, updating
    // the box now lets queries made before the next step find it at the new place.
    if (b.inWorld) w.world->updateSingleAabb(b.body.get());
    w.MoveFollowers(b);
    if (!b.kinematic) b.body->activate(true);
    b.writePose = true;
}

} // namespace

void Rigidbody::set_position(const Vector3& value) {
    if (!Finite(value)) return;
    BodyState* b = state_.get();
    if (!b) {
        transform()->set_position(value);
        return;
    }
    btTransform pose = b->TransformPose();
    pose.setOrigin(ToBt(value));
    PlaceBody(*b, pose);
}

void Rigidbody::set_rotation(const Quaternion& value) {
    BodyState* b = state_.get();
    if (!b) {
        transform()->set_rotation(value);
        return;
    }
    btTransform pose = b->TransformPose();
    // The transform's origin stays put and the centre of mass swings around it: for an unrotated
    // transform at the origin with a centre offset of (0, 1, 0), a quarter turn about z moves the
    // centre to (-1, 0, 0).
    pose.setRotation(ToBt(value.normalized()));
    PlaceBody(*b, pose);
}

// ---------------------------------------------------------------- mass distribution

Vector3 Rigidbody::centerOfMass() const {
    const BodyState* b = state_.get();
    return b ? FromBt(b->frame.getOrigin()) : centerOfMass_;
}

void Rigidbody::set_centerOfMass(const Vector3& value) {
    // The flag tells an explicit centre from one computed out of the colliders, so an explicit
    // zero still counts as set.
    customCenterOfMass_ = true;
    centerOfMass_ = value;
    if (auto* b = state_.get()) WorldOf(*b).UpdateMass(*b);
}

void Rigidbody::ResetCenterOfMass() {
    customCenterOfMass_ = false;
    centerOfMass_ = Vector3::zero;
    if (auto* b = state_.get()) WorldOf(*b).UpdateMass(*b);
}

Vector3 Rigidbody::worldCenterOfMass() const {
    const BodyState* b = state_.get();
    if (b) return FromBt(b->body->getCenterOfMassPosition());
    // The local offset is turned but not scaled. A transform at (0, 2, 0), turned a quarter about
    // z, with a centre of (0, 1, 0) gives (-1, 2, 0).
    return transform()->position() + transform()->rotation() * centerOfMass_;
}

Vector3 Rigidbody::inertiaTensor() const {
    const BodyState* b = state_.get();
    return b ? FromBt(b->inertia) : inertiaTensor_;
}

void Rigidbody::set_inertiaTensor(const Vector3& value) {
    if (!Finite(value)) return;
    // The tensor and its rotation have separate flags, so one can be explicit while the other
    // still comes from the colliders.
    customInertia_ = true;
    inertiaTensor_ = value;
    if (auto* b = state_.get()) WorldOf(*b).UpdateMass(*b);
}

Quaternion Rigidbody::inertiaTensorRotation() const {
    const BodyState* b = state_.get();
    return b ? FromBt(b->frame.getRotation()) : inertiaRotation_;
}

void Rigidbody::set_inertiaTensorRotation(const Quaternion& value) {
    customInertiaRotation_ = true;
    inertiaRotation_ = value.normalized();
    if (auto* b = state_.get()) WorldOf(*b).UpdateMass(*b);
}

void Rigidbody::ResetInertiaTensor() {
    customInertia_ = false;
    customInertiaRotation_ = false;
    if (auto* b = state_.get()) WorldOf(*b).UpdateMass(*b);
}

// ---------------------------------------------------------------- forces

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (isKinematic_ || !Finite(force)) return;
    // Both sums carry mass, so the mass-free modes are multiplied by mass_ as it stands at the
    // call: with mass 2, an Acceleration of 3 adds 6 to force_, and a VelocityChange of 3 adds 6
    // to impulse_.
    switch (mode) {
        case ForceMode::Force: force_ += force; break;
        case ForceMode::Acceleration: force_ += force * mass_; break;
        case ForceMode::Impulse: impulse_ += force; break;
        case ForceMode::VelocityChange: impulse_ += force * mass_; break;
    }
}

// rotation() reads the live body, so an earlier set_rotation counts even while the transform still
// waits for its update.
void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) { AddForce(rotation() * force, mode); }

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (isKinematic_ || !Finite(torque)) return;
    // Unlike in AddForce, the mass-free modes get sums of their own: turning them into torque
    // takes the inertia, not mass_.
    switch (mode) {
        case ForceMode::Force: torque_ += torque; break;
        case ForceMode::Acceleration: angularAcceleration_ += torque; break;
        case ForceMode::Impulse: angularImpulse_ += torque; break;
        case ForceMode::VelocityChange: angularVelocityChange_ += torque; break;
    }
}

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) { AddTorque(rotation() * torque, mode); }

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    // The position is checked before anything is added. Otherwise AddForce would accept the push
    // and AddTorque reject the turning part, leaving half the effect.
    if (isKinematic_ || !Finite(force) || !Finite(position)) return;
    AddForce(force, mode);
    // The turning part, as a force or an impulse.
    const bool instant = mode == ForceMode::Impulse || mode == ForceMode::VelocityChange;
    const bool massless = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
    const Vector3 f = massless ? force * mass_ : force;
    const Vector3 torque = Vector3::Cross(position - worldCenterOfMass(), f);
    // The torque already carries mass, so the mode is mapped to its massed counterpart. With mass
    // 2, a VelocityChange of (0, 0, 3) applied 1 along x from the centre gives f = (0, 0, 6) and
    // an angular impulse of (0, -6, 0).
    AddTorque(torque, instant ? ForceMode::Impulse : ForceMode::Force);
}

void Rigidbody::AddExplosionForce(float explosionForce, const Vector3& explosionPosition, float explosionRadius,
                                  float upwardsModifier, ForceMode mode) {
    if (isKinematic_ || !std::isfinite(explosionForce) || !Finite(explosionPosition)) return;
    const Vector3 at = ClosestPointOnBounds(explosionPosition);
    const float distance = Vector3::Distance(at, explosionPosition);
    float scale = 1.0f;
    if (explosionRadius > 0.0f) {
        if (distance > explosionRadius) return;
        // Linear falloff: a radius of 10 and a distance of 4 leave a scale of 0.6, and at the rim
        // it reaches 0.
        scale = 1.0f - distance / explosionRadius;
    }
    // Lowering the centre affects the direction alone; the falloff above used the real position.
    const Vector3 centre = explosionPosition - Vector3::up * upwardsModifier;
    Vector3 dir = at - centre;
    // When an unlowered centre lies inside the bounds, the nearest point is the centre itself and
    // gives no direction. The push then goes towards the centre of mass, or straight up if that
    // coincides too.
    if (dir.sqrMagnitude() < 1e-12f) dir = worldCenterOfMass() - centre;
    if (dir.sqrMagnitude() < 1e-12f) dir = Vector3::up;
    AddForceAtPosition(dir.normalized() * (explosionForce * scale), at, mode);
}

// Records a target, so a second call before the step replaces the first. Position and rotation
// have their own flags, so either can be moved alone.
void Rigidbody::MovePosition(const Vector3& position) {
    if (!Finite(position)) return;
    hasMovePosition_ = true;
    movePosition_ = position;
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    hasMoveRotation_ = true;
    moveRotation_ = rotation.normalized();
}

void Rigidbody::Sleep() {
    BodyState* b = state_.get();
    if (!b || b->kinematic) return;
    // Velocities are cleared so that the body later wakes from rest instead of resuming its old
    // motion.
    b->body->setLinearVelocity(btVector3(0, 0, 0));
    b->body->setAngularVelocity(btVector3(0, 0, 0));
    b->body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (BodyState* b = state_.get()) b->body->activate(true);
}

bool Rigidbody::IsSleeping() const {
    const BodyState* b = state_.get();
    return b && !b->body->isActive();
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
    const BodyState* b = state_.get();
    // Bullet takes the point as a world-axis offset from the centre of mass and returns v + w x r:
    // spin (0, 0, 2) with offset (1, 0, 0) adds (0, 2, 0). Outside a world the same sum is made
    // from the kept velocities.
    if (b) return FromBt(b->body->getVelocityInLocalPoint(ToBt(worldPoint) - b->body->getCenterOfMassPosition()));
    return velocity_ + Vector3::Cross(angularVelocity_, worldPoint - worldCenterOfMass());
}

Vector3 Rigidbody::GetRelativePointVelocity(const Vector3& relativePoint) const {
    return GetPointVelocity(transform()->TransformPoint(relativePoint));
}

Vector3 Rigidbody::ClosestPointOnBounds(const Vector3& position) const {
    bool any = false;
    Bounds all;
    for (Collider* c : gameObject()->GetComponentsInChildren<Collider>()) {
        // The child search can also return colliders that belong to a nested body; those and
        // disabled ones are left out.
        if (c->attachedRigidbody() != this || !c->enabled()) continue;
        const Bounds b = c->bounds();
        // The first box replaces the default one, which would otherwise be merged into the result.
        if (!any) all = b;
        else all.Encapsulate(b);
        any = true;
    }
    return any ? all.ClosestPoint(position) : this->position();
}

} // namespace platform
