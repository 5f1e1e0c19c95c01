#pragma once
#include <array>
#include <span>
#include <vector>

#include "platform/math/bounds.h"
#include "platform/math/matrix4x4.h"
#include "platform/math/plane.h"

namespace platform {

class Camera;

// Frustum planes and box tests. Planes come in the engine family's order: left, right,
// bottom, top, near, far; their normals point into the frustum.
class GeometryUtility {
public:
    static std::array<Plane, 6> CalculateFrustumPlanes(const Camera& camera);
    // From a world-to-clip matrix (projection × view).
    static std::array<Plane, 6> CalculateFrustumPlanes(const Matrix4x4& worldToProjection);
    static void CalculateFrustumPlanes(const Camera& camera, std::span<Plane> planes);
    static void CalculateFrustumPlanes(const Matrix4x4& worldToProjection, std::span<Plane> planes);

    // True when the box is inside or crosses every plane (it is not wholly behind any).
    static bool TestPlanesAABB(std::span<const Plane> planes, const Bounds& bounds);

    // The box around `positions` after `transform`.
    static Bounds CalculateBounds(const std::vector<Vector3>& positions, const Matrix4x4& transform);
};

} // namespace platform
