#pragma once
#include <cstdint>
#include <memory>

#include "platform/math/bounds.h"
#include "platform/math/quaternion.h"
#include "platform/math/ray.h"
#include "platform/math/vector3.h"
#include "platform/object/component.h"
#include "platform/physics/collision_mesh.h"
#include "platform/physics/physic_material.h"
#include "platform/physics/raycast_hit.h"
#include "platform/physics/world_link.h"

namespace platform {

class Rigidbody;
namespace physics_detail {
struct ColliderState;
}

// The geometry of a collider in its object's local space (before the object's scale).
struct ColliderShape {
    enum class Kind { None, Box, Sphere, Capsule, Mesh };
    Kind kind = Kind::None;
    Vector3 center;
    Vector3 size;                 // box: full size
    float radius = 0.0f;          // sphere, capsule
    float height = 0.0f;          // capsule: full height including both caps
    int direction = 1;            // capsule axis: 0 x, 1 y, 2 z
    std::shared_ptr<const CollisionMesh> mesh;
    bool convex = false;
};

// The base of every collider. A collider joins its scene's physics world while it is
// enabled and its object is active. Colliders under a Rigidbody (on its object or on child
// objects without a body of their own) move with that body and together form its shape;
// the others are static. Triggers take part in no contact but report overlaps
// (OnTriggerEnter/Stay/Exit) with colliders when one of the two has a body.
//
// Contact and trigger messages go, after each step, to every component of the collider's
// object and of its body's object (when that is another one), disabled behaviours
// included, while the object is active. When a collider leaves the world (disabled,
// deactivated, destroyed) the pairs it was in end at once with their exit messages; a
// scene being unloaded sends none.
//
// Properties with side effects use x() / set_x(); a collider's size, centre, trigger flag
// and material may all change at run time and take effect at the next step or query.
class Collider : public Component {
public:
    Collider() = default;
    Collider(const Collider& other) = default;
    ~Collider() override;

    // A collider can be switched off on its own (it then leaves the world).
    bool enabled() const { return Component::IsEnabled(); }
    void set_enabled(bool value);
    bool IsEnabled() const override { return Component::IsEnabled(); }

    bool isTrigger() const { return isTrigger_; }
    void set_isTrigger(bool value);

    // The surface values; none means the default (friction 0.6, bounciness 0). `material`
    // is the same shared material (the engine does not make per-collider copies).
    PhysicMaterial* sharedMaterial() const { return material_.get(); }
    void set_sharedMaterial(PhysicMaterial* material) { material_ = material; }
    PhysicMaterial* material() const { return sharedMaterial(); }
    void set_material(PhysicMaterial* material) { set_sharedMaterial(material); }

    // The body this collider moves with: the nearest Rigidbody on its object or a parent.
    Rigidbody* attachedRigidbody() const;

    // World-space axis-aligned bounds; empty (zero) while the collider is disabled or inactive.
    Bounds bounds() const;
    // The point of the collider nearest to `position` (the position itself when inside).
    Vector3 ClosestPoint(const Vector3& position) const;
    Vector3 ClosestPointOnBounds(const Vector3& position) const;
    // A ray against this collider only (a ray starting inside does not hit it).
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

    // The geometry the world builds this collider from.
    virtual ColliderShape DescribeShape() const = 0;
    // Changes whenever the geometry changes (the world rebuilds the shape).
    uint32_t shapeVersion() const { return shapeVersion_; }

    // lifecycle: join and leave the world
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // Subclasses call it when their geometry changes.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    friend class PhysicsTesting;
    bool isTrigger_ = false;
    Ref<PhysicMaterial> material_;
    uint32_t shapeVersion_ = 0;
    WorldLink<physics_detail::ColliderState> state_;
    // The state kept in the world while the object is parked in a pool (state_ is then none).
    WorldLink<physics_detail::ColliderState> parked_;
};

} // namespace platform
