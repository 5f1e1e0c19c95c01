/*
 * Ties a collider to the physics world that holds it and answers geometry questions about that one
 * collider. Setters store the new value and mark the collider's state pending, leaving the world
 * to pick the change up later. Enabling adds the collider to its world; disabling parks it when
 * its object is covered by parking, and otherwise removes it. The geometry queries place the shape
 * through physics_detail::Place and don't read state_.
 */
#include "platform/physics/collider.h"

#include <cmath>

#include "platform/frame/engine.h"
#include "platform/object/game_object.h"
#include "platform/object/transform.h"
#include "platform/physics/bullet_state.h"
#include "platform/physics/world_impl.h"
#include "platform/physics/physics_geometry.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_module.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace platform {

Collider::~Collider() {
    // Only when an object goes without being disabled first (its scene is being freed).
    if (auto* s = state_.get()) s->world->Remove(*this, false);
    else if (auto* parked = parked_.get()) parked->world->DropParked(*this);
}

void Collider::set_enabled(bool value) { Engine::Instance().SetComponentEnabled(this, value); }

void Collider::set_isTrigger(bool value) {
    if (value == isTrigger_) return;
    isTrigger_ = value;
    // Without a state there is nothing to mark; the stored flag is enough.
    if (auto* s = state_.get()) s->world->impl().MarkPending(*s);
}

void Collider::ShapeChanged() {
    // Counted even while the collider has no state, so a change made while it is disabled still
    // shows as a new version.
    ++shapeVersion_;
    if (auto* s = state_.get()) s->world->impl().MarkPending(*s);
}

Rigidbody* Collider::attachedRigidbody() const { return gameObject() ? GetComponentInParent<Rigidbody>() : nullptr; }

Bounds Collider::bounds() const {
    if (!gameObject() || !gameObject()->activeInHierarchy() || !enabled()) return Bounds();
    return physics_detail::ShapeBounds(physics_detail::Place(*this));
}

Vector3 Collider::ClosestPoint(const Vector3& position) const {
    return physics_detail::ShapeClosestPoint(physics_detail::Place(*this), position);
}

Vector3 Collider::ClosestPointOnBounds(const Vector3& position) const { return bounds().ClosestPoint(position); }

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    const Vector3 o = ray.origin, d = ray.direction;
    if (!std::isfinite(o.x) || !std::isfinite(o.y) || !std::isfinite(o.z)) return false;
    // The length must be at least about 1e-6 to be normalised below. An infinite maxDistance
    // passes the next check.
    if (!std::isfinite(d.x) || !std::isfinite(d.y) || !std::isfinite(d.z) || d.sqrMagnitude() < 1e-12f) return false;
    if (std::isnan(maxDistance) || maxDistance < 0.0f) return false;
    if (!enabled() || !gameObject()->activeInHierarchy()) return false;
    float distance;
    Vector3 normal;
    int triangle;
    if (!physics_detail::ShapeRaycast(physics_detail::Place(*this), o, d.normalized(), maxDistance,
                                      Physics::queriesHitBackfaces, distance, normal, triangle))
        return false;
    // Written only once the ray has hit, so a miss leaves the caller's value alone.
    hit = RaycastHit{};
    hit.point = o + d.normalized() * distance;
    hit.normal = normal;
    hit.distance = distance;
    hit.triangleIndex = triangle;
    hit.collider = const_cast<Collider*>(this);
    Rigidbody* rb = attachedRigidbody();
    hit.rigidbody = rb;
    hit.transform = rb ? rb->transform() : transform();
    return true;
}

void Collider::OnEnable() { PhysicsWorld::Of(*this).Add(*this); }

void Collider::OnDisable() {
    auto* s = state_.get();
    if (!s) return;
    // A refused Park falls through to full removal.
    if (PhysicsParking::Covers(*gameObject()) && s->world->Park(*this)) return;
    s->world->Remove(*this);
}

void Collider::OnDestroy() {
    if (auto* s = state_.get()) s->world->Remove(*this);
    else if (auto* parked = parked_.get()) parked->world->DropParked(*this);
    // Runs whether the collider was in a world, parked or neither.
    PhysicsModule::Instance().Forget(*this);
}

} // namespace platform
