/*
 * Answers ray, sweep and overlap queries across the physics worlds held by the module, and passes
 * contact filtering rules on to it. The public overloads funnel into a few kernels that check the
 * input, build a filter, bring the worlds up to date and let each world append to one shared list.
 * Helpers then sort that list, pick its nearest entry or copy it into the caller's buffer. Casts
 * and overlaps treat invalid input as finding nothing and raise no error.
 */
#include "platform/physics/physics.h"

#include <algorithm>
#include <cmath>

#include "platform/log/debug.h"
#include "platform/object/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_geometry.h"
#include "platform/physics/physics_module.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/world_impl.h"

namespace platform {

using namespace physics_detail;

namespace {

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool FiniteRotation(const Quaternion& q) {
    // The length needn't be 1, since the box queries normalise afterwards, but it must not be near
    // zero: (0, 0, 0, 2) passes and becomes the identity.
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w) &&
           Quaternion::Dot(q, q) > 1e-12f;
}
// Compares the squared length, so a direction has to be longer than about 1e-6. It needn't be a
// unit vector; the kernels normalise it.
bool ValidDirection(const Vector3& d) { return Finite(d) && d.sqrMagnitude() > 1e-12f; }
// Infinity passes, which allows an unbounded query; NaN and negative values fail.
bool ValidDistance(float d) { return !std::isnan(d) && d >= 0.0f; }
// Unlike a distance, a radius must be finite. Zero is accepted, and each caller decides what shape
// stands in for it.
bool ValidSize(float r) { return std::isfinite(r) && r >= 0.0f; }

QueryFilter MakeFilter(int layerMask, QueryTriggerInteraction triggers) {
    QueryFilter f;
    f.layerMask = layerMask;
    // Collide overrides the global setting, while UseGlobal reads it at the moment of the call, so
    // a change applies from the next query.
    f.hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                    (triggers == QueryTriggerInteraction::UseGlobal && Physics::queriesHitTriggers);
    return f;
}

// Kernels take the world list from here because it syncs each world first; otherwise a query could
// see outdated colliders. With autoSyncTransforms off only SyncPending runs, and a full sync is
// left to Physics::SyncTransforms. The result refers to the module's own list, so that list must
// not change while a caller loops over it.
const std::vector<PhysicsWorld*>& Worlds() {
    PhysicsModule& module = PhysicsModule::Instance();
    for (PhysicsWorld* w : module.worlds()) {
        if (Physics::autoSyncTransforms) w->Sync();
        else w->SyncPending();
    }
    return module.worlds();
}

void SortByDistance(std::vector<RawHit>& hits) {
    // The stable sort keeps hits at equal distance in the order they were reported.
    std::stable_sort(hits.begin(), hits.end(), [](const RawHit& a, const RawHit& b) { return a.distance < b.distance; });
}

// Needed even after a nearest-only query, because several worlds can add to the list: hits at 4
// and 2.5 give the one at 2.5. With no hits, `out` keeps its old value; it may also be null when
// only the answer matters.
bool Nearest(std::vector<RawHit>& hits, RaycastHit* out) {
    if (hits.empty()) return false;
    auto best = std::min_element(hits.begin(), hits.end(),
                                 [](const RawHit& a, const RawHit& b) { return a.distance < b.distance; });
    if (out) *out = MakeHit(*best);
    return true;
}

std::vector<RaycastHit> ToHits(std::vector<RawHit>& raw) {
    // Sorts the caller's list in place before converting it, so the result runs from nearest to
    // farthest.
    SortByDistance(raw);
    std::vector<RaycastHit> out;
    out.reserve(raw.size());
    for (const RawHit& r : raw) out.push_back(MakeHit(r));
    return out;
}

int Fill(std::vector<RawHit>& raw, std::span<RaycastHit> results) {
    // Sorting before the cut makes a short buffer receive the nearest hits: distances 5, 1 and 3
    // with two slots give 1 and 3, and the return value is 2.
    SortByDistance(raw);
    const size_t n = std::min(raw.size(), results.size());
    // Slots past n keep what they held, so callers must read only the returned count.
    for (size_t i = 0; i < n; ++i) results[i] = MakeHit(raw[i]);
    return static_cast<int>(n);
}

// ---------------------------------------------------------------- the query kernels

bool Rays(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
          QueryTriggerInteraction triggers, bool all, std::vector<RawHit>& out) {
    // Checked before Worlds(), so a rejected ray costs no sync and adds nothing to `out`.
    if (!Finite(origin) || !ValidDirection(direction) || !ValidDistance(maxDistance)) return false;
    const QueryFilter filter = MakeFilter(layerMask, triggers);
    // A unit direction makes maxDistance a length in world units: direction (0, 0, 10) with
    // maxDistance 5 reaches 5 units, not 50.
    const Vector3 dir = direction.normalized();
    for (PhysicsWorld* w : Worlds()) w->impl().RayQuery(origin, dir, maxDistance, filter, all, out);
    // Looks at the whole list and not just at what this call added, so `out` has to start empty.
    return !out.empty();
}

bool Sweeps(const btConvexShape& shape, const btTransform& from, const Vector3& direction, float maxDistance,
            int layerMask, QueryTriggerInteraction triggers, bool all, std::vector<RawHit>& out) {
    // The starting pose isn't checked here; the sphere, capsule and box sweeps validate their
    // points and rotation before they build it.
    if (!ValidDirection(direction) || !ValidDistance(maxDistance)) return false;
    const QueryFilter filter = MakeFilter(layerMask, triggers);
    const Vector3 dir = direction.normalized();
    for (PhysicsWorld* w : Worlds()) w->impl().SweepQuery(shape, from, dir, maxDistance, filter, all, out);
    return !out.empty();
}

void Overlaps(btCollisionShape& shape, const btTransform& pose, int layerMask, QueryTriggerInteraction triggers,
              bool any, std::vector<Collider*>& out) {
    const QueryFilter filter = MakeFilter(layerMask, triggers);
    for (PhysicsWorld* w : Worlds()) {
        w->impl().OverlapQuery(shape, pose, filter, any, out);
        // One collider settles a yes/no question, so the remaining worlds are skipped. With `any`
        // set the list is therefore not a full result.
        if (any && !out.empty()) return;
    }
}

// A capsule between two cap centres.
struct CapsuleProbe {
    std::unique_ptr<btConvexShape> shape;
    btTransform pose;
    CapsuleProbe(const Vector3& p0, const Vector3& p1, float radius) {
        const Vector3 axis = p1 - p0;
        const float length = axis.magnitude();
        // Bullet's capsule lies along its local y axis, so up is turned onto the segment. When the
        // two points nearly coincide there is no usable direction, and the identity serves because
        // the shape is then almost a sphere.
        const Quaternion rot = length > 1e-6f ? Quaternion::FromToRotation(Vector3::up, axis / length) : Quaternion::identity;
        // Bullet takes the distance between the cap centres, not the full height: points 1 apart
        // with radius 0.5 make a capsule 2 long overall. The lower bound on the radius keeps a
        // zero radius from giving a shape without thickness.
        shape = std::make_unique<btCapsuleShape>(std::max(radius, 1e-4f), length);
        // The shape is centred on its own origin, hence the midpoint of the segment.
        pose = PoseOf((p0 + p1) * 0.5f, rot);
    }
};

std::unique_ptr<btBoxShape> BoxProbe(const Vector3& halfExtents) {
    // Negative extents count as their absolute value, and a flat side is widened to 1e-4, so (1,
    // 0, -2) becomes (1, 0.0001, 2).
    const Vector3 h(std::max(std::fabs(halfExtents.x), 1e-4f), std::max(std::fabs(halfExtents.y), 1e-4f),
                    std::max(std::fabs(halfExtents.z), 1e-4f));
    auto box = std::make_unique<btBoxShape>(ToBt(h));
    // Keeps the collision margin well inside even a very thin box. A smallest half extent of 0.5
    // gives 0.001, while 0.0001 gives 0.000025; the switch is at 0.004.
    box->setMargin(std::min(0.001f, 0.25f * std::min({h.x, h.y, h.z})));
    return box;
}

bool SphereSweep(const Vector3& origin, float radius, const Vector3& direction, float maxDistance, int layerMask,
                 QueryTriggerInteraction triggers, bool all, std::vector<RawHit>& out) {
    if (!Finite(origin) || !ValidSize(radius)) return false;
    // A sphere without size sweeps out a line, so the ray query answers it exactly.
    if (radius == 0.0f) return Rays(origin, direction, maxDistance, layerMask, triggers, all, out);
    btSphereShape sphere(radius);
    return Sweeps(sphere, PoseOf(origin, Quaternion::identity), direction, maxDistance, layerMask, triggers, all, out);
}

bool CapsuleSweep(const Vector3& p1, const Vector3& p2, float radius, const Vector3& direction, float maxDistance,
                  int layerMask, QueryTriggerInteraction triggers, bool all, std::vector<RawHit>& out) {
    if (!Finite(p1) || !Finite(p2) || !ValidSize(radius)) return false;
    // A zero radius isn't turned into a ray here, since the segment between the points still has
    // length; the probe gives it a small thickness instead.
    CapsuleProbe probe(p1, p2, radius);
    return Sweeps(*probe.shape, probe.pose, direction, maxDistance, layerMask, triggers, all, out);
}

bool BoxSweep(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation,
              const Vector3& direction, float maxDistance, int layerMask, QueryTriggerInteraction triggers, bool all,
              std::vector<RawHit>& out) {
    // Only finiteness is asked of the extents, because BoxProbe copes with negative and zero ones.
    if (!Finite(center) || !Finite(halfExtents) || !FiniteRotation(orientation)) return false;
    auto box = BoxProbe(halfExtents);
    // Normalising is possible here because FiniteRotation has ruled out a near-zero quaternion.
    return Sweeps(*box, PoseOf(center, orientation.normalized()), direction, maxDistance, layerMask, triggers, all, out);
}

std::vector<Collider*> SphereOverlap(const Vector3& position, float radius, int layerMask,
                                     QueryTriggerInteraction triggers, bool any) {
    std::vector<Collider*> out;
    // The empty list makes the Check functions answer false for invalid input.
    if (!Finite(position) || !ValidSize(radius)) return out;
    // With no direction to fall back on a ray, a zero radius becomes a tiny ball that tests the
    // point itself.
    btSphereShape sphere(std::max(radius, 1e-4f));
    Overlaps(sphere, PoseOf(position, Quaternion::identity), layerMask, triggers, any, out);
    return out;
}

std::vector<Collider*> BoxOverlap(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation,
                                  int layerMask, QueryTriggerInteraction triggers, bool any) {
    std::vector<Collider*> out;
    if (!Finite(center) || !Finite(halfExtents) || !FiniteRotation(orientation)) return out;
    auto box = BoxProbe(halfExtents);
    Overlaps(*box, PoseOf(center, orientation.normalized()), layerMask, triggers, any, out);
    return out;
}

std::vector<Collider*> CapsuleOverlap(const Vector3& p0, const Vector3& p1, float radius, int layerMask,
                                      QueryTriggerInteraction triggers, bool any) {
    std::vector<Collider*> out;
    if (!Finite(p0) || !Finite(p1) || !ValidSize(radius)) return out;
    // The probe owns the shape, so it has to outlive the Overlaps call below.
    CapsuleProbe probe(p0, p1, radius);
    Overlaps(*probe.shape, probe.pose, layerMask, triggers, any, out);
    return out;
}

int FillColliders(const std::vector<Collider*>& found, std::span<Collider*> results) {
    // Colliders have no distance to sort by, so the first ones found are kept. Five found with
    // three slots return 3, which means a full buffer may have left some out.
    const size_t n = std::min(found.size(), results.size());
    std::copy_n(found.begin(), n, results.begin());
    return static_cast<int>(n);
}

} // namespace

// Does the full sync on request, for code that moves objects while autoSyncTransforms is off and
// then queries in the same frame.
void Physics::SyncTransforms() { PhysicsModule::Instance().SyncAll(); }

// ---------------------------------------------------------------- rays

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    std::vector<RawHit> raw;
    // Whether the list is empty is the whole answer, so no hit is converted.
    return Rays(origin, direction, maxDistance, layerMask, triggers, false, raw);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hitInfo, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    std::vector<RawHit> raw;
    // The return value can be ignored: Nearest draws the same conclusion from the list and leaves
    // hitInfo alone on a miss.
    Rays(origin, direction, maxDistance, layerMask, triggers, false, raw);
    return Nearest(raw, &hitInfo);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    return Raycast(ray.origin, ray.direction, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return Raycast(ray.origin, ray.direction, hitInfo, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction triggers) {
    std::vector<RawHit> raw;
    Rays(origin, direction, maxDistance, layerMask, triggers, true, raw);
    return ToHits(raw);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    return RaycastAll(ray.origin, ray.direction, maxDistance, layerMask, triggers);
}

int Physics::RaycastNonAlloc(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> results,
                             float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    std::vector<RawHit> raw;
    // Hits are gathered in a local list first; the span limits only how many are handed back, not
    // how many are searched for.
    Rays(origin, direction, maxDistance, layerMask, triggers, true, raw);
    return Fill(raw, results);
}

int Physics::RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance, int layerMask,
                             QueryTriggerInteraction triggers) {
    return RaycastNonAlloc(ray.origin, ray.direction, results, maxDistance, layerMask, triggers);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, int layerMask, QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Linecast(start, end, hit, layerMask, triggers);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hitInfo, int layerMask,
                       QueryTriggerInteraction triggers) {
    if (!Finite(start) || !Finite(end)) return false;
    const Vector3 d = end - start;
    const float length = d.magnitude();
    // Equal points have no direction, and dividing by the length below would be a division by
    // zero. Such a line hits nothing.
    if (length <= 0.0f) return false;
    // The length doubles as the maximum distance, so nothing beyond `end` is reported: from (0, 0,
    // 0) to (0, 0, 4) the ray runs along (0, 0, 1) for 4 units.
    return Raycast(start, d / length, hitInfo, length, layerMask, triggers);
}

// ---------------------------------------------------------------- sweeps

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hitInfo,
                         float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    std::vector<RawHit> raw;
    // A radius of 0 gives the same result as Raycast with the same arguments.
    SphereSweep(origin, radius, direction, maxDistance, layerMask, triggers, false, raw);
    return Nearest(raw, &hitInfo);
}

bool Physics::SphereCast(const Ray& ray, float radius, float maxDistance, int layerMask,
                         QueryTriggerInteraction triggers) {
    RaycastHit hit;
    // The hit is filled in and dropped, since this overload only reports whether there was one.
    return SphereCast(ray.origin, radius, ray.direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hitInfo, float maxDistance, int layerMask,
                         QueryTriggerInteraction triggers) {
    return SphereCast(ray.origin, radius, ray.direction, hitInfo, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                               float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    std::vector<RawHit> raw;
    SphereSweep(origin, radius, direction, maxDistance, layerMask, triggers, true, raw);
    return ToHits(raw);
}

std::vector<RaycastHit> Physics::SphereCastAll(const Ray& ray, float radius, float maxDistance, int layerMask,
                                               QueryTriggerInteraction triggers) {
    return SphereCastAll(ray.origin, radius, ray.direction, maxDistance, layerMask, triggers);
}

int Physics::SphereCastNonAlloc(const Vector3& origin, float radius, const Vector3& direction,
                                std::span<RaycastHit> results, float maxDistance, int layerMask,
                                QueryTriggerInteraction triggers) {
    std::vector<RawHit> raw;
    // Asks for all hits, as the nearest ones can be chosen for the buffer only when the full list
    // is known.
    SphereSweep(origin, radius, direction, maxDistance, layerMask, triggers, true, raw);
    return Fill(raw, results);
}

bool Physics::CapsuleCast(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                          float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return CapsuleCast(point1, point2, radius, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::CapsuleCast(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                          RaycastHit& hitInfo, float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    std::vector<RawHit> raw;
    // The points are the centres of the caps, so the capsule reaches one radius beyond each of
    // them.
    CapsuleSweep(point1, point2, radius, direction, maxDistance, layerMask, triggers, false, raw);
    return Nearest(raw, &hitInfo);
}

std::vector<RaycastHit> Physics::CapsuleCastAll(const Vector3& point1, const Vector3& point2, float radius,
                                                const Vector3& direction, float maxDistance, int layerMask,
                                                QueryTriggerInteraction triggers) {
    std::vector<RawHit> raw;
    CapsuleSweep(point1, point2, radius, direction, maxDistance, layerMask, triggers, true, raw);
    return ToHits(raw);
}

bool Physics::BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction, RaycastHit& hitInfo,
                      const Quaternion& orientation, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    std::vector<RawHit> raw;
    // The orientation turns the box only; the direction is taken in world space as given.
    BoxSweep(center, halfExtents, orientation, direction, maxDistance, layerMask, triggers, false, raw);
    return Nearest(raw, &hitInfo);
}

std::vector<RaycastHit> Physics::BoxCastAll(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                                            const Quaternion& orientation, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    std::vector<RawHit> raw;
    BoxSweep(center, halfExtents, orientation, direction, maxDistance, layerMask, triggers, true, raw);
    return ToHits(raw);
}

// ---------------------------------------------------------------- overlaps

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    return SphereOverlap(position, radius, layerMask, triggers, false);
}

int Physics::OverlapSphereNonAlloc(const Vector3& position, float radius, std::span<Collider*> results, int layerMask,
                                   QueryTriggerInteraction triggers) {
    // The complete overlap is collected before it is cut to the size of the span.
    return FillColliders(SphereOverlap(position, radius, layerMask, triggers, false), results);
}

std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation, int layerMask,
                                           QueryTriggerInteraction triggers) {
    return BoxOverlap(center, halfExtents, orientation, layerMask, triggers, false);
}

int Physics::OverlapBoxNonAlloc(const Vector3& center, const Vector3& halfExtents, std::span<Collider*> results,
                                const Quaternion& orientation, int layerMask, QueryTriggerInteraction triggers) {
    return FillColliders(BoxOverlap(center, halfExtents, orientation, layerMask, triggers, false), results);
}

std::vector<Collider*> Physics::OverlapCapsule(const Vector3& point0, const Vector3& point1, float radius,
                                               int layerMask, QueryTriggerInteraction triggers) {
    return CapsuleOverlap(point0, point1, radius, layerMask, triggers, false);
}

int Physics::OverlapCapsuleNonAlloc(const Vector3& point0, const Vector3& point1, float radius,
                                    std::span<Collider*> results, int layerMask, QueryTriggerInteraction triggers) {
    return FillColliders(CapsuleOverlap(point0, point1, radius, layerMask, triggers, false), results);
}

bool Physics::CheckSphere(const Vector3& position, float radius, int layerMask, QueryTriggerInteraction triggers) {
    // Passing true for `any` lets the search end at the first world that reports a collider.
    return !SphereOverlap(position, radius, layerMask, triggers, true).empty();
}

bool Physics::CheckCapsule(const Vector3& start, const Vector3& end, float radius, int layerMask,
                           QueryTriggerInteraction triggers) {
    return !CapsuleOverlap(start, end, radius, layerMask, triggers, true).empty();
}

bool Physics::CheckBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation, int layerMask,
                       QueryTriggerInteraction triggers) {
    return !BoxOverlap(center, halfExtents, orientation, layerMask, triggers, true).empty();
}

Vector3 Physics::ClosestPoint(const Vector3& point, const Collider* collider, const Vector3& position,
                              const Quaternion& rotation) {
    // Without a collider the point itself is returned, which looks the same as a point inside the
    // shape.
    if (!collider) return point;
    // The pose comes from the arguments and only the scale from the collider's transform, so a
    // collider can be tested at a place where it isn't. Its enabled state isn't consulted.
    const PlacedShape shape =
        Place(collider->DescribeShape(), position, rotation.normalized(), collider->transform()->lossyScale());
    return ShapeClosestPoint(shape, point);
}

// ---------------------------------------------------------------- contact filtering

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    // Both layers are checked before anything is stored, so a bad pair leaves the existing rules
    // unchanged.
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) {
        Debug::LogError("layer numbers must be between 0 and 31");
        return;
    }
    // The module records which layers collide, the opposite of what the caller passes, hence the
    // negation here and in GetIgnoreLayerCollision.
    PhysicsModule::Instance().SetLayersCollide(layer1, layer2, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    return !PhysicsModule::Instance().LayersCollide(layer1, layer2);
}

void Physics::IgnoreCollision(const Collider* collider1, const Collider* collider2, bool ignore) {
    if (!collider1 || !collider2) return;
    // The rule is kept by the module for the pair, not by either collider; Collider::OnDestroy
    // tells the module to forget a collider that goes away.
    PhysicsModule::Instance().SetIgnored(*collider1, *collider2, ignore);
}

bool Physics::GetIgnoreCollision(const Collider* collider1, const Collider* collider2) {
    // A missing collider reads as a pair that isn't ignored.
    if (!collider1 || !collider2) return false;
    return PhysicsModule::Instance().Ignored(*collider1, *collider2);
}

} // namespace platform
