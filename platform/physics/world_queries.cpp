// Queries of one world: rays, sweeps and overlaps, collider by collider.
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

#include "platform/object/transform.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/world_impl.h"

namespace platform {

using namespace physics_detail;

namespace physics_detail {

// Turns an internal hit into the public result. The collider state is dereferenced unchecked, so a
// query must fill it in before storing a hit. When the collider belongs to a body, the reported
// transform is the body's, not the one of the child that carries the collider.
RaycastHit MakeHit(const RawHit& raw) {
    RaycastHit hit;
    hit.point = raw.point;
    hit.normal = raw.normal;
    hit.distance = raw.distance;
    hit.triangleIndex = raw.triangle;
    Collider* c = raw.collider->collider;
    hit.collider = c;
    Rigidbody* rb = raw.collider->body ? raw.collider->body->rb : nullptr;
    hit.rigidbody = rb;
    hit.transform = rb ? rb->transform() : c->transform();
    return hit;
}

} // namespace physics_detail

namespace {

// One Bullet object can stand for a whole compound body or for a single collider, so the queries
// unpack it here and judge colliders one by one. Children with a negative childIndex have no place
// in the compound and are skipped, as are objects without an owner.
template <class F>
void ForEachCandidate(const btCollisionObject* object, F&& fn) {
    auto* owner = static_cast<const ObjectOwner*>(object->getUserPointer());
    if (!owner) return;
    if (owner->body) {
        for (ColliderState* s : owner->body->children)
            if (s->childIndex >= 0) fn(*s);
    } else if (owner->collider) {
        fn(*owner->collider);
    }
}

// Fills in the fields Bullet's broadphase ray test reads from its callback; they must be set
// before rayTest is called. The two points must differ, since the direction is normalized; both
// callers return early when the length is not positive.
void SetupRay(btBroadphaseRayCallback& cb, const btVector3& from, const btVector3& to) {
    btVector3 dir = to - from;
    dir.normalize();
    for (int i = 0; i < 3; ++i) {
        // A zero component takes a huge inverse instead of a division by zero. A ray from the
        // origin to (0, 0, -2) gives inverses (large, large, -1), signs (0, 0, 1) and a lambda_max
        // of 2.
        cb.m_rayDirectionInverse[i] = dir[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / dir[i];
        cb.m_signs[i] = cb.m_rayDirectionInverse[i] < 0.0f;
    }
    cb.m_lambda_max = dir.dot(to - from);
}

// Records the nearest result of one mesh or sweep test.
struct NearestRay : btCollisionWorld::RayResultCallback {
    btVector3 normal;
    int triangle = -1;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // Results may arrive in no order of distance. Returning the closest fraction so far lets
        // Bullet clip the rest of the test to it, and an equal fraction keeps the earlier result.
        if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        // Bullet reports some normals in the object's local space; those are rotated here so that
        // readers of this struct always get a world normal.
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        triangle = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return r.m_hitFraction;
    }
};

struct NearestSweep : btCollisionWorld::ConvexResultCallback {
    btVector3 normal;
    btVector3 point;
    int triangle = -1;
    bool hit = false;
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        hit = true;
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Despite the field's name, SweepQuery uses this as a world position, without a further
        // transform.
        point = r.m_hitPointLocal;
        triangle = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return r.m_hitFraction;
    }
};

} // namespace

// Gives a query a finite length, because the end point and the hit fractions are computed from it.
// A finite distance passes through unchanged, even zero or negative, which the callers then
// reject; infinity and NaN both count as unbounded.
float PhysicsWorld::Impl::QueryLength(const btVector3& origin, float maxDistance) const {
    if (std::isfinite(maxDistance)) return maxDistance;
    // Long enough to leave everything the world holds behind.
    btVector3 lo, hi;
    broadphase->getBroadphaseAabb(lo, hi);
    // Written as a negated test so that NaN bounds fail it as well as inverted ones. The zero
    // returned makes the caller skip the query.
    if (!(lo.x() <= hi.x() && lo.y() <= hi.y() && lo.z() <= hi.z())) return 0.0f;
    const btVector3 center = (lo + hi) * 0.5f;
    // Distance to the centre of the bounds plus their half diagonal reaches past the farthest
    // corner from wherever the query starts. With bounds from -10 to 10 on each axis and an origin
    // at (30, 0, 0) this is 30 + 17.32 + 1 = 48.32.
    const float length = (origin - center).length() + ((hi - lo) * 0.5f).length() + 1.0f;
    return std::isfinite(length) ? std::min(length, 1e7f) : 1e7f;
}

// The one filter shared by rays, sweeps and overlaps. Parked colliders keep their objects in the
// world, so they, and colliders whose body is parked, have to be turned away here.
bool PhysicsWorld::Impl::Accepts(const ColliderState& s, const QueryFilter& f) const {
    if (!s.shape || !s.homed || s.parked || (s.body && s.body->parked)) return false;
    // The mask is made unsigned before the shift, so a mask with the top bit set brings in no sign
    // bits. Layer 3 passes when bit 3 (value 8) is set; the layer must lie in 0 to 31.
    if (!((static_cast<uint32_t>(f.layerMask) >> s.layer) & 1u)) return false;
    if (s.trigger && (!f.hitTriggers || f.solidsOnly)) return false;
    // The null check matters: without it, a query that ignores no body would reject the colliders
    // that have none, since both pointers would be null.
    if (f.ignoreBody && s.body == f.ignoreBody) return false;
    return true;
}

// The pose comes from the collider's own Bullet object if it has one, then from its place in the
// body's compound, and only otherwise from ColliderPose. For a compound, an unrotated body at (10,
// 0, 0) with a child at (0, 1, 0) gives (10, 1, 0).
btTransform PhysicsWorld::Impl::ShapeWorldPose(const ColliderState& s) const {
    if (s.object) return s.object->getWorldTransform();
    if (s.body && s.childIndex >= 0)
        return s.body->body->getWorldTransform() * s.body->compound->getChildTransform(s.childIndex);
    return ColliderPose(s);
}

// Walks the broadphase along the ray and tests accepted colliders one by one. The direction must
// be a unit vector for distances to be in world units. Hits are appended to out without clearing
// it: with all set, unsorted and up to one per collider; otherwise at most the nearest.
void PhysicsWorld::Impl::RayQuery(const Vector3& origin, const Vector3& direction, float maxDistance,
                                  const QueryFilter& filter, bool all, std::vector<RawHit>& out) {
    const btVector3 from = ToBt(origin);
    const float length = QueryLength(from, maxDistance);
    if (!(length > 0.0f)) return;
    const btVector3 to = from + ToBt(direction) * length;
    const bool backfaces = Physics::queriesHitBackfaces;

    struct Collector : btBroadphaseRayCallback {
        PhysicsWorld::Impl* w;
        const QueryFilter* filter;
        Vector3 origin, direction;
        btVector3 from, to;
        float length;
        bool all, backfaces;
        std::vector<RawHit>* out;
        RawHit best;
        bool found = false;
        bool process(const btBroadphaseProxy* proxy) override {
            auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
            ForEachCandidate(object, [&](ColliderState& s) {
                if (!w->Accepts(s, *filter)) return;
                // When only the nearest hit is wanted, later candidates are tested no farther than
                // the best one so far; with all set, the full length is kept.
                const float limit = all || !found ? length : best.distance;
                const btTransform pose = w->ShapeWorldPose(s);
                RawHit hit;
                hit.collider = &s;
                // Concave meshes through Bullet's tree; convex ones by their own triangles.
                if (s.kind == ColliderShape::Kind::Mesh && (!s.dims.convex || s.hullForBody)) {
                    NearestRay ray;
                    if (!backfaces) ray.m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces;
                    btTransform f, t;
                    f.setIdentity();
                    t.setIdentity();
                    f.setOrigin(from);
                    // The segment is cut at the limit, so the fraction Bullet returns is relative
                    // to the limit and not to the full length. With length 100 and a best hit at
                    // 40, the ray ends at 40, and a fraction of 0.5 means a distance of 20.
                    t.setOrigin(from + (to - from) * (limit / length));
                    btCollisionWorld::rayTestSingle(f, t, object, s.shape.get(), pose, ray);
                    if (!ray.hasHit()) return;
                    hit.distance = ray.m_closestHitFraction * limit;
                    hit.normal = FromBt(ray.normal.normalized());
                    hit.triangle = ray.triangle;
                } else {
                    // Works on a copy, because dims belongs to the collider state and its pose is
                    // filled in only for this test. A convex mesh also needs the matrix with the
                    // collider's scale.
                    PlacedShape placed = s.dims;
                    placed.position = FromBt(pose.getOrigin());
                    placed.rotation = FromBt(pose.getRotation());
                    if (placed.kind == ColliderShape::Kind::Mesh)
                        placed.meshToWorld = Matrix4x4::TRS(placed.position, placed.rotation, s.scale);
                    float d;
                    Vector3 n;
                    int tri;
                    if (!ShapeRaycast(placed, origin, direction, limit, backfaces, d, n, tri)) return;
                    hit.distance = d;
                    hit.normal = n;
                }
                // Both branches leave only a distance along the ray, so the point is derived here,
                // the same way for each kind of shape.
                hit.point = origin + direction * hit.distance;
                if (all) {
                    out->push_back(hit);
                } else if (!found || hit.distance < best.distance) {
                    best = hit;
                    found = true;
                }
            });
            return true;
        }
    } cb;
    cb.w = this;
    cb.filter = &filter;
    cb.origin = origin;
    cb.direction = direction;
    cb.from = from;
    cb.to = to;
    cb.length = length;
    cb.all = all;
    cb.backfaces = backfaces;
    cb.out = &out;
    SetupRay(cb, from, to);
    broadphase->rayTest(from, to, cb);
    // The best hit is added only after the walk, because the broadphase does not visit objects
    // strictly by distance and a later one may still be nearer.
    if (!all && cb.found) out.push_back(cb.best);
}

// Moves a convex shape along the direction without turning it; the end pose differs from the start
// only in its origin. As in RayQuery, out is appended to and the direction must be a unit vector.
void PhysicsWorld::Impl::SweepQuery(const btConvexShape& shape, const btTransform& fromPose, const Vector3& direction,
                                    float maxDistance, const QueryFilter& filter, bool all, std::vector<RawHit>& out) {
    const btVector3 from = fromPose.getOrigin();
    const float length = QueryLength(from, maxDistance);
    if (!(length > 0.0f)) return;
    btTransform toPose = fromPose;
    toPose.setOrigin(from + ToBt(direction) * length);
    btVector3 lo, hi;
    // The bounds are taken with the rotation but at the origin, because rayTest uses them to widen
    // the ray into a swept box. A pose including the position would offset that box. A sphere of
    // radius 0.5 gives -0.5 to 0.5 on each axis.
    shape.getAabb(btTransform(fromPose.getBasis()), lo, hi);

    struct Collector : btBroadphaseRayCallback {
        PhysicsWorld::Impl* w;
        const QueryFilter* filter;
        const btConvexShape* shape;
        btTransform fromPose, toPose;
        Vector3 direction;
        float length;
        bool all;
        std::vector<RawHit>* out;
        RawHit best;
        bool found = false;
        bool process(const btBroadphaseProxy* proxy) override {
            auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
            ForEachCandidate(object, [&](ColliderState& s) {
                if (!w->Accepts(s, *filter)) return;
                NearestSweep sweep;
                // Unlike the ray test, each sweep covers the full path, so its fraction is always
                // a share of the whole length: 0.25 of 20 is a distance of 5.
                btCollisionWorld::objectQuerySingle(shape, fromPose, toPose, object, s.shape.get(), w->ShapeWorldPose(s),
                                                    sweep, 0.0f);
                if (!sweep.hit) return;
                RawHit hit;
                hit.collider = &s;
                hit.distance = sweep.m_closestHitFraction * length;
                // Colliders the shape already touches at its start are not reported.
                if (hit.distance <= 1e-4f) return;
                btVector3 n = sweep.normal.normalized();
                // The reported normal always faces against the motion. Moving along (1, 0, 0), a
                // normal of (0.6, 0.8, 0) is flipped to (-0.6, -0.8, 0).
                if (n.dot(ToBt(direction)) > 0.0f) n = -n;
                hit.normal = FromBt(n);
                hit.point = FromBt(sweep.point);
                // Bullet's index means a triangle only for a mesh; for other kinds the result is
                // -1.
                hit.triangle = s.kind == ColliderShape::Kind::Mesh ? sweep.triangle : -1;
                if (all) {
                    out->push_back(hit);
                } else if (!found || hit.distance < best.distance) {
                    best = hit;
                    found = true;
                }
            });
            return true;
        }
    } cb;
    cb.w = this;
    cb.filter = &filter;
    cb.shape = &shape;
    cb.fromPose = fromPose;
    cb.toPose = toPose;
    cb.direction = direction;
    cb.length = length;
    cb.all = all;
    cb.out = &out;
    SetupRay(cb, from, toPose.getOrigin());
    broadphase->rayTest(from, toPose.getOrigin(), cb, lo, hi);
    if (!all && cb.found) out.push_back(cb.best);
}

// Appends the colliders that touch the shape, each once per call. With any set, the search ends
// early after the first object that yields something, but that object may be a compound with
// several touching colliders, so out can still gain more than one.
void PhysicsWorld::Impl::OverlapQuery(btCollisionShape& shape, const btTransform& pose, const QueryFilter& filter,
                                      bool any, std::vector<Collider*>& out) {
    if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        SphereOverlapQuery(pose.getOrigin(), static_cast<btSphereShape&>(shape).getRadius(), filter, any, out);
        return;
    }
    // The probe is a temporary on the stack and is never added to the world; contactTest needs
    // only its shape and pose.
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(pose);

    struct Collector : btCollisionWorld::ContactResultCallback {
        PhysicsWorld::Impl* w;
        const QueryFilter* filter;
        const btCollisionObject* probe;
        std::vector<ColliderState*> found;
        bool any = false;
        // Replaces Bullet's default group and mask test, so the query filter alone decides. One
        // accepted collider is enough to let a compound through, which is why addSingleResult
        // checks the touched collider again.
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            if (any && !found.empty()) return false;
            auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
            if (object == probe) return false;
            bool accepted = false;
            ForEachCandidate(object, [&](ColliderState& s) { accepted = accepted || w->Accepts(s, *filter); });
            return accepted;
        }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                                 const btCollisionObjectWrapper* w1, int, int) override {
            // Bullet also reports contact points for shapes that are close but apart. A gap of
            // 0.02 is dropped here, while a distance of -0.01, a penetration, counts.
            if (cp.getDistance() > 1e-4f) return 0;
            // Bullet may hand over the pair in either order, so the side that is not the probe is
            // looked up.
            const btCollisionObjectWrapper* other = w0->getCollisionObject() == probe ? w1 : w0;
            ColliderState* s = ResolveCollider(other);
            if (!s || !w->Accepts(*s, *filter)) return 0;
            // A pair can produce several contact points; the search keeps a collider from being
            // listed more than once.
            if (std::find(found.begin(), found.end(), s) == found.end()) found.push_back(s);
            return 0;
        }
    } cb;
    cb.w = this;
    cb.filter = &filter;
    cb.probe = &probe;
    cb.any = any;
    world->contactTest(&probe, cb);
    for (ColliderState* s : cb.found) out.push_back(s->collider);
}

void PhysicsWorld::Impl::SphereOverlapQuery(const btVector3& centre, float radius, const QueryFilter& filter, bool any,
                                            std::vector<Collider*>& out) {
    // A sphere against boxes, spheres and capsules is a closest-point test of their placed
    // shapes; only the objects holding a mesh go through Bullet's collision test. The
    // broadphase gives the candidates in the order Bullet's own overlap test meets them.
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), centre));
    const Vector3 c = FromBt(centre);
    // The same slack of 1e-4 that the contact test allows, so both routes agree on what touching
    // means: a radius of 0.5 reaches 0.5001.
    const float reach = radius + 1e-4f;

    struct Contacts : btCollisionWorld::ContactResultCallback {
        PhysicsWorld::Impl* w;
        const QueryFilter* filter;
        const btCollisionObject* probe;
        // Points at the list in Candidates, so mesh contacts and closest-point results share one
        // order and one duplicate check, and the early exit for any sees both.
        std::vector<ColliderState*>* found;
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                                 const btCollisionObjectWrapper* w1, int, int) override {
            if (cp.getDistance() > 1e-4f) return 0;
            const btCollisionObjectWrapper* other = w0->getCollisionObject() == probe ? w1 : w0;
            ColliderState* s = ResolveCollider(other);
            if (!s || !w->Accepts(*s, *filter)) return 0;
            if (std::find(found->begin(), found->end(), s) == found->end()) found->push_back(s);
            return 0;
        }
    };
    struct Candidates : btBroadphaseAabbCallback {
        PhysicsWorld::Impl* w;
        const QueryFilter* filter;
        btCollisionObject* probe;
        Contacts* contacts;
        std::vector<ColliderState*> found;
        Vector3 centre;
        float reach = 0.0f;
        bool any = false;
        bool process(const btBroadphaseProxy* proxy) override {
            if (any && !found.empty()) return false;
            auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
            // A first pass picks the route for the whole object. A single accepted mesh sends a
            // compound through Bullet, its boxes and spheres included; running both routes on it
            // would do the same work twice.
            bool mesh = false, accepted = false;
            ForEachCandidate(object, [&](ColliderState& s) {
                if (!w->Accepts(s, *filter)) return;
                accepted = true;
                mesh = mesh || s.kind == ColliderShape::Kind::Mesh;
            });
            if (!accepted) return true;
            if (mesh) {
                // This tests the object as a whole, including colliders the filter rejects;
                // Contacts filters them out again.
                w->world->contactPairTest(probe, object, *contacts);
                return true;
            }
            ForEachCandidate(object, [&](ColliderState& s) {
                if (!w->Accepts(s, *filter)) return;
                const btTransform pose = w->ShapeWorldPose(s);
                PlacedShape placed = s.dims;
                placed.position = FromBt(pose.getOrigin());
                placed.rotation = FromBt(pose.getRotation());
                // Compares squares to spare a root. With a reach of 0.5001 (about 0.2501 squared),
                // a closest point 0.3 away gives 0.09 and overlaps, while one 0.6 away gives 0.36
                // and does not.
                if ((ShapeClosestPoint(placed, centre) - centre).sqrMagnitude() > reach * reach) return;
                if (std::find(found.begin(), found.end(), &s) == found.end()) found.push_back(&s);
            });
            return true;
        }
    } candidates;
    Contacts contacts;
    contacts.w = this;
    contacts.filter = &filter;
    contacts.probe = &probe;
    // Must be set before the broadphase test below, since a contact is written straight through
    // this pointer.
    contacts.found = &candidates.found;
    candidates.w = this;
    candidates.filter = &filter;
    candidates.probe = &probe;
    candidates.contacts = &contacts;
    candidates.centre = c;
    candidates.reach = reach;
    candidates.any = any;
    const btVector3 extent(radius, radius, radius);
    // The box around the sphere only gathers candidates; an object near one of its corners can
    // pass here and still fail the distance test.
    broadphase->aabbTest(centre - extent, centre + extent, candidates);
    for (ColliderState* s : candidates.found) out.push_back(s->collider);
}

} // namespace platform
