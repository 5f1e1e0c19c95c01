#pragma once
#include <vector>

#include "platform/math/vector3.h"

namespace platform {

// Triangles for a MeshCollider, in the collider object's local space: three vertex
// indices per triangle, clockwise seen from the front (the engine family's winding).
struct CollisionMesh {
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
};

} // namespace platform
