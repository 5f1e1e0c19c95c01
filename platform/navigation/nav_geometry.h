#pragma once
#include <vector>

#include "platform/math/matrix4x4.h"
#include "platform/math/vector3.h"

namespace platform {

// Triangles in world space, each with a navigation area, gathered to bake a mesh.
// Triangles face up when their corners run clockwise seen from above (a triangle facing
// down is never walkable). An area of -1 means "the area of the source that supplied it".
struct NavGeometry {
    std::vector<Vector3> vertices;
    std::vector<int> indices;   // three per triangle
    std::vector<int> areas;     // one per triangle

    int triangleCount() const { return static_cast<int>(indices.size() / 3); }
    bool empty() const { return indices.empty(); }

    void AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, int area = -1);
    // A box of `size` around `center`, both in the space `localToWorld` maps from.
    void AddBox(const Matrix4x4& localToWorld, const Vector3& center, const Vector3& size, int area = -1);
    // Triangles given by local vertices and index triples; out-of-range triples are skipped.
    void AddMesh(const Matrix4x4& localToWorld, const std::vector<Vector3>& localVertices,
                 const std::vector<int>& triangles, int area = -1);
    // Gives every triangle without an area (-1) this area.
    void FillArea(int area, int fromTriangle = 0);
};

} // namespace platform
