// Swept bodies: small fast bodies (projectiles) the world moves itself, outside Bullet's
// broadphase and solver. Each fixed step a swept body's velocity is integrated as Bullet
// would integrate it (impulses and drag were applied before, then forces and gravity, then
// the position from the new velocity), and each of its colliders is swept from the old pose
// to the new one against the colliders in the broadphase that the pair filter lets it meet.
// A sphere is swept exactly against spheres, capsules and boxes; other shapes go through
// Bullet's convex sweep. The first solid met stops the body at the contact; the triggers
// crossed until then are touched. The contacts join the step's records and are sent with the
// others, the swept body's side first: a projectile goes off even when what it hit switches
// itself off in its own handler (a passer-by knocked into his ragdoll).
#include <algorithm>
#include <cmath>

#include "platform/log/debug.h"
#include "platform/object/game_object.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_module.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/world_impl.h"

namespace platform {

using namespace physics_detail;

namespace {

// Within this distance a collider touches the swept body at the start of its sweep.
constexpr btScalar kTouchSlop = 0.01f;
// A body stopped by a hit is left this far short of it along its motion.
constexpr btScalar kStandOff = 0.002f;

bool Finite(const btVector3& v) { return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z()); }

btVector3 SafeNormal(const btVector3& v, const btVector3& fallback) {
    const btScalar l2 = v.length2();
    return l2 > 1e-20f ? v / std::sqrt(l2) : fallback;
}

using Meet = PhysicsWorld::Impl::SweptMeet;
using Candidate = PhysicsWorld::Impl::SweptCandidate;

// The moving point o + d * t (t in [0, 1]) against a sphere; o starts outside it.
bool PointMeetsSphere(const btVector3& o, const btVector3& d, const btVector3& centre, btScalar radius, Meet& out) {
    const btVector3 m = o - centre;
    const btScalar b = m.dot(d);
    const btScalar c = m.length2() - radius * radius;
    if (c > 0 && b > 0) return false;
    const btScalar a = d.length2();
    if (a < 1e-20f) return false;
    const btScalar disc = b * b - a * c;
    if (disc < 0) return false;
    const btScalar t = std::max(btScalar(0), (-b - std::sqrt(disc)) / a);
    if (t > 1) return false;
    out.t = t;
    out.normal = SafeNormal(m + d * t, -SafeNormal(d, btVector3(0, 1, 0)));
    return true;
}

// The moving point against a capsule around the segment [p, q]; o starts outside it.
bool PointMeetsCapsule(const btVector3& o, const btVector3& d, const btVector3& p, const btVector3& q, btScalar radius,
                       Meet& out) {
    const btVector3 ba = q - p;
    const btVector3 oa = o - p;
    const btScalar baba = ba.dot(ba);
    const btScalar bard = ba.dot(d);
    const btScalar baoa = ba.dot(oa);
    const btScalar a = baba * d.length2() - bard * bard;
    if (baba > 1e-20f && a > 1e-12f * baba * d.length2()) {
        const btScalar b = baba * d.dot(oa) - baoa * bard;
        const btScalar c = baba * oa.length2() - baoa * baoa - radius * radius * baba;
        const btScalar h = b * b - a * c;
        if (h >= 0) {
            const btScalar t = (-b - std::sqrt(h)) / a;
            const btScalar y = baoa + t * bard;
            if (y > 0 && y < baba && t >= 0 && t <= 1) {
                out.t = t;
                out.normal = SafeNormal(oa + d * t - ba * (y / baba), btVector3(0, 1, 0));
                return true;
            }
        }
    }
    // The round ends.
    Meet end;
    bool any = false;
    for (const btVector3& centre : {p, q}) {
        Meet m;
        if (PointMeetsSphere(o, d, centre, radius, m) && (!any || m.t < end.t)) {
            end = m;
            any = true;
        }
    }
    if (any) out = end;
    return any;
}

// The moving point (box space) against a box of half extents h grown by a radius (the
// rounded box a sphere's centre meets); o starts outside it.
bool PointMeetsRoundedBox(const btVector3& o, const btVector3& d, const btVector3& h, btScalar radius, Meet& out) {
    btScalar tmin = 0, tmax = 1;
    int axis = -1;
    btScalar sign = 0;
    for (int i = 0; i < 3; ++i) {
        const btScalar e = h[i] + radius;
        if (std::fabs(d[i]) < 1e-20f) {
            if (std::fabs(o[i]) > e) return false;
            continue;
        }
        btScalar t1 = (-e - o[i]) / d[i];
        btScalar t2 = (e - o[i]) / d[i];
        btScalar s = -1;
        if (t1 > t2) {
            std::swap(t1, t2);
            s = 1;
        }
        if (t1 > tmin) {
            tmin = t1;
            axis = i;
            sign = s;
        }
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    const btVector3 at = o + d * tmin;
    int outside = 0;
    for (int i = 0; i < 3; ++i)
        if (std::fabs(at[i]) > h[i] + 1e-6f) ++outside;
    if (outside <= 1 && axis >= 0) {
        out.t = tmin;
        out.normal = btVector3(0, 0, 0);
        out.normal[axis] = sign;
        return true;
    }
    // Near an edge or a corner: the edges' capsules (their ends are the corners).
    Meet best;
    bool any = false;
    for (int k = 0; k < 3; ++k) {
        const int j = (k + 1) % 3, l = (k + 2) % 3;
        for (int sj = -1; sj <= 1; sj += 2)
            for (int sl = -1; sl <= 1; sl += 2) {
                btVector3 p(0, 0, 0);
                p[j] = h[j] * static_cast<btScalar>(sj);
                p[l] = h[l] * static_cast<btScalar>(sl);
                btVector3 q = p;
                p[k] = -h[k];
                q[k] = h[k];
                Meet m;
                if (PointMeetsCapsule(o, d, p, q, radius, m) && (!any || m.t < best.t)) {
                    best = m;
                    any = true;
                }
            }
    }
    if (any) out = best;
    return any;
}

// The distance from a point to a primitive's surface (negative inside) and the direction out
// of it there; false for other shapes.
bool DistanceToShape(const btVector3& point, const btCollisionShape& shape, const btTransform& pose, btScalar& distance,
                     btVector3& normal) {
    switch (shape.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE: {
            const btVector3 m = point - pose.getOrigin();
            distance = m.length() - static_cast<const btSphereShape&>(shape).getRadius();
            normal = SafeNormal(m, btVector3(0, 1, 0));
            return true;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            btVector3 axis(0, 0, 0);
            axis[capsule.getUpAxis()] = capsule.getHalfHeight();
            const btVector3 a = pose * -axis, b = pose * axis;
            const btVector3 ab = b - a;
            btScalar t = ab.length2() > 0 ? (point - a).dot(ab) / ab.length2() : 0;
            t = std::clamp(t, btScalar(0), btScalar(1));
            const btVector3 m = point - (a + ab * t);
            distance = m.length() - capsule.getRadius();
            normal = SafeNormal(m, btVector3(0, 1, 0));
            return true;
        }
        case BOX_SHAPE_PROXYTYPE: {
            const btVector3 local = pose.invXform(point);
            const btVector3 h = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
            btVector3 clamped;
            for (int i = 0; i < 3; ++i) clamped[i] = std::clamp(local[i], -h[i], h[i]);
            const btVector3 m = local - clamped;
            btVector3 n;
            if (m.length2() > 1e-20f) {
                distance = m.length();
                n = m / distance;
            } else {
                // Inside: out through the nearest face.
                int best = 0;
                for (int i = 1; i < 3; ++i)
                    if (h[i] - std::fabs(local[i]) < h[best] - std::fabs(local[best])) best = i;
                distance = -(h[best] - std::fabs(local[best]));
                n = btVector3(0, 0, 0);
                n[best] = local[best] < 0 ? -1 : 1;
            }
            normal = pose.getBasis() * n;
            return true;
        }
        default: return false;
    }
}

// A sphere of `radius` moving by `motion` from `centre` against a primitive: true when it meets
// it; -1 for shapes it cannot work out (the caller sweeps those through Bullet). One that
// starts against it (or inside) meets it at once unless it moves away or along it.
int SphereMeets(const btVector3& centre, const btVector3& motion, btScalar radius, const btCollisionShape& shape,
                const btTransform& pose, Meet& out) {
    btScalar distance = 0;
    btVector3 normal;
    if (!DistanceToShape(centre, shape, pose, distance, normal)) return -1;
    if (distance <= radius + kTouchSlop) {
        const btScalar length = motion.length();
        if (distance < radius - kTouchSlop || length < 1e-6f || motion.dot(normal) < -1e-3f * length) {
            out.t = 0;
            out.normal = normal;
            return 1;
        }
        return 0;
    }
    switch (shape.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE:
            return PointMeetsSphere(centre, motion, pose.getOrigin(),
                                    radius + static_cast<const btSphereShape&>(shape).getRadius(), out);
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            btVector3 axis(0, 0, 0);
            axis[capsule.getUpAxis()] = capsule.getHalfHeight();
            return PointMeetsCapsule(centre, motion, pose * -axis, pose * axis, radius + capsule.getRadius(), out);
        }
        case BOX_SHAPE_PROXYTYPE: {
            const btVector3 h = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
            const btMatrix3x3& basis = pose.getBasis();
            if (!PointMeetsRoundedBox(pose.invXform(centre), basis.transpose() * motion, h, radius, out)) return 0;
            out.normal = basis * out.normal;
            return 1;
        }
        default: return -1;
    }
}

// The nearest result of Bullet's sweep of one shape against one collider.
struct NearestMeet : btCollisionWorld::ConvexResultCallback {
    btVector3 normal{0, 1, 0};
    btVector3 point{0, 0, 0};
    bool hit = false;
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        point = r.m_hitPointLocal;
        hit = true;
        return r.m_hitFraction;
    }
};

// Collects the broadphase's objects whose boxes overlap a box.
struct Gather : btBroadphaseAabbCallback {
    std::vector<btCollisionObject*>* found = nullptr;
    bool process(const btBroadphaseProxy* proxy) override {
        found->push_back(static_cast<btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

} // namespace

void PhysicsWorld::Impl::UpdateSweptMembership(BodyState& b) {
    const bool want = b.rb->detectionMode_ == CollisionDetectionMode::Swept && !b.kinematic;
    if (want == b.swept) return;
    if (want) {
        RemoveBodyFromWorld(b);
        b.swept = true;
        sweptBodies.push_back(&b);
        b.body->forceActivationState(ACTIVE_TAG);
    } else {
        b.swept = false;
        sweptBodies.erase(std::remove(sweptBodies.begin(), sweptBodies.end(), &b), sweptBodies.end());
        AddBodyToWorld(b);
    }
}

void PhysicsWorld::Impl::SweepBodies(float dt) {
    sweptContacts.clear();
    if (sweptBodies.empty()) return;
    // (A list of its own: nothing adds or removes bodies during the step.)
    for (BodyState* b : sweptBodies)
        if (!b->parked) SweepBody(*b, dt);
}

void PhysicsWorld::Impl::SweepBody(BodyState& b, float dt) {
    btRigidBody& body = *b.body;
    Rigidbody& rb = *b.rb;
    if (!body.isActive()) return;   // put to sleep: it rests where it is
    // The velocity as Bullet integrates it: forces and gravity over the step (impulses and
    // drag were applied when the body was prepared).
    const btScalar inverseMass = body.getInvMass();
    btVector3 velocity = body.getLinearVelocity();
    btVector3 acceleration = body.getTotalForce() * inverseMass;
    if (rb.useGravity) acceleration += gravity;
    velocity += acceleration * body.getLinearFactor() * dt;
    btVector3 angular = body.getAngularVelocity() + body.getInvInertiaTensorWorld() * body.getTotalTorque() * dt;
    angular *= body.getAngularFactor();
    body.clearForces();
    const btTransform from = body.getWorldTransform();
    btTransform to = from;
    if (angular.fuzzyZero()) to.setOrigin(from.getOrigin() + velocity * dt);   // (most projectiles do not spin)
    else btTransformUtil::integrateTransform(from, velocity, angular, dt, to);
    if (!Finite(velocity) || !Finite(angular) || !Finite(to.getOrigin()) || !Finite(to.getRotation().getAxis())) {
        Debug::LogWarning("Rigidbody '" + rb.gameObject()->name +
                          "': its velocity is not a finite number; it is stopped where it is");
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        return;
    }
    const btVector3 motion = to.getOrigin() - from.getOrigin();
    const btScalar length = motion.length();
    b.writePose = true;

    // Every collider's sweep; the nearest solid stops the body.
    std::vector<Candidate>& met = sweptMet;
    std::vector<btCollisionObject*>& found = sweptFound;
    met.clear();
    const PhysicsModule& module = PhysicsModule::Instance();
    if (rb.detectCollisions()) {
        for (ColliderState* self : b.children) {
            if (self->childIndex < 0 || !self->shape) continue;
            const btTransform& child = b.compound->getChildTransform(self->childIndex);
            const btTransform start = from * child;
            const btTransform end = to * child;
            btVector3 lo0, hi0, lo1, hi1;
            self->shape->getAabb(start, lo0, hi0);
            self->shape->getAabb(end, lo1, hi1);
            lo0.setMin(lo1);
            hi0.setMax(hi1);
            const btVector3 slop(kTouchSlop, kTouchSlop, kTouchSlop);
            found.clear();
            Gather gather;
            gather.found = &found;
            broadphase->aabbTest(lo0 - slop, hi0 + slop, gather);
            const bool sphere = self->shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE;
            const btScalar radius = sphere ? static_cast<const btSphereShape&>(*self->shape).getRadius() : 0;
            for (btCollisionObject* object : found) {
                auto* owner = object ? static_cast<ObjectOwner*>(object->getUserPointer()) : nullptr;
                if (!owner || BodyOf(*owner) == &b || !MayTouch(b.owner, *owner)) continue;
                ForEachCollider(*owner, [&](ColliderState& other) {
                    if (!other.shape || !module.LayersCollide(self->layer, other.layer)) return;
                    if (module.anyIgnored() &&
                        module.Ignored(self->collider->GetInstanceID(), other.collider->GetInstanceID()))
                        return;
                    const btTransform at = ShapeWorldPose(other);
                    Candidate c;
                    c.self = self;
                    c.other = &other;
                    c.trigger = other.trigger;
                    int meets = sphere ? SphereMeets(start.getOrigin(), motion, radius, *other.shape, at, c.meet) : -1;
                    if (meets < 0) {
                        if (!self->shape->isConvex()) return;
                        NearestMeet sweep;
                        btCollisionWorld::objectQuerySingle(static_cast<const btConvexShape*>(self->shape.get()), start,
                                                            end, object, other.shape.get(), at, sweep, 0.0f);
                        meets = sweep.hit;
                        if (meets) {
                            c.meet.t = sweep.m_closestHitFraction;
                            c.meet.normal = SafeNormal(sweep.normal, btVector3(0, 1, 0));
                            if (c.meet.normal.dot(motion) > 0) c.meet.normal = -c.meet.normal;
                            c.point = sweep.point;
                            c.havePoint = true;
                        }
                    }
                    if (meets > 0) met.push_back(c);
                });
            }
        }
    }
    btScalar stop = 1;
    const Candidate* stopper = nullptr;
    for (const Candidate& c : met)
        if (!c.trigger && (!stopper || c.meet.t < stop)) {
            stop = c.meet.t;
            stopper = &c;
        }

    if (stopper) {
        // Placed at the contact, a little short of it, with its motion spent.
        const btScalar back = length > 0 ? std::min(stop, kStandOff / length) : 0;
        to.setOrigin(from.getOrigin() + motion * (stop - back));
        to.setRotation(from.getRotation().slerp(to.getRotation(), stop));
    }
    body.setWorldTransform(to);
    body.setInterpolationWorldTransform(to);

    const btVector3 velocityBefore = velocity;
    for (const Candidate& c : met) {
        if (c.trigger ? c.meet.t > stop : &c != stopper) continue;
        SweptContact contact;
        contact.self = c.self;
        contact.other = c.other;
        contact.trigger = c.trigger;
        contact.normalOnSelf = c.meet.normal;
        const btVector3 centre = from.getOrigin() + motion * c.meet.t;
        if (c.havePoint) contact.point = c.point;
        else if (c.self->shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE)
            contact.point = centre - c.meet.normal * static_cast<const btSphereShape&>(*c.self->shape).getRadius();
        else contact.point = centre;
        BodyState* otherBody = c.other->body;
        const btVector3 otherVelocity = otherBody ? otherBody->preVelocity : btVector3(0, 0, 0);
        contact.relativeVelocity = otherVelocity - velocityBefore;
        if (!c.trigger) {
            // The momentum along the normal goes to what it hit (none bounces back).
            const btScalar closing = -(velocityBefore - otherVelocity).dot(c.meet.normal);
            const bool pushes = otherBody && otherBody->dynamic() && otherBody->inWorld && !otherBody->parked;
            const btScalar inverseMasses = inverseMass + (pushes ? otherBody->body->getInvMass() : 0);
            const btScalar impulse = closing > 0 && inverseMasses > 0 ? closing / inverseMasses : 0;
            contact.impulseOnSelf = c.meet.normal * impulse;
            if (pushes && impulse > 0) {
                btRigidBody& hit = *otherBody->body;
                hit.activate(true);
                hit.applyImpulse(-c.meet.normal * impulse, contact.point - hit.getCenterOfMassPosition());
            }
        }
        sweptContacts.push_back(contact);
    }
    if (stopper) {
        velocity.setZero();
        angular.setZero();
    }
    body.setLinearVelocity(velocity);
    body.setAngularVelocity(angular);
}

void PhysicsWorld::Impl::AppendSweptRecords() {
    for (const SweptContact& c : sweptContacts) {
        if (!c.self || !c.other) continue;
        ColliderState* a = c.self;
        ColliderState* b = c.other;
        btScalar sign = 1;   // the swept body is side a
        if (a->id > b->id) {
            std::swap(a, b);
            sign = -1;
        }
        ContactRecord r;
        r.key = (static_cast<uint64_t>(a->id) << 32) | b->id;
        r.a = a;
        r.b = b;
        r.trigger = c.trigger;
        r.bFirst = sign < 0;   // the swept body hears first
        r.asleep = false;
        r.relativeVelocity = FromBt(c.relativeVelocity * sign);
        r.impulse = FromBt(c.impulseOnSelf * sign);
        r.first = static_cast<int>(points.size());
        r.count = 1;
        ContactSample sample;
        sample.point = FromBt(c.point);
        sample.normalOnA = FromBt(c.normalOnSelf * sign);
        sample.impulse = c.impulseOnSelf.length();
        points.push_back(sample);
        records.push_back(r);
    }
    sweptContacts.clear();
}

} // namespace platform
