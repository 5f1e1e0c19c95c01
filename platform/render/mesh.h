#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/math/bounds.h"
#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/math/vector4.h"

namespace platform {

enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad };

// Geometry: vertices, triangles (three vertex indices each) and per-vertex data. Setting
// the triangles checks them against the vertices and recalculates the bounds, as the
// engine family does; setting the vertices keeps the triangles only while they still fit.
// normals, uv, colors and tangents are plain lists.
class Mesh {
public:
    Mesh() = default;
    explicit Mesh(std::string meshName) : name(std::move(meshName)) {}

    // The engine family's built-in primitives with their usual sizes (a 1 m cube, a
    // 10 m by 10 m plane of 10 by 10 cells, a 1 m quad, a sphere of radius 0.5, a capsule
    // and a cylinder 2 m tall).
    static std::shared_ptr<Mesh> Primitive(PrimitiveType type);

    std::string name;

    const std::vector<Vector3>& vertices() const { return vertices_; }
    void set_vertices(std::vector<Vector3> vertices);
    void SetVertices(std::vector<Vector3> vertices) { set_vertices(std::move(vertices)); }
    int vertexCount() const { return static_cast<int>(vertices_.size()); }

    // Submesh 0's triangles (all triangles with one submesh).
    std::vector<int> triangles() const;
    // Logs an error and keeps the old triangles when the list is not a multiple of 3 or
    // refers to a vertex that does not exist.
    void set_triangles(const std::vector<int>& triangles) { SetTriangles(triangles, 0); }
    void SetTriangles(const std::vector<int>& triangles, int submesh);
    std::vector<int> GetTriangles(int submesh) const;
    int subMeshCount() const { return static_cast<int>(submeshes_.size()); }
    void set_subMeshCount(int count);

    std::vector<Vector3> normals;
    std::vector<Vector4> tangents;
    std::vector<Vector2> uv;
    std::vector<Vector2> uv2;
    std::vector<Color> colors;

    Bounds bounds;
    void RecalculateBounds();
    void RecalculateNormals();
    void RecalculateTangents() { tangents.assign(vertices_.size(), Vector4(1.0f, 0.0f, 0.0f, 1.0f)); }
    void Clear(bool keepVertexLayout = true);
    void MarkDynamic() {}
    void UploadMeshData(bool markNoLongerReadable) { isReadable = !markNoLongerReadable; }
    bool isReadable = true;

private:
    std::vector<Vector3> vertices_;
    std::vector<std::vector<int>> submeshes_{std::vector<int>()};
};

} // namespace platform
