/*
 * Builds a flat elliptical ring as a band of quads between an outer and an inner edge. Create
 * makes the object and calls Generate, which finds or makes the mesh and passes it to GenerateInto
 * for filling. An existing mesh is rewritten in place, so whatever else shares it changes too.
 */
#include "camera_input/utils/ring_primitive.h"

#include "platform/render/render.h"

namespace game::utils {

void RingPrimitive::GenerateInto(Mesh& mesh, float radiusA, float radiusB, float thickness, int segments) {
    radiusA = Mathf::Clamp(radiusA, 0.0f, 100.0f);
    radiusB = Mathf::Clamp(radiusB, 0.0f, 100.0f);
    thickness = Mathf::Clamp(thickness, 0.0f, 100.0f);
    segments = Mathf::Clamp(segments, 3, 100);
    mesh.Clear();

    const int vertexCount = segments * 2;
    if (vertexCount > MaxVertices) {
        platform::Debug::LogError("Too much vertices!");
        return;
    }
    std::vector<Vector3> vertices(static_cast<size_t>(vertexCount));
    std::vector<Vector2> uv(static_cast<size_t>(vertexCount));
    std::vector<int> triangles;
    triangles.reserve(static_cast<size_t>(segments) * 6);
    // The outer texture coordinates stretch by the radii's ratio; a zero radius along z
    // would divide by zero, so it keeps the inner scale.
    const float outerK = radiusB > 0.0f ? radiusA / radiusB * 0.5f : 0.5f;
    // The inner edge runs on a circle of radius 0.5 about the texture's centre and so touches its
    // borders. Radii 2 and 1 give outerK 1, which puts the outer edge at -0.5 to 1.5.
    const float innerK = 0.5f;
    for (int i = 0; i < segments; ++i) {
        // Step 0 lies on +z and the angle turns toward +x: with 4 segments, step 1 is at (radiusA,
        // 0, 0).
        const float theta = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(segments);
        const float s = Mathf::Sin(theta);
        const float c = Mathf::Cos(theta);
        // Edges are interleaved: step i has its outer vertex at 2i and its inner one at 2i + 1.
        // The triangle indices below rely on this.
        const auto v = static_cast<size_t>(2 * i);
        vertices[v] = Vector3(radiusA * s, 0.0f, radiusB * c);
        vertices[v + 1] = Vector3((radiusA - thickness) * s, 0.0f, (radiusB - thickness) * c);
        uv[v] = Vector2(0.5f, 0.5f) + outerK * Vector2(s, c);
        uv[v + 1] = Vector2(0.5f, 0.5f) + innerK * Vector2(s, c);

        const int outer = 2 * i;
        // The last segment joins back to vertices 0 and 1, closing the ring without duplicates.
        // With 3 segments, i = 2 gives outer 4 and next 0, so triangles (5, 4, 1) and (4, 0, 1).
        const int next = i + 1 < segments ? outer + 2 : 0;
        triangles.insert(triangles.end(), {outer + 1, outer, next + 1, outer, next, next + 1});
    }
    mesh.set_vertices(std::move(vertices));
    mesh.uv = std::move(uv);
    // Normals point down in the object's own space; the half-turn in Create brings them up. A ring
    // filled through Generate alone does not get that turn.
    mesh.normals.assign(static_cast<size_t>(vertexCount), Vector3(0.0f, -1.0f, 0.0f));
    mesh.set_triangles(triangles);
    mesh.RecalculateBounds();
}

void RingPrimitive::Generate(GameObject* obj, float radiusA, float radiusB, float thickness, int segments) {
    if (!obj) return;
    auto* filter = obj->GetComponent<MeshFilter>();
    if (!filter) return;
    std::shared_ptr<Mesh> mesh = filter->sharedMesh();
    if (!mesh) {
        mesh = std::make_shared<Mesh>("DebugRing");
        filter->set_mesh(mesh);
    }
    GenerateInto(*mesh, radiusA, radiusB, thickness, segments);
}

GameObject* RingPrimitive::Create(float radiusA, float radiusB, float thickness, int segments, const Color& color) {
    GameObject* ring = GameObject::Create("DebugRing");
    auto* filter = ring->AddComponent<MeshFilter>();
    filter->set_mesh(std::make_shared<Mesh>("DebugRing"));
    auto* renderer = ring->AddComponent<MeshRenderer>();
    auto material = Material::Create("VertexLit");
    material->set_color(color);
    renderer->set_sharedMaterial(material);
    Generate(ring, radiusA, radiusB, thickness, segments);
    ring->transform()->Rotate(Vector3(180.0f, 0.0f, 0.0f));
    return ring;
}

} // namespace game::utils
