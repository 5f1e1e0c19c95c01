/*
 * Keeps a mesh's vertices and triangle lists in step and builds the primitive shapes. Vertices
 * must go in before triangles: SetTriangles checks its indices against the current vertices, and
 * set_vertices empties a submesh that no longer fits. RecalculateNormals relies on both when it
 * looks up vertices without a check of its own. The primitives are gathered in a Builder, whose
 * Make passes the lists to a new Mesh in that order and then derives the normals.
 */
#include "platform/render/mesh.h"

#include <algorithm>
#include <cmath>

#include "platform/log/debug.h"
#include "platform/math/mathf.h"

namespace platform {

void Mesh::set_vertices(std::vector<Vector3> vertices) {
    vertices_ = std::move(vertices);
    const int count = vertexCount();
    for (auto& tris : submeshes_) {
        // One index out of reach empties the whole submesh: with 4 vertices left, {0, 1, 2, 2, 3,
        // 4} loses both triangles. Only the upper end is tested, since SetTriangles lets no
        // negative index in. The bounds and the per-vertex lists stay as they were.
        if (std::any_of(tris.begin(), tris.end(), [count](int i) { return i >= count; })) tris.clear();
    }
}

// Several submeshes are joined in submesh order. Handing that result back to set_triangles would
// put it all in submesh 0 while the other submeshes keep their own lists.
std::vector<int> Mesh::triangles() const {
    if (submeshes_.size() == 1) return submeshes_.front();
    std::vector<int> all;
    for (auto& tris : submeshes_) all.insert(all.end(), tris.begin(), tris.end());
    return all;
}

void Mesh::SetTriangles(const std::vector<int>& triangles, int submesh) {
    if (submesh < 0 || submesh >= subMeshCount()) {
        Debug::LogError("Failed setting triangles. Submesh index is out of bounds.");
        return;
    }
    if (triangles.size() % 3 != 0) {
        Debug::LogError("Failed setting triangles. The number of supplied triangle indices must be a multiple of 3.");
        return;
    }
    const int count = vertexCount();
    if (std::any_of(triangles.begin(), triangles.end(), [count](int i) { return i < 0 || i >= count; })) {
        Debug::LogError("Failed setting triangles. Some indices are referencing out of bounds vertices. IndexCount: " +
                        std::to_string(triangles.size()) + ", VertexCount: " + std::to_string(count));
        return;
    }
    // Reached only when the whole list has passed, so a rejected list leaves the old triangles and
    // bounds intact.
    submeshes_[static_cast<size_t>(submesh)] = triangles;
    RecalculateBounds();
}

std::vector<int> Mesh::GetTriangles(int submesh) const {
    if (submesh < 0 || submesh >= subMeshCount()) return {};
    return submeshes_[static_cast<size_t>(submesh)];
}

// At least one submesh stays, because set_triangles writes to submesh 0. Growing adds empty
// submeshes; shrinking drops the last ones with their triangles.
void Mesh::set_subMeshCount(int count) { submeshes_.resize(static_cast<size_t>(std::max(1, count))); }

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds = Bounds();
        return;
    }
    // Starting from a real vertex matters: starting from zero would stretch the box to the origin
    // for a mesh that lies away from it. Vertices count even when no triangle uses them.
    Vector3 lo = vertices_.front(), hi = vertices_.front();
    for (const Vector3& v : vertices_) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    bounds.SetMinMax(lo, hi);
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices_.size(), Vector3::zero);
    for (auto& tris : submeshes_) {
        for (size_t i = 0; i + 2 < tris.size(); i += 3) {
            const Vector3& a = vertices_[static_cast<size_t>(tris[i])];
            const Vector3& b = vertices_[static_cast<size_t>(tris[i + 1])];
            const Vector3& c = vertices_[static_cast<size_t>(tris[i + 2])];
            // Clockwise winding faces the viewer in a left-handed frame.
            const Vector3 n = Vector3::Cross(b - a, c - a);
            // The cross product is added at full length, which is twice the triangle's area, so
            // larger triangles weigh more at a shared vertex. The sums are brought to unit length
            // only after all submeshes are in.
            for (size_t k = 0; k < 3; ++k) normals[static_cast<size_t>(tris[i + k])] += n;
        }
    }
    for (Vector3& n : normals) n = n.normalized();
}

void Mesh::Clear(bool) {
    // The vertex layout is not modelled, so keeping it or not clears the same lists.
    vertices_.clear();
    // Back to the state of a new mesh: one empty submesh, not none. The name and isReadable are
    // kept.
    submeshes_.assign(1, std::vector<int>());
    normals.clear();
    tangents.clear();
    uv.clear();
    uv2.clear();
    colors.clear();
    bounds = Bounds();
}

namespace {

struct Builder {
    std::vector<Vector3> v;
    std::vector<Vector2> uv;
    std::vector<int> t;
    // Corners go round the edge, and a-c is the diagonal both triangles share. The second quad has
    // base 4 and adds {4, 5, 6, 4, 6, 7}. Each quad brings its own four vertices, so
    // RecalculateNormals does not smooth across the edges of a cube.
    void Quad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d) {
        const int base = static_cast<int>(v.size());
        v.insert(v.end(), {a, b, c, d});
        uv.insert(uv.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        t.insert(t.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    // Moves v and uv out, so a Builder is good for one mesh.
    std::shared_ptr<Mesh> Make(const char* name) {
        auto mesh = std::make_shared<Mesh>(name);
        mesh->set_vertices(std::move(v));
        mesh->uv = std::move(uv);
        mesh->set_triangles(t);
        mesh->RecalculateNormals();
        return mesh;
    }
};

// A sphere or, with `stretch` > 0, a capsule: the upper and lower halves of the sphere
// are moved apart by 2 × stretch.
std::shared_ptr<Mesh> Round(const char* name, float radius, float stretch, int rings, int segments) {
    Builder b;
    for (int r = 0; r <= rings; ++r) {
        const float phi = Mathf::PI * static_cast<float>(r) / static_cast<float>(rings);
        const float y = Mathf::Cos(phi) * radius;
        const float ring = Mathf::Sin(phi) * radius;
        // With 12 rings and a stretch of 0.5, rings 0 to 5 go up by 0.5, ring 6 stays at height 0
        // and rings 7 to 12 go down by 0.5. The poles of the capsule land at 1 and -1.
        const float offset = r * 2 < rings ? stretch : (r * 2 > rings ? -stretch : 0.0f);
        // The last column repeats the position of the first so that u can run from 0 to 1 without
        // wrapping back; hence a row holds segments + 1 vertices.
        for (int s = 0; s <= segments; ++s) {
            const float theta = 2.0f * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
            b.v.push_back({ring * Mathf::Sin(theta), y + offset, ring * Mathf::Cos(theta)});
            b.uv.push_back({static_cast<float>(s) / segments, 1.0f - static_cast<float>(r) / rings});
        }
    }
    const int row = segments + 1;
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            const int i = r * row + s;
            b.t.insert(b.t.end(), {i, i + 1, i + row, i + 1, i + row + 1, i + row});
        }
    return b.Make(name);
}

} // namespace

std::shared_ptr<Mesh> Mesh::Primitive(PrimitiveType type) {
    Builder b;
    switch (type) {
        case PrimitiveType::Cube: {
            const float h = 0.5f;
            b.Quad({-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h});   // front (-z)
            b.Quad({h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h});       // back (+z)
            b.Quad({-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h});   // left
            b.Quad({h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h});       // right
            b.Quad({-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h});       // top
            b.Quad({-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h});   // bottom
            return b.Make("Cube");
        }
        case PrimitiveType::Plane: {
            const int cells = 10;
            for (int z = 0; z <= cells; ++z)
                for (int x = 0; x <= cells; ++x) {
                    // 11 by 11 vertices, one unit apart, from -5 to 5 on both axes.
                    b.v.push_back({static_cast<float>(x) - 5.0f, 0.0f, static_cast<float>(z) - 5.0f});
                    b.uv.push_back({static_cast<float>(x) / cells, static_cast<float>(z) / cells});
                }
            const int row = cells + 1;
            for (int z = 0; z < cells; ++z)
                for (int x = 0; x < cells; ++x) {
                    // The first cell gives {0, 11, 12, 0, 12, 1}: a step of 11 leads to the next
                    // row in z.
                    const int i = z * row + x;
                    b.t.insert(b.t.end(), {i, i + row, i + row + 1, i, i + row + 1, i + 1});
                }
            return b.Make("Plane");
        }
        case PrimitiveType::Quad:
            b.Quad({-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0});
            return b.Make("Quad");
        case PrimitiveType::Sphere: return Round("Sphere", 0.5f, 0.0f, 12, 16);
        case PrimitiveType::Capsule: return Round("Capsule", 0.5f, 0.5f, 12, 16);
        case PrimitiveType::Cylinder: {
            const int segments = 16;
            for (int s = 0; s <= segments; ++s) {
                const float theta = 2.0f * Mathf::PI * static_cast<float>(s) / segments;
                const float x = 0.5f * Mathf::Sin(theta), z = 0.5f * Mathf::Cos(theta);
                b.v.push_back({x, -1.0f, z});
                b.v.push_back({x, 1.0f, z});
                b.uv.push_back({static_cast<float>(s) / segments, 0.0f});
                b.uv.push_back({static_cast<float>(s) / segments, 1.0f});
            }
            for (int s = 0; s < segments; ++s) {
                // Vertices alternate bottom, top along the side, so i is the lower and i + 1 the
                // upper one of column s, and i + 2 and i + 3 belong to the next column.
                const int i = s * 2;
                b.t.insert(b.t.end(), {i, i + 1, i + 3, i, i + 3, i + 2});
            }
            // caps
            const int top = static_cast<int>(b.v.size());
            b.v.push_back({0, 1.0f, 0});
            b.uv.push_back({0.5f, 0.5f});
            // The 17 columns take indices 0 to 33, which makes the cap centres 34 and 35. The caps
            // reuse the rim vertices of the side, so normals there blend cap and side.
            const int bottom = top + 1;
            b.v.push_back({0, -1.0f, 0});
            b.uv.push_back({0.5f, 0.5f});
            for (int s = 0; s < segments; ++s) {
                const int i = s * 2;
                b.t.insert(b.t.end(), {top, i + 3, i + 1, bottom, i, i + 2});
            }
            return b.Make("Cylinder");
        }
    }
    // A value outside the enumeration ends here with an unnamed, empty mesh.
    return std::make_shared<Mesh>();
}

} // namespace platform
