/*
 * Collects triangles from several sources into one shared set of vertices, indices and areas. Each
 * add method notes the current vertex count first and offsets its indices by it, so earlier
 * triangles stay valid. Every triangle adds three indices and one area, and FillArea later labels
 * those still without one.
 */
#include "platform/navigation/nav_geometry.h"

namespace platform {

void NavGeometry::AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, int area) {
    // Must be read before the vertices are appended, or the indices would point past them.
    const int base = static_cast<int>(vertices.size());
    vertices.push_back(a);
    vertices.push_back(b);
    vertices.push_back(c);
    indices.push_back(base);
    indices.push_back(base + 1);
    indices.push_back(base + 2);
    areas.push_back(area);
}

void NavGeometry::AddBox(const Matrix4x4& m, const Vector3& center, const Vector3& size, int area) {
    const Vector3 h = size * 0.5f;
    const int base = static_cast<int>(vertices.size());
    // Corners: bit 0 picks +x, bit 1 +y, bit 2 +z.
    for (int i = 0; i < 8; ++i) {
        // For example, i = 5 sets bits 0 and 2 and gives the corner +x, -y, +z.
        Vector3 local(center.x + ((i & 1) ? h.x : -h.x), center.y + ((i & 2) ? h.y : -h.y),
                      center.z + ((i & 4) ? h.z : -h.z));
        vertices.push_back(m.MultiplyPoint3x4(local));
    }
    // Each face as two triangles, clockwise seen from outside.
    static const int kFaces[6][4] = {
        {2, 6, 7, 3},   // +y
        {0, 1, 5, 4},   // -y
        {1, 3, 7, 5},   // +x
        {0, 4, 6, 2},   // -x
        {4, 5, 7, 6},   // +z
        {0, 2, 3, 1},   // -z
    };
    const bool mirrored = m.determinant() < 0.0f;   // a mirroring scale flips the winding
    for (const auto& f : kFaces) {
        // Splits the face along its f[0] to f[2] diagonal. The +y face gives 2, 6, 7 and 2, 7, 3;
        // mirrored, the last two corners of each swap to 2, 7, 6 and 2, 3, 7.
        const int tri[6] = {f[0], mirrored ? f[2] : f[1], mirrored ? f[1] : f[2],
                            f[0], mirrored ? f[3] : f[2], mirrored ? f[2] : f[3]};
        for (int k = 0; k < 6; ++k) indices.push_back(base + tri[k]);
        areas.push_back(area);
        areas.push_back(area);
    }
}

void NavGeometry::AddMesh(const Matrix4x4& m, const std::vector<Vector3>& localVertices,
                          const std::vector<int>& triangles, int area) {
    const int base = static_cast<int>(vertices.size());
    const int count = static_cast<int>(localVertices.size());
    const bool mirrored = m.determinant() < 0.0f;   // a mirroring scale flips the winding
    for (const Vector3& v : localVertices) vertices.push_back(m.MultiplyPoint3x4(v));
    // Leftover indices that do not complete a triple are ignored.
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const int a = triangles[t];
        const int b = triangles[mirrored ? t + 2 : t + 1];
        const int c = triangles[mirrored ? t + 1 : t + 2];
        // Checked against the local count before base is added, since an offset index could land
        // on another source's vertices. Skipping before any push keeps indices and areas in step.
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
        indices.push_back(base + a);
        indices.push_back(base + b);
        indices.push_back(base + c);
        areas.push_back(area);
    }
}

void NavGeometry::FillArea(int area, int fromTriangle) {
    // Makes areas match the triangle count, with -1 for entries not yet given.
    areas.resize(static_cast<size_t>(triangleCount()), -1);
    // A caller can note triangleCount() before adding a source and pass it here to label just the
    // new triangles.
    for (size_t i = static_cast<size_t>(fromTriangle < 0 ? 0 : fromTriangle); i < areas.size(); ++i)
        if (areas[i] < 0) areas[i] = area;
}

} // namespace platform
