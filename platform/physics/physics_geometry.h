#pragma once
// Exact geometry of collider shapes placed in the world: bounds, closest points and ray
// tests, used by the colliders themselves and by the world's queries.
#include "platform/math/bounds.h"
#include "platform/math/matrix4x4.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"
#include "platform/physics/collider.h"

namespace platform::physics_detail {

struct PlacedShape {
    ColliderShape::Kind kind = ColliderShape::Kind::None;
    Vector3 position;                      // world centre
    Quaternion rotation = Quaternion::identity;
    Vector3 halfExtents;                   // box
    float radius = 0.0f;                   // sphere, capsule
    float halfSegment = 0.0f;              // capsule: half the distance between the cap centres
    int axis = 1;                          // capsule
    const CollisionMesh* mesh = nullptr;   // mesh: local vertices and their placement
    Matrix4x4 meshToWorld = Matrix4x4::identity;
    bool convex = false;

    Vector3 CapsuleAxis() const;
};

PlacedShape Place(const ColliderShape& shape, const Vector3& position, const Quaternion& rotation,
                  const Vector3& lossyScale);
PlacedShape Place(const Collider& collider);

Bounds ShapeBounds(const PlacedShape& shape);
Vector3 ShapeClosestPoint(const PlacedShape& shape, const Vector3& point);
// A ray (unit direction) against the shape; false when it misses within maxDistance or
// starts inside a solid shape. Meshes are tested triangle by triangle (back faces only when
// hitBackfaces).
bool ShapeRaycast(const PlacedShape& shape, const Vector3& origin, const Vector3& direction, float maxDistance,
                  bool hitBackfaces, float& distance, Vector3& normal, int& triangle);

// Triangle helpers shared with the world's mesh queries.
Vector3 ClosestPointOnTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c);
bool RayTriangle(const Vector3& origin, const Vector3& direction, const Vector3& a, const Vector3& b,
                 const Vector3& c, bool hitBackfaces, float& t, Vector3& normal);

} // namespace platform::physics_detail
