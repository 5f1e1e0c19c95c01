/*
 * Derives six frustum planes from a projection-times-view matrix and tests boxes against planes.
 * The camera overloads only build that matrix; one matrix overload does the extraction and the
 * span version copies its result. Normals point inward, so a negative distance means outside,
 * which the box test relies on.
 */
#include "platform/render/geometry_utility.h"

#include "platform/log/debug.h"
#include "platform/math/mathf.h"
#include "platform/render/camera.h"

namespace platform {

std::array<Plane, 6> GeometryUtility::CalculateFrustumPlanes(const Camera& camera) {
    return CalculateFrustumPlanes(camera.projectionMatrix() * camera.worldToCameraMatrix());
}

std::array<Plane, 6> GeometryUtility::CalculateFrustumPlanes(const Matrix4x4& m) {
    // Each clip-space bound (-w <= x <= w...) is a plane in world space: row 3 plus or minus
    // the row of that axis.
    const Vector4 r0 = m.GetRow(0), r1 = m.GetRow(1), r2 = m.GetRow(2), r3 = m.GetRow(3);
    // For an identity matrix the first sum is (1, 0, 0, 1), the plane x + 1 >= 0, whose normal
    // faces into the volume.
    const Vector4 rows[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    std::array<Plane, 6> planes;
    for (int i = 0; i < 6; ++i) {
        const Vector3 n(rows[i].x, rows[i].y, rows[i].z);
        const float length = n.magnitude();
        planes[static_cast<size_t>(i)] =
            length > 0.0f ? Plane(n / length, rows[i].w / length) : Plane(Vector3::zero, rows[i].w);
    }
    return planes;
}

void GeometryUtility::CalculateFrustumPlanes(const Camera& camera, std::span<Plane> planes) {
    CalculateFrustumPlanes(camera.projectionMatrix() * camera.worldToCameraMatrix(), planes);
}

void GeometryUtility::CalculateFrustumPlanes(const Matrix4x4& worldToProjection, std::span<Plane> planes) {
    if (planes.size() != 6) throw Failure("Planes array must be of length 6.");
    const auto result = CalculateFrustumPlanes(worldToProjection);
    for (size_t i = 0; i < 6; ++i) planes[i] = result[i];
}

bool GeometryUtility::TestPlanesAABB(std::span<const Plane> planes, const Bounds& bounds) {
    for (const Plane& p : planes) {
        // The distance of the box corner farthest along the normal.
        const float reach = Mathf::Abs(p.normal.x) * bounds.extents.x + Mathf::Abs(p.normal.y) * bounds.extents.y +
                            Mathf::Abs(p.normal.z) * bounds.extents.z;
        // A centre 3 behind the plane with a reach of 2 gives -1 and is rejected; a reach of 4
        // gives 1 and passes. An empty span rejects nothing.
        if (p.GetDistanceToPoint(bounds.center) + reach < 0.0f) return false;
    }
    return true;
}

Bounds GeometryUtility::CalculateBounds(const std::vector<Vector3>& positions, const Matrix4x4& transform) {
    if (positions.empty()) return Bounds();
    Vector3 first = transform.MultiplyPoint3x4(positions.front());
    // Seeding with a transformed point keeps the origin out: x values 5 and 7 span 5 to 7, not 0
    // to 7.
    Bounds b(first, Vector3::zero);
    for (const Vector3& p : positions) b.Encapsulate(transform.MultiplyPoint3x4(p));
    return b;
}

} // namespace platform
