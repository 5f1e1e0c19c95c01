#pragma once
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/object/object.h"

namespace platform {

class Collider;
class Rigidbody;
class Transform;

// What a ray, sweep or line cast hit. `transform` is the body's transform when the
// collider belongs to a body, else the collider's own; `rigidbody` is none for a static
// collider. The references read as none once their objects are destroyed.
struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
    int triangleIndex = -1;                  // the mesh triangle hit, -1 for other shapes
    Vector3 barycentricCoordinate;
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody;
    Ref<Transform> transform;
};

} // namespace platform
